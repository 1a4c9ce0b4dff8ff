#pragma once
// The built-in tour that `velmora-headless --demo` plays from launch: splash, title, level screen,
// a phase intro and its first scene, back to the level screen, with a screenshot at each stop.

namespace headless {

extern const char* const kDemoTourScript;

} // namespace headless
