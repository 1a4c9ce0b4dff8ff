#pragma once
// The device class that the layout keys on, from the window size in pixels at launch.

struct DeviceClass {
    bool isIphone = false;  // small-phone class
    bool isIphone5 = false; // 16:9 class
    int i5Height = 0;       // 44 for the portrait 16:9 class only
    bool operator==(const DeviceClass&) const = default;
};

// Exact matches on the pixel size first; then the tablet and large-screen rules; W <= H is portrait.
DeviceClass classifyDevice(int width, int height);
