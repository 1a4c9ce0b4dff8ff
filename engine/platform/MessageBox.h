#pragma once
// A simple message box with a title and a text, as the host shell's callbacks show them.

#include <string>

namespace engine {

class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& title, const std::string& text) = 0;

    static MessageBox* current();
    static void setCurrent(MessageBox* box);
};

} // namespace engine
