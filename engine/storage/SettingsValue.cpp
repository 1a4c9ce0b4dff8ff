/*
 * Formats a stored setting as plain text by dispatching on the type it holds, so true becomes
 * "true" and the int 1 becomes "1".
 */
#include "engine/storage/SettingsValue.h"

#include "engine/base/NumberText.h"

namespace engine {

std::string settingsValueText(const SettingsValue& value) {
    struct Text {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return shortestText(f); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Text{}, value);
}

} // namespace engine
