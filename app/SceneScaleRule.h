#pragma once
// Every scene that the director pushes or lets replace another gets the stored float "Scale_Ratio" as
// its vertical scale. The director applies one value; this keeps it equal to the stored one.

namespace engine {
class Director;
class SettingsStore;
} // namespace engine

inline constexpr const char* kSceneScaleKey = "Scale_Ratio";

// Reads the key afresh (absent: 1.0, no squeeze) and hands it to the director's scene-change hook.
void applySceneScaleRule(engine::Director& director, const engine::SettingsStore& store);
