#pragma once
// Voice lines spoken by festival's statistical (HTS) voice: the patient in the voice as it is, the
// doctor lower and fuller, both a little slower than conversation.

#include "tools/assetgen/Params.h"

#include <string>

namespace assetgen {

struct VoiceStyle {
    double rate = 0.9;      // festival's speed factor; below 1 is slower
    double pitch_cents = 0; // sox pitch shift after synthesis
};

// The style of "doctor", "patient" or "title", with the line's own "rate" and "pitch_cents" over it.
VoiceStyle voice_style(const Params& params);

// Speaks `text` into `out_path`.
bool make_voice(const std::string& text, const Params& params, const std::string& tmp_dir,
                const std::string& out_path, std::string& error);

} // namespace assetgen
