// velmora-picture-diff A.png B.png [--map OUT.png]: whether two pictures of one scene match within the
// tolerance of PictureDiff.h. Prints the figures; exit status 0 within, 1 beyond, 2 unreadable.

#include "tools/picturediff/PictureDiff.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--map")) {
        std::fprintf(stderr, "usage: velmora-picture-diff A.png B.png [--map DIFFERENCES.png]\n");
        return 2;
    }
    const auto a = engine::Image::load(argv[1]), b = engine::Image::load(argv[2]);
    if (!a || !b) {
        std::fprintf(stderr, "velmora-picture-diff: cannot read %s\n", a ? argv[2] : argv[1]);
        return 2;
    }
    engine::Image map;
    const picturediff::Difference d = picturediff::compare(*a, *b, argc == 5 ? &map : nullptr);
    if (argc == 5 && !map.savePng(argv[4]))
        std::fprintf(stderr, "velmora-picture-diff: cannot write %s\n", argv[4]);
    std::printf("%s: %s\n", d.withinTolerance() ? "within tolerance" : "BEYOND tolerance",
                d.describe().c_str());
    return d.withinTolerance() ? 0 : 1;
}
