#pragma once
// The application delegate: the launch sequence, and what going to the background and coming back
// do. The engine has no application class; GameServices plays its part (it creates the delegate on
// the first native initialisation and calls the launch handler).

#include <string>

class AppDelegate {
public:
    // `deviceLanguage`: the two-letter code the platform reports ("de", "en", ...).
    explicit AppDelegate(std::string deviceLanguage) : deviceLanguage_(std::move(deviceLanguage)) {}

    // Settings reset, device class, design space, language, engine settings, splash, host calls.
    bool applicationDidFinishLaunching();
    // Director, music and all effects paused together.
    void applicationDidEnterBackground();
    // ... and resumed together.
    void applicationWillEnterForeground();

private:
    std::string deviceLanguage_;
};
