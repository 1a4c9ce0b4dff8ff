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

// Screens the table does not know (it classes them as tablets) whose shape is not within 5 % of the
// tablets' 3:4 show the layout at one uniform scale with bands around it: stretching it to a shape
// the layout was never drawn for turns every circle into an oval. The listed classes keep exact fit.
bool needsUniformFit(int width, int height);
