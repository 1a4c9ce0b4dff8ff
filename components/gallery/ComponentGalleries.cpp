// Galleries of the scene components, one per component, for `velmora-headless --gallery NAME` and
// the desktop host. Each shows its component doing its thing without a player.

#include "components/EntryEffects.h"
#include "components/HintAnimation.h"
#include "components/Injury_Board.h"
#include "components/Main_Character.h"
#include "components/ParticleSetup.h"
#include "components/SettingPanel.h"
#include "components/SoundAction.h"
#include "components/XTLayer.h"
#include "components/gallery/GalleryKit.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "shared/GalleryRegistry.h"

#include <utility>
#include <vector>

using namespace engine;

namespace {

// Logs each gesture it recognises.
class GestureLog : public XTLayer {
public:
    static RefPtr<GestureLog> create() { return createWithInit<GestureLog>(); }
    bool init() override {
        if (!XTLayer::init()) return false;
        // Asks for touches, without which XTLayer's handlers have nothing to classify.
        setTouchEnabled(true);
        return true;
    }
    void xtTapGesture(Vec2 p) override { logDebug("gesture: tap %.0f,%.0f", double(p.x), double(p.y)); }
    void xtDoubleTapGesture(Vec2 p) override {
        logDebug("gesture: double tap %.0f,%.0f", double(p.x), double(p.y));
    }
    void xtLongTapGesture(Vec2 p) override {
        logDebug("gesture: long tap %.0f,%.0f", double(p.x), double(p.y));
    }
    void xtSwipeGesture(XTTouchDirection d, float distance, float speed) override {
        // The direction prints as its number: 0 right, 1 left, 2 down, 3 up. Speed is distance per
        // millisecond, so 200 units in 100 ms log as 2.000.
        logDebug("gesture: swipe %d distance %.1f speed %.3f", static_cast<int>(d), double(distance),
                 double(speed));
    }
};

RefPtr<Sprite> icon(Layer& layer, const char* picture, Vec2 at) {
    auto sprite = Sprite::create(picture);
    sprite->setPosition(at);
    layer.addChild(sprite, 2);
    return sprite;
}

// The lambda runs while this constant is initialised, so the galleries register themselves without
// a call from elsewhere. It only hands over a name and a function for each; a scene with its
// components is built when such a function is called. The value itself carries no information.
const bool registered = [] {
    GalleryRegistry::add("gesture-layer", [] {
        return gallery::sceneWith(2, [](Layer& layer) { layer.addChild(GestureLog::create()); });
    });
    GalleryRegistry::add("patient", [] {
        return gallery::sceneWith(2, [](Layer& layer) { layer.addChild(Main_Character::create(), 1); });
    });
    GalleryRegistry::add("hints", [] {
        return gallery::sceneWith(2, [](Layer& layer) {
            auto hints = HintAnimation::create();
            layer.addChild(hints, 200);
            hints->RoundHint({384, 600}, 0.5f);
            hints->OneWayHintAnimation(0.5f, 150, 300, 600, 300, -1, 1);
            auto next = icon(layer, "laser_icon.png", {200, 150});
            hints->setScalingEffect(next.get());
            auto picked = icon(layer, "scissors_icon.png", {500, 150});
            // Once a second the node that runs the action, picked itself, is handed to ToolPut;
            // the captured reference keeps hints alive as long as the action.
            picked->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(1.0f), CallFuncN::create([hints](Node* node) { hints->ToolPut(node); }))));
        });
    });
    GalleryRegistry::add("particles", [] {
        return gallery::sceneWith(2, [](Layer& layer) {
            auto particles = ParticleSetup::create();
            layer.addChild(particles, 1000);
            // A tool burst every 2 s, a phase burst every 6 s.
            layer.runAction(
                RepeatForever::create(Sequence::create(CallFunc::create([particles] {
                                                           // One round lasts 6 s: calls with false at 0 s and 2
                                                           // s, with true at 4 s, then a 2 s wait before it
                                                           // starts again.
                                                           particles->ResetParticle(false, {384, 500}, 0.1f);
                                                       }),
                                                       DelayTime::create(2.0f), CallFunc::create([particles] {
                                                           particles->ResetParticle(false, {250, 300}, 0.1f);
                                                       }),
                                                       DelayTime::create(2.0f), CallFunc::create([particles] {
                                                           particles->ResetParticle(true, {0, 0}, 0.1f);
                                                       }),
                                                       DelayTime::create(2.0f))));
        });
    });
    GalleryRegistry::add("settings-panel", [] {
        return gallery::sceneWith(2, [](Layer& layer) {
            // The timer below belongs to the panel and holds a plain pointer to it: a counted
            // reference would make the panel keep itself alive through its own callback.
            auto panel = SettingPanel::create();
            layer.addChild(panel, 500, 1001);
            // Unfold after 1 s; the next button pulses as at the end of a phase.
            panel->scheduleOnce(
                "gallery_open", [p = panel.get()](float) { p->Setting(); }, 1.0f);
            // The pulse runs on the next button's item, which Setting's guard does not check, so
            // it does not keep the row from opening 1 s later.
            panel->level_finish_action();
        });
    });
    GalleryRegistry::add("injury-board", [] {
        // Set before the board is made, so that its set-up and Board_Tool_Complete_Action already
        // find these three flags on. They are shared state, and this gallery does not clear them
        // again.
        Face_Finish_Tool[1] = Face_Finish_Tool[3] = Face_Finish_Tool[4] = true;
        return gallery::sceneWith(2, [](Layer& layer) {
            auto panel = SettingPanel::create();
            layer.addChild(panel, 500, 1001);
            auto board = Injury_Board::create();
            layer.addChild(board, 1000);
            board->Board_Tool_Complete_Action();
            board->scheduleOnce(
                "gallery_open", [b = board.get()](float) { b->Popup_Btn_Action(); }, 1.5f);
        });
    });
    GalleryRegistry::add("custom-actions", [] {
        return gallery::sceneWith(2, [](Layer& layer) {
            // Values 0–11 in a 4 × 3 grid, replayed every 3 s from the layer (the shake stops the
            // node's own actions); a voice line through SoundAction.
            std::vector<std::pair<RefPtr<Sprite>, Vec2>> sprites;
            for (int effect = 0; effect < 12; ++effect) {
                // Four columns 170 apart and three rows 250 apart: effect 0 stands at (130, 800),
                // effect 5 at (300, 550) and effect 11 at (640, 300).
                const Vec2 home{130.0f + 170.0f * static_cast<float>(effect % 4),
                                800.0f - 250.0f * static_cast<float>(effect / 4)};
                sprites.emplace_back(icon(layer, "Common_Indication_Hand.png", home), home);
            }
            // The list is copied into the callback, so its references and home points outlive this
            // function.
            layer.runAction(RepeatForever::create(
                Sequence::create(CallFunc::create([sprites] {
                                     int effect = 0;
                                     for (const auto& [sprite, home] : sprites) {
                                         // Position and scale are put back first, so that each
                                         // replay starts from the same place and size.
                                         sprite->setPosition(home);
                                         sprite->setScale(1.0f);
                                         // The increment passes the old value on, so a sprite's
                                         // place in the list is its effect number, 0 to 11.
                                         EntryEffects::EntryAction(sprite.get(), 0.6f, 0.2f, effect++);
                                     }
                                 }),
                                 DelayTime::create(3.0f))));
            // Runs beside the repeating action on the same layer: the voice starts after 0.5 s, is
            // stopped 3.5 s later at the latest, and is not repeated.
            layer.runAction(Sequence::create(DelayTime::create(0.5f),
                                             SoundAction::create("TIME FOR THE LIP SURGERY.mp3", 3.5f)));
        });
    });
    return true;
}();

} // namespace
