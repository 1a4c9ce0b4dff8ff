/*
 * Holds the process-wide message box as an atomic, non-owning pointer, null until a host sets one
 * that must outlive its use.
 */
#include "engine/platform/MessageBox.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<MessageBox*>& currentBox() {
    static std::atomic<MessageBox*> box{nullptr};
    return box;
}

} // namespace

MessageBox* MessageBox::current() {
    return currentBox().load();
}
void MessageBox::setCurrent(MessageBox* box) {
    currentBox().store(box);
}

} // namespace engine
