#include "app/HostJniBridge.h"

#include "app/DecimalText.h"
#include "app/GameState.h"
#include "engine/base/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/storage/SettingsStore.h"

#include <optional>

namespace {

void showMessage(const char* text) {
    if (engine::MessageBox* box = engine::MessageBox::current()) box->show(text, text);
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
    engine::log("%d View Scale", *n);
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

void HostJniBridge::saveShareCallback() {
    engine::log("Sharing Done");
}
