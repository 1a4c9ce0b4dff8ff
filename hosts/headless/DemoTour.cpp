#include "hosts/headless/DemoTour.h"

namespace headless {

// Times follow the screens' own: the title takes touches from 4 s after it starts, play leaves after
// 2 s, the level screen's choice after 2.5 s, the intro after 5 s.
const char* const kDemoTourScript = R"(# velmora-headless --demo
wait 1
screenshot 01-splash.png
wait 5.5
screenshot 02-title.png
tap 384 590
wait 3
screenshot 03-level-screen.png
tap 453 409
wait 3.5
screenshot 04-face-intro.png
wait 6
screenshot 05-face-scene.png
wait 4
back
wait 2.5
screenshot 06-level-screen-again.png
)";

} // namespace headless
