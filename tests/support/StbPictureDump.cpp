// A test tool linked with the stb_image codec (the one the Android library takes): decodes IN and
// writes its RGBA pixels to OUT.rgba ("W H\n" then the bytes) and the same pixels as OUT.png through
// the stb writer, so that a test linked with SDL_image compares both codecs. Exit 1, with the
// decoder's reason on stdout, when IN does not decode.
// Usage: velmora-stb-picture-dump IN OUT

#include "engine/render/Image.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::string why;
    const std::optional<engine::Image> image = engine::Image::load(argv[1], &why);
    if (!image) {
        std::printf("%s\n", why.c_str());
        return 1;
    }
    const std::string out = argv[2];
    std::ofstream raw(out + ".rgba", std::ios::binary);
    raw << image->width << ' ' << image->height << '\n';
    raw.write(reinterpret_cast<const char*>(image->rgba.data()),
              static_cast<std::streamsize>(image->rgba.size()));
    return raw && image->savePng(out + ".png") ? 0 : 3;
}
