#pragma once
// The indexed tool machine of the gesture-layer nose views: the tools are used in shelf order
// (`nextTool`), the one in hand is `activeTool` (1-based; 0 none; −1 or a scene's own stage numbers
// when a tool is locked), and StartTool / EndTool / CompleteTool serve every tool of the scene.
//
// A scene fills toolIcons and toolSprites (CreateTool), calls startShelf() and, in its touch
// handlers: began → its own multi-stage taps, then pickUpTool(); moved → dragTool() and its target
// tests, then finishTool()-like steps and scheduleCompleteTool(); ended → putBackTool() (the
// default handler).

#include "scenes/framework/TreatmentScene.h"

#include <span>
#include <string>
#include <vector>

namespace treatment {
// A shelf row: the icon and its place, the tool's picture and where it waits.
struct ShelfRow {
    const char* icon;
    Place iconPlace;
    const char* tool;
    Place toolPlace;
};
} // namespace treatment

class IndexedToolScene : public TreatmentScene<XTLayer> {
public:
    // Step hint `activeTool`, the round hint at the tool's target, the icon hidden, the tool sprite
    // shown at the touch point with the squash. Virtual: scenes whose icons stay on the shelf while
    // their tool is out add their own steps after it.
    virtual void StartTool();
    // The tool goes back: hand shown, hints hidden, icon shown, sprite hidden, activeTool 0.
    // Virtual for the same reason.
    virtual void EndTool();
    // Closes tool `completedTool`: pulse stopped, sprite hidden, icon shown at opacity 150, the
    // next icon at 255 and pulsing; then activeTool 0 and nextTool + 1. Scenes that add steps
    // override it and call closeCompletedTool() and advance() themselves.
    virtual void CompleteTool();
    // Round hint at the target of tool `activeTool` (delay 0).
    virtual void ShowHint() = 0;

    // A finger lifted: the tool in hand goes back and the touch point is logged. Scenes whose tools
    // stay out between touches have their own.
    using XTLayer::xtTouchesEnded;
    void xtTouchesEnded(const XTTouchSet& touches) override;

    int getActiveTool() const { return activeTool; }
    int getNextTool() const { return nextTool; }
    int getCompletedTool() const { return completedTool; }
    engine::Sprite* getToolIcon(size_t i) const { return toolIcons.at(i).get(); }
    engine::Sprite* getToolSprite(size_t i) const { return toolSprites.at(i).get(); }

protected:
    using TreatmentScene<XTLayer>::TreatmentScene;

    // All icons but the first at opacity 150, the first pulsing.
    void startShelf();
    // CreateTool's pieces: the icons in row order; then, after whatever props a scene adds between
    // them, the tool sprites, hidden. Both at z-order `z`, scale (sx, sy).
    void addShelfIcons(std::span<const treatment::ShelfRow> rows, int z);
    void addToolSprites(std::span<const treatment::ShelfRow> rows, int z);
    // The icons pop in one after the other, as popInInTurn times them.
    void popInIcons();

    struct PickUp {
        std::span<const char* const> voiceLines; // by 0-based tool index; null entries: none
        bool stopAllBeforeVoice = false;
        bool whateverActiveTool = false; // test the icons even with a tool in hand
        // By 0-based tool index: on the tool's first pick-up every effect stops before its line
        // (or, for a tool without a line, in its place) whatever stopAllBeforeVoice says.
        std::span<const bool> stopAllOnFirstUse;
    };
    // Touch began: the icon of `nextTool` under the finger is picked (hand hidden, StartTool, the
    // first-use voice line, "tap button.mp3"). True if a tool was picked.
    bool pickUpTool(const PickUp& pickUp);
    // Touch moved: the tool in hand follows the finger. False when no tool (1 to n) is in hand.
    bool dragTool();
    // Touch ended: EndTool() if a tool (1 to n) is in hand.
    void putBackTool();
    // CompleteTool once after `delay` (key "CompleteTool").
    void scheduleCompleteTool(float delay = 1.0f);
    // Pieces of CompleteTool for scenes that extend it.
    void closeCompletedTool();
    void advance();
    // The tool in hand, if one (1 to n) is.
    engine::Sprite* heldToolSprite() const;
    bool isToolInHand() const {
        return activeTool >= 1 && activeTool <= static_cast<int>(toolSprites.size());
    }

    std::vector<engine::RefPtr<engine::Sprite>> toolIcons;
    std::vector<engine::RefPtr<engine::Sprite>> toolSprites;
    int activeTool = 0;
    int nextTool = 0;
    int completedTool = 0;
};
