#pragma once
// Which view follows which, asked by name. A view's name is the class of its main layer, as the
// trace prints it ("LevelScreen", "Phase4_Nose2"). The table itself is in app/Navigation.cpp, the
// only file that knows every screen and scene; the screens, scenes and panel include this header
// alone, so none of them includes another's.

#include "engine/base/Ref.h"

#include <string_view>

namespace engine {
class Scene;
} // namespace engine

namespace navigation {

inline constexpr const char* kTitle = "HelloWorld";
inline constexpr const char* kLevelScreen = "LevelScreen";
inline constexpr const char* kIntro = "IntroView";

// A fresh scene holding the named view; null for a null name or one the table does not know.
engine::RefPtr<engine::Scene> view(const char* name);

// The first treatment scene of phase 1–4; null for any other phase.
const char* firstSceneOf(int phase);

// Where a view goes on when it is done: the splash to the title, the title to the level screen, the
// level screen to the intro, a treatment scene to its phase's next view. Null where it has none (the
// intro, whose next is its phase's first scene, and the last scene of each phase).
const char* nextViewOf(std::string_view name);

// Where the back key (or the panel's menu) leads from the view: the level screen from the intro and
// every treatment scene, the title from the level screen; null where there is no way back.
const char* backViewOf(std::string_view name);

} // namespace navigation
