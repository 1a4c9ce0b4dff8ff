#pragma once
// The desktop's host shell: there are no adverts or share sheet here, so each call is logged; the
// share call says where the picture is and reports the share as done, as a phone's host would.

#include "shared/HostShell.h"

#include <filesystem>

namespace desktop {

class DesktopHostShell : public HostShell {
public:
    explicit DesktopHostShell(std::filesystem::path writableFolder)
        : writableFolder_(std::move(writableFolder)) {}
    void callStatic(const std::string& className, const std::string& method, const std::string& signature,
                    const std::optional<std::string>& argument) override;
    void callStaticWithFlag(const std::string& className, const std::string& method,
                            const std::string& signature, const std::string& text, bool flag) override;

private:
    std::filesystem::path writableFolder_;
};

} // namespace desktop
