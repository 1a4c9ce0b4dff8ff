#pragma once
// The "animations" part of the skeleton JSON reader.

#include "engine/skeleton/JsonReading.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton_json {

// Bones and slots of `data` must be read already.
Animation readAnimation(const Json& json, const std::string& name, const SkeletonData& data, Version version,
                        SkipNotes& notes);

} // namespace engine::skeleton_json
