// A settings flush of 100 keys (bools, ints, floats and strings shaped like the game's), written
// atomically and durably into a temporary folder: time per flush. The encoding alone is measured
// beside it, so the share of the file system (write, fsync, rename, folder fsync) shows.

#include "engine/storage/SettingsCodec.h"
#include "engine/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kKeys = 100;

// Owns a fresh folder and deletes it with its contents at scope end. An empty path() means
// creation failed.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp() replaces the six X characters inside the buffer it is given, so pattern holds
        // the real name afterwards.
        auto pattern = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports a failure without throwing, since an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The type assigned in each case decides which alternative the map value holds, and so which
// setter fill() calls. Keys must stay distinct, or the map ends up with fewer than kKeys entries;
// i = 7 gives key "1007" with the string "CHARACTER7.atlas".
engine::SettingsMap gameLikeValues() {
    engine::SettingsMap values;
    for (int i = 0; i < kKeys; ++i) {
        auto n = std::to_string(i);
        switch (i % 4) {
        case 0:
            values["SpineDataFlag_CHARACTER" + n + ".atlas"] = i % 8 == 0;
            break;
        case 1:
            values["SpineDataIndexNumber_CHARACTER" + n + ".atlas"] = 1000 + i;
            break;
        case 2:
            values["Scale_Ratio" + n] = 1.0f + static_cast<float>(i) / 7.0f;
            break;
        default:
            values[std::to_string(1000 + i)] = "CHARACTER" + n + ".atlas";
            break;
        }
    }
    return values;
}

void fill(engine::SettingsStore& store) {
    for (const auto& [key, value] : gameLikeValues()) {
        struct Set {
            engine::SettingsStore& store;
            const std::string& key;
            void operator()(bool v) const { store.setBoolForKey(key, v); }
            void operator()(int v) const { store.setIntegerForKey(key, v); }
            void operator()(float v) const { store.setFloatForKey(key, v); }
            void operator()(const std::string& v) const { store.setStringForKey(key, v); }
        };
        // The overloads match the held type exactly, so a bool is not stored as an integer.
        std::visit(Set{store, key}, value);
    }
}

void BM_SettingsFlush100Keys(benchmark::State& state) {
    // Declared before the store and so destroyed after it: the folder outlives the store that
    // writes into it.
    TempFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    engine::SettingsStore store(engine::SettingsStore::fileIn(folder.path()));
    fill(store);
    for (auto _ : state) {
        if (!store.flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    // Counts keys, not flushes: 10 iterations report 1,000 items.
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SettingsFlush100Keys)->Unit(benchmark::kMicrosecond);

void BM_SettingsEncode100Keys(benchmark::State& state) {
    auto values = gameLikeValues();
    // The map is built before the loop, so its cost is not timed; DoNotOptimize keeps the unused
    // result from being optimized away.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::encodeSettings(values));
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SettingsEncode100Keys)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
