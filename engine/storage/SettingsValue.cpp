#include "engine/storage/SettingsValue.h"

#include <charconv>

namespace engine {

std::string settingsValueText(const SettingsValue& value) {
    struct Text {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[64];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
            return ec == std::errc() ? std::string(buf, end) : std::string("nan");
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Text{}, value);
}

} // namespace engine
