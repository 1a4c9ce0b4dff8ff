#pragma once
// What a player sees of the running scene: every picture that is drawn (visible all the way up,
// not transparent, on screen), with its picture name, its box and centre in design points, and
// where it sits in the scene graph (the scene's own layer, the settings row, another layer). The
// guided player and the monkey's scene-keeping prefix look at the game through this alone.

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace host {

struct Drawn {
    engine::RefPtr<const engine::Node> node;
    std::string picture;        // texture name; empty for a node that draws no picture of its own
    engine::Rect box;           // world (design) box of its content
    engine::Vec2 centre;        // world position of its anchor
    uint8_t opacity = 0;        // as displayed
    bool onSceneLayer = false;  // a direct child of the scene's main layer
    bool inSettingsRow = false; // under the settings panel (tag 1001)
};

// The settings panel's tag among a treatment scene's children.
inline constexpr int kSettingsRowTag = 1001;

// Pictures drawn in the running scene, in draw order; empty during a transition. What the scene's
// layer holds below z 0 lies under its background and is left out.
std::vector<Drawn> lookAtScreen();

// True when the running scene shows a settings row, i.e. is a treatment scene.
bool showsSettingsRow();

} // namespace host
