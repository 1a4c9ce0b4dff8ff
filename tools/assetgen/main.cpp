// velmora-assetgen: writes the game's assets from assets/manifest.json.
//
//   velmora-assetgen --manifest M --out DIR [--override DIR]... [--stamp FILE] [--jobs N] [--only NAME]
//   velmora-assetgen --manifest M --contact-sheet OUT.png [--cell PX] [--filter TEXT]
//   velmora-assetgen --manifest M --compose LAYOUT.json OUT.png

#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"

#include <fstream>
#include <iostream>
#include <string>

// Turns the command line into one of three jobs on a loaded manifest: a composed picture, a
// contact sheet, or the full set of assets. Options are read first, in any order, and nothing is
// loaded until a manifest and at least one output are named. When several outputs are given, a
// layout wins over a sheet and a sheet over asset generation. The exit status is 2 for a bad
// command line, 1 for work that failed and 0 for success.
int main(int argc, char** argv) {
    std::string manifest_path, sheet, stamp, filter, layout, composed;
    int cell = 160;
    assetgen::GenerateOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves the loop's own i onto the value, so the next turn starts after it: with "--out" at
        // 3 it returns argv[4] and the loop goes on at 5. Call it once per value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "velmora-assetgen: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--manifest")
            manifest_path = value();
        else if (a == "--out")
            options.out_dir = value();
        else if (a == "--override")
            options.override_dirs.push_back(value());
        else if (a == "--stamp")
            stamp = value();
        else if (a == "--jobs")
            options.jobs = unsigned(std::stoul(value()));
        else if (a == "--only")
            options.only = value();
        else if (a == "--contact-sheet")
            sheet = value();
        else if (a == "--compose") {
            // The layout comes first and the picture second; separate statements keep that order,
            // since each call takes the next argument.
            layout = value();
            composed = value();
        } else if (a == "--cell")
            cell = std::stoi(value());
        else if (a == "--filter")
            filter = value();
        else {
            std::cerr << "velmora-assetgen: unknown argument " << a << "\n";
            return 2;
        }
    }
    if (manifest_path.empty() || (options.out_dir.empty() && sheet.empty() && layout.empty())) {
        std::cerr << "usage: velmora-assetgen --manifest FILE (--out DIR | --contact-sheet FILE.png)\n";
        return 2;
    }
    auto loaded = assetgen::load_manifest(manifest_path);
    if (!loaded.manifest) {
        std::cerr << "velmora-assetgen: " << loaded.error << "\n";
        return 1;
    }
    if (!layout.empty()) {
        assetgen::install_picture_lookup(*loaded.manifest);
        std::string error;
        if (!assetgen::write_composition(*loaded.manifest, layout, composed, error)) {
            std::cerr << "velmora-assetgen: " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (!sheet.empty()) {
        assetgen::install_picture_lookup(*loaded.manifest);
        if (!assetgen::write_contact_sheet(*loaded.manifest, sheet, cell, filter)) {
            std::cerr << "velmora-assetgen: cannot write " << sheet << "\n";
            return 1;
        }
        return 0;
    }
    int failures = assetgen::generate(*loaded.manifest, options);
    if (failures) {
        std::cerr << "velmora-assetgen: " << failures << " asset(s) failed\n";
        return 1;
    }
    // Reached only with no failures, so a failed run leaves an earlier stamp as it was.
    if (!stamp.empty()) std::ofstream(stamp) << loaded.manifest->entries.size() << " assets\n";
    return 0;
}
