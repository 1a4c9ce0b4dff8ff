#include "components/BannerSqueeze.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "shared/GameState.h"

void BannerSqueeze::applyAtStart(engine::Node& layer) {
    engine::logDebug("CALL INIT");
    // The flag first, then the value: the host writes the value first and raises the flag last.
    IsScaleWithAnimation.store(false);
    const float pixels = ScalePixels.load();
    if (pixels < 0) {
        const float scaleY = -(pixels - 3) / 100;
        layer.setAnchorPoint({0.5f, 0.0f});
        layer.setScaleY(scaleY);
        engine::logDebug("My Scaleing Done 1 %f", static_cast<double>(scaleY));
    } else {
        layer.setAnchorPoint({0.5f, 1.0f});
        layer.setScaleY(pixels / 100);
    }
}

bool BannerSqueeze::applyPending(engine::Node& layer, Logging logging) {
    // Taking the flag before reading the value means a value the host writes meanwhile raises the
    // flag again and is applied next frame rather than lost.
    if (!IsScaleWithAnimation.exchange(false)) return false;
    const float pixels = ScalePixels.load();
    const bool top = pixels >= 0;
    const float scaleY = (top ? pixels : -pixels) / 100;
    layer.setAnchorPoint({0.5f, top ? 1.0f : 0.0f});
    auto scale = engine::ScaleTo::create(kAnimationSeconds, 1.0f, scaleY);
    scale->setTag(kActionTag);
    layer.runAction(scale);
    if (logging == Logging::On)
        engine::logDebug(top ? "My Scaleing Done 4 %f" : "My Scaleing Done 3 %f",
                         static_cast<double>(scaleY));
    return true;
}

void BannerSqueeze::applyFixed(engine::Node& layer) {
    layer.setScaleY(kFixedScaleY);
}
