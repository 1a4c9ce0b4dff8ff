/*
 * Turns the game's activity into trace lines in two ways. Observers, installed by the constructor
 * and removed by the destructor, write a line when an event happens. poll() instead compares the
 * tool flags, the layer's switches and the panel's button with copies kept from the poll before,
 * and writes what differs. A value that changes and changes back between two polls therefore
 * leaves no line. The observers and polls use references to the services and the trace, so both
 * must outlive the tracer.
 */
#include "hosts/common/GameTracer.h"

#include "app/GameServices.h"
#include "components/SettingPanel.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "shared/GameState.h"
#include "shared/SceneName.h"

namespace host {

namespace {

struct FlagArray {
    const char* name;
    const bool* values;
    int count;
};

// These point at the game's own arrays, so each poll reads live values. The position here is also
// the first index into flags_, whose rows hold 15 values, so no count may exceed 15.
const FlagArray kFlagArrays[4] = {{"Eye_Finish_Tool", Eye_Finish_Tool, kEyeToolCount},
                                  {"Face_Finish_Tool", Face_Finish_Tool, kFaceToolCount},
                                  {"Lip_Finish_Tool", Lip_Finish_Tool, kLipToolCount},
                                  {"Nose_Finish_Tool", Nose_Finish_Tool, kNoseToolCount}};

const char* gateEventName(ParentalGateKeeper::Event event) {
    switch (event) {
    case ParentalGateKeeper::Event::Open:
        return "open";
    case ParentalGateKeeper::Event::Passed:
        return "passed";
    case ParentalGateKeeper::Event::Failed:
        return "failed";
    case ParentalGateKeeper::Event::Closed:
        return "closed";
    }
    return "?";
}

const char* onOff(bool on) {
    return on ? "on" : "off";
}

} // namespace

GameTracer::GameTracer(GameServices& services, Trace& trace, engine::RecordingAudio* audio, bool traceLog)
    : services_(services), trace_(trace), audio_(audio), traceLog_(traceLog) {
    services_.settings().setObserver({[this](const std::string& key, const std::string& value) {
                                          trace_.write("store", key + "=" + value);
                                      },
                                      [this](bool) { trace_.write("flush", ""); }});
    services_.http().setObserver([this](const std::string& line) { trace_.writeLine(line); });
    if (audio_)
        audio_->setObserver([this](const engine::AudioCall& call) {
            // traceLoops_ is read at each audio call, so setTraceLoops() takes effect even though
            // the observer is already installed.
            trace_.writeLine(engine::formatAudioCall(call) + (traceLoops_ && call.loop ? " loop" : ""));
        });
    services_.director().setSceneChangeListener(
        [this](engine::Scene* scene) { trace_.write("scene", sceneName(scene)); });
    services_.parentalGates().setObserver(
        [this](const std::string& purpose, ParentalGateKeeper::Event event) {
            trace_.write("gate", purpose + " " + gateEventName(event));
        });
    if (traceLog_) {
        engine::setLogToStderr(false);
        engine::setLogSink([this](const std::string& line) { trace_.write("log", line); });
    }
    // Takes the flags as they stand now, so the first poll writes only later changes; a flag
    // already set at this point gets no line.
    for (int a = 0; a < 4; ++a)
        for (int i = 0; i < kFlagArrays[a].count; ++i)
            flags_[a][i] = kFlagArrays[a].values[i];
}

GameTracer::~GameTracer() {
    // The installed callbacks capture this tracer, so they are all replaced with empty ones before
    // it goes; a hook left behind would call into a destroyed object.
    if (traceLog_) {
        engine::setLogSink({});
        engine::setLogToStderr(true);
    }
    services_.director().setSceneChangeListener({});
    services_.parentalGates().setObserver({});
    if (audio_) audio_->setObserver({});
    services_.http().setObserver({});
    services_.settings().setObserver({});
}

void GameTracer::writeDeviceLine(int width, int height) {
    trace_.write("device", std::to_string(width) + " " + std::to_string(height) +
                               " isIphone=" + std::to_string(isIphone ? 1 : 0) + " isIphone5=" +
                               std::to_string(isIphone5 ? 1 : 0) + " I5_Height=" + std::to_string(I5_Height) +
                               " LanguageID=" + std::to_string(LanguageID));
}

void GameTracer::poll() {
    pollFlags();
    pollLayer();
    pollPanel();
}

void GameTracer::pollFlags() {
    for (int a = 0; a < 4; ++a)
        for (int i = 0; i < kFlagArrays[a].count; ++i) {
            const bool v = kFlagArrays[a].values[i];
            // If Nose_Finish_Tool[0] turns true, one poll writes "Nose_Finish_Tool[0]=1" and
            // stores it; later polls stay silent until it turns false again.
            if (v == flags_[a][i]) continue;
            flags_[a][i] = v;
            trace_.write("flag",
                         std::string(kFlagArrays[a].name) + "[" + std::to_string(i) + "]=" + (v ? "1" : "0"));
        }
}

void GameTracer::pollLayer() {
    engine::Director& d = services_.director();
    // The stored layer and switches are left alone during a transition, so a new scene's layer is
    // compared at the first poll after it ends.
    if (d.isInTransition()) return;
    engine::Scene* scene = d.getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return;
    const auto* layer = dynamic_cast<const engine::Layer*>(scene->getChildren().front().get());
    if (layer == nullptr) return;
    const bool touch = layer->isTouchEnabled(), keypad = layer->isKeypadEnabled();
    // A new layer writes both switches even if they equal the old layer's, so the trace shows the
    // state each newly seen layer starts from.
    const bool fresh = layer != layer_.get();
    if (fresh || touch != touch_) trace_.write("touch", onOff(touch));
    if (fresh || keypad != keypad_) trace_.write("keypad", onOff(keypad));
    layer_ = layer;
    touch_ = touch;
    keypad_ = keypad;
}

// "panel next moving|still": the running scene's settings panel (tag 1001 of its main layer) starts or
// stops animating its next button — the pulse that invites the player to the next phase, or a press.
void GameTracer::pollPanel() {
    engine::Director& d = services_.director();
    if (d.isInTransition()) return;
    engine::Scene* scene = d.getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return;
    const engine::Node* layer = scene->getChildren().front().get();
    const auto* panel = dynamic_cast<const SettingPanel*>(layer->getChildByTag(1001));
    // A new panel is assumed still: one whose button already moves writes "next moving" at once, a
    // still one writes nothing. A panel that disappears while its button moves gets no closing
    // "next still".
    if (panel != panel_.get()) {
        panel_ = panel;
        nextMoving_ = false;
    }
    if (panel == nullptr) return;
    const engine::MenuItem* next = panel->itemOf(SettingPanel::Button::Next);
    // Any running action counts as moving, and a panel without a next button counts as still.
    const bool moving = next != nullptr && next->getNumberOfRunningActions() > 0;
    if (moving != nextMoving_) trace_.write("panel", moving ? "next moving" : "next still");
    nextMoving_ = moving;
}

} // namespace host
