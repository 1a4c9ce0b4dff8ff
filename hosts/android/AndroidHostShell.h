#pragma once
// The Android host shell: each call is a static Java method call through the engine's JNI support.
// A missing class or method is logged and skipped there.

#include "shared/HostShell.h"

namespace android_host {

class AndroidHostShell : public HostShell {
public:
    void callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override;
    void callStaticWithFlag(const std::string& className, const std::string& method,
                            const std::string& signature, const std::string& text, bool flag) override;
};

} // namespace android_host
