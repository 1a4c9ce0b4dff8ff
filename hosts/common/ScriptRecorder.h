#pragma once
// Record mode: turns what the player did into a script of the headless language, with the time
// between events written as `wait S`, so that a desktop session replays headless.

#include "hosts/common/Script.h"

#include <string>

namespace host {

class ScriptRecorder {
public:
    // Time passes between events (the host's real frame delta).
    void advance(double seconds) {
        if (seconds > 0) pending_ += seconds;
    }
    void add(const Command& command);
    // Everything recorded so far, a header comment first, one command a line.
    const std::string& text() const { return text_; }

private:
    std::string text_ = "# recorded by velmora --record\n";
    double pending_ = 0;
};

} // namespace host
