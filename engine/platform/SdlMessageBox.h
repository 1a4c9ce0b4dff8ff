#pragma once
// The desktop message box: always logged; shown as an SDL window only when the host allows it,
// because the window blocks until someone closes it.

#include "engine/platform/MessageBox.h"

namespace engine {

class SdlMessageBox : public MessageBox {
public:
    explicit SdlMessageBox(bool showWindows) : showWindows_(showWindows) {}
    void show(const std::string& title, const std::string& text) override;

private:
    bool showWindows_;
};

} // namespace engine
