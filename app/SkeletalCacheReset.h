#pragma once
// The skeletal-animation runtime's cache lives only as long as the process while its marks in the
// settings store persist; every launch clears the marks of the files registered in the last run.

namespace engine {
class SettingsStore;
}

// For n = 1000, 1001, ... while n < "SpineResetData" (read afresh each pass; absent = 0): the atlas
// named by key "n" gets "SpineDataFlag_<atlas>" = false. Then "SpineIndex" = 1,
// "IsAppOpenFirsTime_Spine" = false, "SpineResetData" = 1000. Every write is flushed.
void resetSkeletalCacheMarks(engine::SettingsStore& store);
