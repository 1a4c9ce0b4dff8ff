/*
 * Runs a shelf of tools that are used strictly in order, from pick-up through dragging to
 * completion or return. pickUpTool accepts the icon at nextTool and StartTool swaps it for the
 * tool's sprite; a lifted finger undoes the swap through EndTool, while CompleteTool closes the
 * tool and moves nextTool on. activeTool counts from 1, but nextTool, completedTool and the two
 * vectors count from 0. Icons and sprites are matched by index, so both vectors must be filled
 * from the same rows.
 */
#include "scenes/framework/IndexedToolScene.h"

#include "scenes/framework/Layout.h"

void IndexedToolScene::startShelf() {
    for (size_t i = 0; i < toolIcons.size(); ++i) {
        // Opacity only shows which tool is due; pickUpTool turns the others away by nextTool.
        if (i == 0)
            makeAvailable(toolIcons[i].get());
        else
            toolIcons[i]->setOpacity(150);
    }
}

void IndexedToolScene::addShelfIcons(std::span<const treatment::ShelfRow> rows, int z) {
    for (const treatment::ShelfRow& row : rows)
        toolIcons.push_back(treatment::placeSprite(*this, row.icon, row.iconPlace, z));
}

void IndexedToolScene::addToolSprites(std::span<const treatment::ShelfRow> rows, int z) {
    for (const treatment::ShelfRow& row : rows) {
        auto tool = treatment::placeSprite(*this, row.tool, row.toolPlace, z);
        tool->setVisible(false);
        toolSprites.push_back(tool);
    }
}

void IndexedToolScene::popInIcons() {
    for (size_t i = 0; i < toolIcons.size(); ++i)
        popIn(toolIcons[i].get(), popInDelay(i));
}

bool IndexedToolScene::pickUpTool(const PickUp& pickUp) {
    // A negative or stage number in activeTool blocks a pick-up just as a held tool does.
    if (activeTool != 0 && !pickUp.whateverActiveTool) return false;
    for (size_t i = 0; i < toolIcons.size(); ++i) {
        if (!toolIcons[i]->boundingBox().containsPoint(touchPoint)) continue;
        // The search goes on past an icon that is not due, so the due one is still found where
        // icon boxes overlap.
        if (static_cast<int>(i) != nextTool) continue;
        hideHand();
        // Set before StartTool, which takes the hint step and the vector index from it.
        activeTool = static_cast<int>(i) + 1;
        StartTool();
        // Both lists may be shorter than the shelf: a tool past their end has no line and no
        // first-use stop.
        const char* line = i < pickUp.voiceLines.size() ? pickUp.voiceLines[i] : nullptr;
        const bool stopFirst = i < pickUp.stopAllOnFirstUse.size() && pickUp.stopAllOnFirstUse[i];
        if (line != nullptr && !voicePlayed.at(i + 1)) {
            if (pickUp.stopAllBeforeVoice || stopFirst) stopAllEffects();
            playVoiceOnce(static_cast<int>(i) + 1, line);
        } else if (line == nullptr && stopFirst && !voicePlayed.at(i + 1)) {
            // No voice line is played on this path, so the slot is marked here; otherwise each
            // pick-up of this tool would stop the effects again.
            voicePlayed.at(i + 1) = true;
            stopAllEffects();
        }
        playTapButton();
        return true;
    }
    return false;
}

void IndexedToolScene::StartTool() {
    hintStep = activeTool;
    ShowCorHint();
    ShowHint();
    const size_t i = static_cast<size_t>(activeTool - 1);
    toolIcons[i]->setVisible(false);
    toolSprites[i]->setVisible(true);
    toolSprites[i]->setPosition(touchPoint);
    hintLayer->ToolPut(toolSprites[i].get());
}

bool IndexedToolScene::dragTool() {
    engine::Sprite* tool = heldToolSprite();
    if (tool == nullptr) return false;
    tool->setPosition(touchPoint);
    return true;
}

void IndexedToolScene::putBackTool() {
    // A tool locked with −1 or a stage number above the tool count is not in hand, so it stays out
    // when the finger lifts.
    if (isToolInHand()) EndTool();
}

void IndexedToolScene::xtTouchesEnded(const XTTouchSet& touches) {
    recordTouch(touches);
    putBackTool();
    logTouchPoint();
}

void IndexedToolScene::EndTool() {
    showHand();
    hintLayer->HideHint();
    HideCorHint();
    hintLayer->HideRoundHint();
    // With activeTool at 0 or −1 the cast gives a huge index, so the test below skips the swap
    // while the hints are still hidden.
    const size_t i = static_cast<size_t>(activeTool - 1);
    if (i < toolIcons.size()) {
        toolIcons[i]->setVisible(true);
        toolSprites[i]->setVisible(false);
    }
    activeTool = 0;
}

void IndexedToolScene::scheduleCompleteTool(float delay) {
    // completedTool is read when the delay ends, so it must still name the finished tool then. The
    // call is virtual, so a scene's own CompleteTool runs.
    scheduleOnce(
        "CompleteTool", [this](float) { CompleteTool(); }, delay);
}

void IndexedToolScene::CompleteTool() {
    closeCompletedTool();
    advance();
}

void IndexedToolScene::closeCompletedTool() {
    const size_t i = static_cast<size_t>(completedTool);
    if (i >= toolIcons.size()) return;
    hintLayer->StopScalingEffect(toolIcons[i].get());
    toolSprites[i]->setVisible(false);
    toolIcons[i]->setVisible(true);
    toolIcons[i]->setOpacity(150);
    // After tool 0 closes, icon 1 lights up and advance() makes nextTool 1, so the lit icon is the
    // one that can be picked. The last tool lights none.
    if (i + 1 < toolIcons.size()) makeAvailable(toolIcons[i + 1].get());
}

void IndexedToolScene::advance() {
    activeTool = 0;
    nextTool += 1;
}

engine::Sprite* IndexedToolScene::heldToolSprite() const {
    return isToolInHand() ? toolSprites[static_cast<size_t>(activeTool - 1)].get() : nullptr;
}
