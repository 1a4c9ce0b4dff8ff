#pragma once
// The name a trace or an `expect scene` uses for a scene: the class of its main layer (its first
// child), e.g. "SplashScreen"; the scene's own class when it has no child.

#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

// Unqualified class name of the node's dynamic type ("HelloWorld", not "ns::HelloWorld").
std::string nodeClassName(const engine::Node& node);
std::string sceneName(const engine::Scene* scene);
// The scene on show: a transition's incoming scene from the transition's start, else `running`.
engine::Scene* sceneOnShow(engine::Scene* running);
// The running scene's main layer's name; empty when nothing runs.
std::string runningSceneName();
