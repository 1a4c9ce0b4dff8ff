#pragma once
// The recording stage as a test fixture, with the files of its temporary folder written and read by
// name.

#include "engine/render/Image.h"
#include "tests/support/RecordingStage.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

class NodeFixture : public ::testing::Test, protected testsupport::RecordingStage {
protected:
    void write(const std::string& name, const std::string& text) {
        testsupport::writeFile(folder / name, text);
    }
    void writePicture(const std::string& name, int w, int h) {
        Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, {255, 255, 255, 255});
        ASSERT_TRUE(image.savePng((folder / name).string()));
    }
    std::string readBytes(const std::string& name) { return testsupport::readFile(folder / name); }
    void advance(int steps) { advanceSteps(steps); }
};

} // namespace engine::test
