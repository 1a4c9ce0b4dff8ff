#pragma once
// Message boxes on Android: logged, and shown by the engine activity's static
// showMessageBox(String title, String text) when the app has it.

#include "engine/platform/MessageBox.h"

namespace android_host {

class AndroidMessageBox : public engine::MessageBox {
public:
    void show(const std::string& title, const std::string& text) override;
};

} // namespace android_host
