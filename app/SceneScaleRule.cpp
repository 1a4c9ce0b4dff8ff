/*
 * Passes the stored scale to the director on each call, keeping no copy.
 */
#include "app/SceneScaleRule.h"

#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"

void applySceneScaleRule(engine::Director& director, const engine::SettingsStore& store) {
    director.setIncomingSceneScaleY(store.getFloatForKey(kSceneScaleKey, 1.0f));
}
