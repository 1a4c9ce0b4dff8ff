/*
 * Appends each message to a list, then passes the stored entry to the callback, so shown() already
 * includes it.
 */
#include "engine/platform/RecordingMessageBox.h"

namespace engine {

void RecordingMessageBox::show(const std::string& title, const std::string& text) {
    shown_.push_back({title, text});
    if (onShow_) onShow_(shown_.back());
}

} // namespace engine
