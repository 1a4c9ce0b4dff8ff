#pragma once
// The desktop window and its input: SDL events become touches (mouse and fingers), the back key and
// the background/foreground handlers. Window coordinates are mapped to the frame's pixels (the
// device's at launch), so a window shown smaller than the device still feeds the game the device's
// own coordinates; a window resized to another shape gives the game a frame of that shape.

#include "hosts/common/ScriptRecorder.h"

#include <SDL.h>

#include <optional>

class GameServices;

namespace desktop {

class DesktopWindow {
public:
    DesktopWindow(GameServices& services, SDL_Window* window, int deviceWidth, int deviceHeight,
                  host::ScriptRecorder* recorder)
        : services_(services), window_(window), deviceWidth_(deviceWidth), deviceHeight_(deviceHeight),
          recorder_(recorder) {}

    // Handles every waiting event; false once the window was closed.
    bool pumpEvents();
    bool closed() const { return closed_; }

private:
    void handle(const SDL_Event& e);
    void touch(int phase, int id, float viewX, float viewY);
    void lifecycle(bool background);
    void resized(int windowWidth, int windowHeight);
    void record(host::Command command);

    GameServices& services_;
    SDL_Window* window_;
    int deviceWidth_, deviceHeight_;
    host::ScriptRecorder* recorder_;
    bool mouseDown_ = false;
    bool inBackground_ = false;
    bool closed_ = false;
};

} // namespace desktop
