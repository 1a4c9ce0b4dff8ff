/*
 * Lists the pictures a player can see by walking the running scene from its root. A first check
 * finds a scene that is not in transition and has at least one child; that first child is taken as
 * the scene's main layer, against which depth, direct children and the settings row are judged.
 * Without such a scene the list is empty and no row is reported.
 */
#include "hosts/common/ScreenLook.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace host {

namespace {

const engine::Rect kScreen(0, 0, 768, 1024);

struct Walk {
    const engine::Node* sceneLayer;
    std::vector<Drawn>& out;

    void visit(const engine::Node& node, bool inRow) {
        // Returning here skips the whole subtree, so a hidden parent hides its children too.
        if (!node.isVisible()) return;
        // Under the scene layer's own pictures (its background): hidden from the player.
        if (node.getParent() == sceneLayer && node.getLocalZOrder() < 0) return;
        // Once set, the flag is handed down, so pictures at any depth below the row count as part
        // of it.
        const bool row = inRow || (node.getParent() == sceneLayer && node.getTag() == kSettingsRowTag);
        const engine::Size& size = node.getContentSize();
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        // Opacity, texture and size decide only about this node's own picture; its children are
        // visited in any case.
        const uint8_t opacity = node.getDisplayedOpacity();
        if (sprite != nullptr && sprite->getTexture() != nullptr && size.width > 0 && size.height > 0 &&
            opacity > 0) {
            const engine::Rect box =
                node.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
            if (box.size.width > 0.5f && box.size.height > 0.5f && box.intersectsRect(kScreen)) {
                Drawn d;
                d.node = &node;
                d.picture = sprite->getTexture()->name();
                d.box = box;
                d.centre = node.convertToWorldSpace(node.getAnchorPointInPoints());
                d.opacity = opacity;
                d.onSceneLayer = node.getParent() == sceneLayer;
                d.inSettingsRow = row;
                out.push_back(std::move(d));
            }
        }
        for (const auto& child : node.getChildren())
            visit(*child, row);
    }
};

const engine::Scene* steadyScene() {
    engine::Director* d = engine::Director::current();
    if (d == nullptr || d->isInTransition()) return nullptr;
    const engine::Scene* scene = d->getRunningScene();
    // Both callers take the first child without asking, so a scene with no children must not get
    // past this.
    if (scene == nullptr || scene->getChildren().empty()) return nullptr;
    return scene;
}

} // namespace

std::vector<Drawn> lookAtScreen() {
    std::vector<Drawn> out;
    const engine::Scene* scene = steadyScene();
    if (scene == nullptr) return out;
    Walk walk{scene->getChildren().front().get(), out};
    walk.visit(*scene, false);
    return out;
}

bool showsSettingsRow() {
    const engine::Scene* scene = steadyScene();
    return scene != nullptr && scene->getChildren().front()->getChildByTag(kSettingsRowTag) != nullptr;
}

} // namespace host
