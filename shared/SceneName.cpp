/*
 * Names come from run-time type information, so renaming a layer class changes the text returned
 * here.
 */
#include "shared/SceneName.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

std::string nodeClassName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must go to free, not delete; the mangled
    // name stands in when demangling fails.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Only what follows the last "::" is kept: "a::b::C" becomes "C".
    if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

std::string sceneName(const engine::Scene* scene) {
    if (scene == nullptr) return {};
    if (!scene->getChildren().empty()) return nodeClassName(*scene->getChildren().front());
    return nodeClassName(*scene);
}

engine::Scene* sceneOnShow(engine::Scene* running) {
    // A dynamic_cast of null gives null, so a null argument comes back as null.
    auto* transition = dynamic_cast<engine::TransitionScene*>(running);
    return transition ? transition->getInScene() : running;
}

std::string runningSceneName() {
    engine::Director* d = engine::Director::current();
    return d ? sceneName(d->getRunningScene()) : std::string();
}
