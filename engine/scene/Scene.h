#pragma once
// The root of an on-screen tree. Content size = the director's window (design) size, anchor at the
// centre and ignored for position, so a scene at (0, 0) covers the design space and its scale is
// about the window centre (the scene-change hook scales scenes vertically).

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    // A scene holding `layer`: the usual way a screen is shown. Empty when the layer failed to set
    // up (null), so a broken screen still gives something to run.
    static RefPtr<Scene> createWith(const RefPtr<Node>& layer);
    bool init() override;
};

} // namespace engine
