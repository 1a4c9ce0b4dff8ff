/*
 * Drains SDL's event queue and turns each event of interest into a call on the director or the
 * game services. pumpEvents hands events to handle, which scales positions from window units to
 * frame pixels and passes them to touch, lifecycle or resized. Touches, back presses and
 * background changes are also sent to the recorder when there is one; resizes are not. mouseDown_,
 * inBackground_ and closed_ carry state from one event to the next.
 */
#include "hosts/sdl/DesktopWindow.h"

#include "app/GameServices.h"
#include "engine/director/Director.h"

#include <cmath>

namespace desktop {

namespace {
enum Phase { Began, Moved, Ended };
constexpr int kMouseTouchId = 0;
} // namespace

bool DesktopWindow::pumpEvents() {
    SDL_Event e;
    // A close event does not stop the loop: the events queued behind it are still handled before
    // false is returned.
    while (SDL_PollEvent(&e))
        handle(e);
    return !closed_;
}

void DesktopWindow::record(host::Command command) {
    if (recorder_) recorder_->add(command);
}

void DesktopWindow::touch(int phase, int id, float viewX, float viewY) {
    engine::Director& d = services_.director();
    const engine::Vec2 view(viewX, viewY);
    if (phase == Began)
        d.handleTouchBegan(id, view);
    else if (phase == Moved)
        d.handleTouchMoved(id, view);
    else
        d.handleTouchEnded(id, view);
    if (recorder_) {
        host::Command c;
        c.kind = phase == Began   ? host::CommandKind::Down
                 : phase == Moved ? host::CommandKind::Move
                                  : host::CommandKind::Up;
        // The script stores the point in the director's GL coordinates, while the handlers above
        // took the unconverted view point.
        const engine::Vec2 p = d.convertToGL(view);
        c.x = p.x;
        c.y = p.y;
        c.id = id;
        record(c);
    }
}

void DesktopWindow::lifecycle(bool background) {
    // Minimizing can bring both a minimized and a focus-lost event, so a repeat of the current
    // state is dropped and the services see one call per change.
    if (background == inBackground_) return;
    inBackground_ = background;
    if (background)
        services_.enterBackground();
    else
        services_.enterForeground();
    host::Command c;
    c.kind = background ? host::CommandKind::Background : host::CommandKind::Foreground;
    record(c);
}

// The frame keeps the device's width; only a real change of shape counts, so that the rounding of a
// window fitted to the display never moves a listed device off its exact size.
void DesktopWindow::resized(int windowWidth, int windowHeight) {
    // A zero height would divide by zero in the next line.
    if (windowWidth <= 0 || windowHeight <= 0) return;
    const double shape = static_cast<double>(windowWidth) / windowHeight;
    auto sameShape = [shape](double w, double h) { return std::fabs(shape / (w / h) - 1.0) < 0.01; };
    const engine::Size frame = services_.director().getFrameSize();
    if (sameShape(frame.width, frame.height)) return;
    // Back near the device's own shape, the frame takes the exact device size instead of a rounded
    // height.
    if (sameShape(deviceWidth_, deviceHeight_)) {
        services_.resizeSurface(deviceWidth_, deviceHeight_);
        return;
    }
    // The width stays fixed and the height follows the shape: with a 768x1024 device, a 1000x1000
    // window has shape 1.0 and gives a 768x768 frame.
    services_.resizeSurface(deviceWidth_, static_cast<int>(std::lround(deviceWidth_ / shape)));
}

void DesktopWindow::handle(const SDL_Event& e) {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    engine::Size frame = services_.director().getFrameSize();
    // Until the director has a frame size, positions are scaled to the device size.
    if (!services_.director().hasFrameSize())
        frame = engine::Size(static_cast<float>(deviceWidth_), static_cast<float>(deviceHeight_));
    // A 384-wide window over a 768-wide frame gives a factor of 2, so a click at x 100 lands at
    // 200. The max keeps a zero-sized window from dividing by zero.
    const float toDeviceX = frame.width / static_cast<float>(std::max(winW, 1));
    const float toDeviceY = frame.height / static_cast<float>(std::max(winH, 1));
    switch (e.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            closed_ = true;
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            resized(e.window.data1, e.window.data2);
        else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            lifecycle(true);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            lifecycle(false);
        break;
    case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                              e.key.keysym.sym == SDLK_AC_BACK)) {
            services_.director().handleKeyBackClicked();
            host::Command c;
            c.kind = host::CommandKind::Back;
            record(c);
        }
        break;
    // Fingers arrive twice (as touch and as a synthetic mouse); the mouse copy is dropped.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            touch(Began, kMouseTouchId, e.button.x * toDeviceX, e.button.y * toDeviceY);
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, so hovering sends no moves without a
        // began touch.
        if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
            touch(Moved, kMouseTouchId, e.motion.x * toDeviceX, e.motion.y * toDeviceY);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            touch(Ended, kMouseTouchId, e.button.x * toDeviceX, e.button.y * toDeviceY);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger ids are 64-bit; small positive ids keep them apart from the mouse's 0.
        const int id = 1 + static_cast<int>(static_cast<uint64_t>(e.tfinger.fingerId) % 100000);
        const int phase = e.type == SDL_FINGERDOWN ? Began : e.type == SDL_FINGERMOTION ? Moved : Ended;
        // SDL gives finger positions as fractions of the window from 0 to 1, so they scale by the
        // frame size directly, not by toDeviceX and toDeviceY.
        touch(phase, id, e.tfinger.x * frame.width, e.tfinger.y * frame.height);
        break;
    }
    default:
        break;
    }
}

} // namespace desktop
