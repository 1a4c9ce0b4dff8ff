/*
 * Logs each host call, and answers the share call by logging the picture's full path and then
 * calling back.
 */
#include "hosts/desktop/DesktopHostShell.h"

#include "app/HostJniBridge.h"
#include "engine/base/Log.h"

namespace desktop {

void DesktopHostShell::callStatic(const std::string&, const std::string& method, const std::string&,
                                  const std::optional<std::string>& argument) {
    // Without an argument the last two %s are empty, so the line ends at the method name.
    engine::logAt(engine::LogLevel::Info, "host %s%s%s", method.c_str(), argument ? " " : "",
                  argument ? argument->c_str() : "");
    if (method == "SaveImageAndroidJNI" && argument) {
        engine::logAt(engine::LogLevel::Info, "picture to share: %s",
                      (writableFolder_ / *argument).string().c_str());
        // Runs before callStatic returns, so the caller must be ready for the callback inside its
        // own call.
        HostJniBridge::saveShareCallback();
    }
}

void DesktopHostShell::callStaticWithFlag(const std::string&, const std::string& method, const std::string&,
                                          const std::string& text, bool flag) {
    engine::log("host %s %s %s", method.c_str(), text.c_str(), flag ? "true" : "false");
}

} // namespace desktop
