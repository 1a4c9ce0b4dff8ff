/*
 * Turns manifest entries into files with a pool of threads. The picture lookup is filled first,
 * then the entries that need making become a work list, and each thread claims the next index and
 * makes that entry by its kind. Fingerprints of finished sounds go to a cache file in the output
 * folder, which lets a later run skip them. Override files are copied last, so they win over
 * anything made here.
 */
#include "tools/assetgen/Generator.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Params.h"
#include "tools/assetgen/Plists.h"
#include "tools/assetgen/Recipes.h"
#include "tools/assetgen/Skeletons.h"
#include "tools/assetgen/Sounds.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Shared by install_picture_lookup, which fills it before generate starts its threads, and by the
// lookup, which just searches it; that order is why it has no lock.
std::map<std::string, PictureRef>& picture_refs() {
    static std::map<std::string, PictureRef> refs;
    return refs;
}

bool write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

// The JSON object dumps its keys sorted, so reordering params in the manifest does not remake a
// sound, while raising kSoundRecipeVersion remakes them all. The entry's name is left out because
// it is the cache key.
std::string fingerprint(const Entry& e) {
    nlohmann::json j = {{"recipe", e.recipe}, {"params", e.params}, {"version", kSoundRecipeVersion}};
    return std::to_string(std::hash<std::string>{}(j.dump()));
}

bool make_one(const Entry& e, const GenerateOptions& o, const std::string& tmp_root, size_t index,
              std::string& error) {
    std::string path = o.out_dir + "/" + e.name;
    Params p(e.params);
    switch (e.kind) {
    case Kind::Picture: {
        Picture picture(e.width, e.height);
        if (!render_picture(picture, e.recipe, e.params)) {
            error = "unknown drawing recipe " + e.recipe;
            return false;
        }
        if (!picture.write_png(path)) {
            error = "cannot write the picture";
            return false;
        }
        return true;
    }
    case Kind::Sound:
        // The work index gives each sound its own temporary path, so sounds made at the same time
        // do not share one.
        return make_sound(e, path, tmp_root + "/" + std::to_string(index), error);
    case Kind::Plist:
        return make_plist(e, o.out_dir, error);
    case Kind::Skeleton: {
        std::string text = skeleton_json(p.str("character"), p.str("format", "3.8"));
        if (text.empty() || !write_text(path, text)) {
            error = "cannot make the skeleton";
            return false;
        }
        return true;
    }
    case Kind::Atlas: {
        auto page = p.nums("page_size");
        // Anything but exactly two numbers falls back whole: [1024] gives 512 by 512, not 1024 by
        // 512.
        if (page.size() != 2) page = {512, 512};
        std::string text =
            atlas_text(p.str("character"), p.str("format", "3.8"), p.str("page"), int(page[0]), int(page[1]));
        if (text.empty() || !write_text(path, text)) {
            error = "cannot make the atlas";
            return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace

void install_picture_lookup(const Manifest& manifest) {
    register_all_recipes();
    auto& refs = picture_refs();
    // A second call must not leave names from an earlier manifest behind. This also ends the life
    // of pointers the lookup has handed out.
    refs.clear();
    for (const Entry& e : manifest.entries)
        if (e.kind == Kind::Picture) refs[e.name] = {e.recipe, e.params, e.width, e.height};
    set_picture_lookup([](const std::string& name) -> const PictureRef* {
        auto it = picture_refs().find(name);
        return it == picture_refs().end() ? nullptr : &it->second;
    });
}

int generate(const Manifest& manifest, const GenerateOptions& o) {
    install_picture_lookup(manifest);
    fs::create_directories(o.out_dir);
    std::string tmp_root = o.out_dir + "/.assetgen-tmp";
    std::string cache_path = o.out_dir + "/.assetgen-cache.json";
    nlohmann::json cache = nlohmann::json::object();
    {
        std::ifstream in(cache_path);
        // With exceptions off, broken JSON gives a discarded value, which the next check turns
        // into an empty object; a damaged cache then costs a remake, not the run.
        if (in) cache = nlohmann::json::parse(in, nullptr, false);
        if (!cache.is_object()) cache = nlohmann::json::object();
    }
    std::vector<const Entry*> work;
    for (const Entry& e : manifest.entries) {
        if (!o.only.empty() && e.name != o.only) continue;
        // The fingerprint alone is not enough: a sound whose file was deleted must be made again.
        if (e.kind == Kind::Sound && fs::exists(o.out_dir + "/" + e.name) &&
            cache.value(e.name, std::string()) == fingerprint(e))
            continue;
        work.push_back(&e);
    }
    // Slow sounds first, so the pictures fill the gaps while the encoders run.
    std::stable_partition(work.begin(), work.end(), [](const Entry* e) { return e->kind == Kind::Sound; });
    auto started = std::chrono::steady_clock::now();
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex lock;
    // hardware_concurrency may return 0 when the count is unknown, so the floor of 2 also covers
    // that case.
    unsigned jobs = o.jobs ? o.jobs : std::max(2u, std::thread::hardware_concurrency());
    {
        // Leaving this block destroys the vector, and each jthread joins then. The temporary
        // folder and the cache must not be touched before that point.
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < jobs; ++t)
            workers.emplace_back([&] {
                // The atomic increment hands each index to one thread. With 3 entries and 2
                // threads, indexes 0 to 2 are worked and the threads stop on 3 and 4.
                for (size_t i = next++; i < work.size(); i = next++) {
                    const Entry& e = *work[i];
                    std::string error;
                    bool ok = make_one(e, o, tmp_root, i, error);
                    // Taken after make_one, so the slow work runs in parallel and just the cache
                    // and the error output are serialized.
                    std::lock_guard guard(lock);
                    if (!ok) {
                        ++failures;
                        std::cerr << "assetgen: " << e.name << ": " << error << "\n";
                    } else if (e.kind == Kind::Sound) {
                        cache[e.name] = fingerprint(e);
                    }
                }
            });
    }
    fs::remove_all(tmp_root);
    write_text(cache_path, cache.dump(1));
    // The build prints this, so the cost of a fresh generation (every CI run) stays in sight.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("velmora-assetgen: made %zu of %zu assets in %.1f s with %u threads\n", work.size(),
                manifest.entries.size(), seconds, jobs);
    // Real art by name replaces what was drawn.
    for (const std::string& dir : o.override_dirs) {
        // A missing override folder is skipped without counting as a failure. Later folders
        // overwrite earlier ones, and the copying ignores the `only` option.
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& f : fs::directory_iterator(dir)) {
            std::string name = f.path().filename().string();
            if (!f.is_regular_file() || name.empty() || name[0] == '.') continue;
            fs::copy_file(f.path(), o.out_dir + "/" + name, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                ++failures;
                std::cerr << "assetgen: cannot copy override " << name << ": " << ec.message() << "\n";
            }
        }
    }
    return failures;
}

} // namespace assetgen
