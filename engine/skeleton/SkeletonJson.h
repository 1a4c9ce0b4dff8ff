#pragma once
// Reader of skeleton JSON files (editor versions 3.x and 4.x) into shared skeleton data.

#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SkeletonJsonResult {
    std::shared_ptr<const SkeletonData> data; // null on failure
    std::string error;
    // What the file holds that we do not support and skipped (also logged, in one line).
    std::vector<std::string> skipped;
};

// Region attachments are bound to `atlas` regions by name. `source` names the file in messages.
SkeletonJsonResult parseSkeletonJson(std::string_view text, std::shared_ptr<const Atlas> atlas,
                                     std::string_view source);

} // namespace engine
