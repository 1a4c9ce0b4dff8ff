#include "hosts/common/ScriptRecorder.h"

#include <cmath>

namespace host {

void ScriptRecorder::add(const Command& command) {
    // Whole frames at 60 per second: what the replay can reproduce exactly.
    const double frames = std::round(pending_ * 60.0);
    if (frames >= 1) {
        Command wait;
        wait.kind = CommandKind::Frames;
        wait.frames = static_cast<long>(frames);
        text_ += formatCommand(wait) + "\n";
        pending_ -= frames / 60.0;
    }
    text_ += formatCommand(command) + "\n";
}

} // namespace host
