#include "app/HostJniBridge.h"

#include "app/DecimalText.h"
#include "components/ParentalGateKeeper.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/storage/SettingsStore.h"
#include "shared/GameState.h"
#include "shared/demoClass.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

void showMessage(const char* text) {
    if (engine::MessageBox* box = engine::MessageBox::current()) box->show(text, text);
}

constexpr size_t kMaxPurposeLength = 64;

// Printable ASCII (spaces inside allowed), so that a trace line or log line stays one line.
bool isPurposeText(const std::string& text) {
    if (text.empty() || text.size() > kMaxPurposeLength) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

void storeAdAvailable(bool available) {
    if (engine::SettingsStore* store = engine::SettingsStore::current()) {
        store->setBoolForKey("isAdColonyAdAvailable", available);
        store->flush();
    }
}

} // namespace

bool HostJniBridge::ScaleMyView(const char* percent) {
    const std::optional<int> n = parseDecimalInt(percent);
    if (!n) {
        // Text from the host is outside our control: ignore it rather than guess a value.
        engine::log("ScaleMyView ignored: '%s' is not a decimal integer", percent ? percent : "(null)");
        return false;
    }
    // In 64 bits, so that the largest int still gets its + 1.
    ScalePixels.store(static_cast<float>(static_cast<long long>(*n) + 1));
    IsScaleWithAnimation.store(true);
    engine::logDebug("%d View Scale", *n);
    return true;
}

void HostJniBridge::isAdColonyAdAvailable() {
    showMessage("AdColony ad Available");
    storeAdAvailable(true);
}

void HostJniBridge::AdColonyVideoShown() {
    showMessage("AdColony Video Compelte");
    storeAdAvailable(false);
}

void HostJniBridge::requestParentalGate(const char* purpose) {
    const std::string text = purpose ? purpose : "";
    if (!isPurposeText(text)) {
        // The host's text goes into logs and traces: only plain words, and not echoed when bad.
        engine::log("requestParentalGate refused: the purpose must be 1 to %zu printable characters",
                    kMaxPurposeLength);
        demoClass::ParentalGateResult(text, false);
        return;
    }
    ParentalGateKeeper::ask(text, [text](bool passed) { demoClass::ParentalGateResult(text, passed); });
}

void HostJniBridge::saveShareCallback() {
    engine::logDebug("Sharing Done");
}
