// velmora-web-assets: the asset folder as the browser build reads it. Every file is copied; particle
// lists are cooked to JSON by the engine's own XML reader (the browser build has no XML library),
// under their own names, so the game loads them as it does everywhere else.
//
//   velmora-web-assets --from DIR [--from DIR...] --to DIR
// Earlier folders win for a name that several hold (an override folder first). Hidden files (the
// generator's stamps) are left out.

#include "engine/particles/Plist.h"
#include "engine/particles/PlistJson.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

bool writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

int usage() {
    std::fprintf(stderr, "usage: velmora-web-assets --from DIR [--from DIR...] --to DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> from;
    fs::path to;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--from")
            from.emplace_back(argv[i + 1]);
        else if (option == "--to")
            to = argv[i + 1];
        else
            return usage();
    }
    if (from.empty() || to.empty() || argc % 2 == 0) return usage();

    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    if (ec) {
        std::fprintf(stderr, "velmora-web-assets: cannot make %s: %s\n", to.c_str(), ec.message().c_str());
        return 1;
    }
    std::set<std::string> done;
    int files = 0, cooked = 0;
    for (const auto& dir : from) {
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            const fs::path relative = fs::relative(entry.path(), dir);
            if (relative.filename().string().front() == '.' || !done.insert(relative.string()).second)
                continue;
            const fs::path target = to / relative;
            fs::create_directories(target.parent_path(), ec);
            if (relative.extension() == ".plist") {
                std::string text;
                if (!readFile(entry.path(), text)) {
                    std::fprintf(stderr, "velmora-web-assets: cannot read %s\n", entry.path().c_str());
                    return 1;
                }
                const std::string name = relative.string();
                if (!writeFile(target, engine::cookPlist(engine::parsePlist(text, name), name))) {
                    std::fprintf(stderr, "velmora-web-assets: cannot write %s\n", target.c_str());
                    return 1;
                }
                ++cooked;
            } else if (!fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec)) {
                std::fprintf(stderr, "velmora-web-assets: cannot copy %s: %s\n", entry.path().c_str(),
                             ec.message().c_str());
                return 1;
            }
            ++files;
        }
    }
    std::printf("velmora-web-assets: %d files into %s (%d particle lists cooked)\n", files, to.c_str(),
                cooked);
    return 0;
}
