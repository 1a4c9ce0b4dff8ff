/*
 * Walks the numbered atlas keys in the settings store, sets each atlas's flag to false, then
 * rewinds the counters.
 */
#include "app/SkeletalCacheReset.h"

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

#include <string>

void resetSkeletalCacheMarks(engine::SettingsStore& store) {
    for (int n = 1000; n < store.getIntegerForKey("SpineResetData", 0); ++n) {
        const std::string atlas = store.getStringForKey(std::to_string(n));
        engine::logDebug("%s", atlas.c_str());
        store.setBoolForKey("SpineDataFlag_" + atlas, false);
        store.flush();
    }
    store.setIntegerForKey("SpineIndex", 1);
    store.flush();
    store.setBoolForKey("IsAppOpenFirsTime_Spine", false);
    store.flush();
    // Written last: a run cut short before this keeps the old bound, so the next call walks the
    // same keys again.
    store.setIntegerForKey("SpineResetData", 1000);
    store.flush();
}
