/*
 * Checks how loaded skeleton data is shared and how each newly loaded atlas is noted in the
 * settings store. The fixture's cache reads from a temporary folder and writes its marks to a
 * store in the same folder; calling makeCache() again on that store plays the part of a new
 * process. The marks are a flag and a slot number per atlas, a list of atlas names under number
 * keys from 1000, and two counters. startUpReset() walks that list to clear the flags, so the list
 * and its counter must agree.
 */
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/storage/SettingsStore.h"

#include "FixtureFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NamedCases.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

class CacheTest : public ::testing::Test {
protected:
    // The store has to exist before makeCache() is called, since the cache is given a plain
    // pointer to it.
    CacheTest() {
        for (const char* f : {"doctor38.json", "doctor4x.json", "doctor37.json", "old.atlas", "new.atlas"})
            test::copyFixture(files.path(), f);
        store = std::make_unique<SettingsStore>(SettingsStore::fileIn(files.path()));
        cache = makeCache();
    }
    // A cache reading this test's folder and writing marks to this test's store: a fresh process.
    std::unique_ptr<SkeletonDataCache> makeCache() {
        // The reader returns the file's bytes with its full path, or an empty optional when the
        // file cannot be opened. It captures this, so a cache made here must not outlive the
        // fixture.
        auto c = std::make_unique<SkeletonDataCache>([this](const std::string& name) {
            std::ifstream in(files.path() / name, std::ios::binary);
            if (!in) return std::optional<SkeletonDataCache::File>();
            std::ostringstream s;
            s << in.rdbuf();
            return std::optional<SkeletonDataCache::File>({s.str(), (files.path() / name).string()});
        });
        c->setSettingsStore(store.get());
        return c;
    }
    // Start-up's clearing of the marks: for n from 1000 while below "SpineResetData" the file
    // named by key n loses its flag; then the counters start again.
    void startUpReset() {
        // With the counter at 1002 this clears the flags of the names under 1000 and 1001. If the
        // counter was never written, the default 0 ends the loop before its first pass.
        for (int n = 1000; n < store->getIntegerForKey("SpineResetData", 0); ++n)
            store->setBoolForKey("SpineDataFlag_" + store->getStringForKey(std::to_string(n)), false);
        store->setIntegerForKey("SpineIndex", 1);
        store->setBoolForKey("IsAppOpenFirsTime_Spine", false);
        // Set back only after the loop, which uses this value as its upper bound. The names under
        // the number keys stay in the store and are overwritten by the next run.
        store->setIntegerForKey("SpineResetData", 1000);
    }

    // Members are destroyed in reverse order, so the cache goes first, then the store it points
    // to, and the folder that both use goes last.
    testsupport::TempFolder files;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<SkeletonDataCache> cache;
};

TEST_F(CacheTest, SameFilesShareTheParsedData) {
    auto a = cache->load("doctor38.json", "old.atlas");
    auto b = cache->load("doctor38.json", "old.atlas");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(cache->size(), 1u);
    // Another skeleton on the same atlas keeps the slot and shares the atlas.
    auto c = cache->load("doctor4x.json", "old.atlas");
    ASSERT_TRUE(c);
    // The cache's size counts atlases, not skeletons: two different skeletons on one atlas still
    // take one slot, and slots are numbered from 1.
    EXPECT_NE(c.get(), a.get());
    EXPECT_EQ(c->atlas.get(), a->atlas.get());
    EXPECT_EQ(cache->size(), 1u);
    EXPECT_EQ(cache->slotOf("old.atlas"), 1);
}

TEST_F(CacheTest, EachNewAtlasFileIsMarkedInTheSettingsStore) {
    EXPECT_FALSE(store->hasKey("IsAppOpenFirsTime_Spine"));
    ASSERT_TRUE(cache->load("doctor38.json", "old.atlas"));
    ASSERT_TRUE(cache->load("doctor4x.json", "new.atlas"));
    ASSERT_TRUE(cache->load("doctor37.json", "old.atlas")); // known atlas: no new marks
    EXPECT_TRUE(store->getBoolForKey("IsAppOpenFirsTime_Spine"));
    EXPECT_TRUE(store->getBoolForKey("SpineDataFlag_old.atlas"));
    EXPECT_TRUE(store->getBoolForKey("SpineDataFlag_new.atlas"));
    EXPECT_EQ(store->getIntegerForKey("SpineDataIndexNumber_old.atlas"), 1);
    EXPECT_EQ(store->getIntegerForKey("SpineDataIndexNumber_new.atlas"), 2);
    // Both counters hold the next free value, not the last one used: slots 1 and 2 are taken, so 3
    // follows, and keys 1000 and 1001 are taken, so 1002 follows.
    EXPECT_EQ(store->getIntegerForKey("SpineIndex"), 3);
    EXPECT_EQ(store->getStringForKey("1000"), "old.atlas");
    EXPECT_EQ(store->getStringForKey("1001"), "new.atlas");
    EXPECT_FALSE(store->hasKey("1002"));
    EXPECT_EQ(store->getIntegerForKey("SpineResetData"), 1002);
    // Written through: a store reopened from the file sees the same marks.
    SettingsStore reopened(SettingsStore::fileIn(files.path()));
    EXPECT_EQ(reopened.getIntegerForKey("SpineResetData"), 1002);
    EXPECT_EQ(reopened.getStringForKey("1001"), "new.atlas");
}

TEST_F(CacheTest, StartUpClearsExactlyWhatTheLastRunMarked) {
    ASSERT_TRUE(cache->load("doctor38.json", "old.atlas"));
    ASSERT_TRUE(cache->load("doctor4x.json", "new.atlas"));
    startUpReset();
    EXPECT_FALSE(store->getBoolForKey("SpineDataFlag_old.atlas"));
    EXPECT_FALSE(store->getBoolForKey("SpineDataFlag_new.atlas"));

    // The next process registers in its own order, from slot 1 and counter 1000 again.
    auto next = makeCache();
    // The new cache starts empty although the store is full, so new.atlas, which had slot 2 and
    // key 1001 in the first run, now gets slot 1 and key 1000.
    ASSERT_TRUE(next->load("doctor4x.json", "new.atlas"));
    EXPECT_EQ(store->getIntegerForKey("SpineDataIndexNumber_new.atlas"), 1);
    EXPECT_EQ(store->getStringForKey("1000"), "new.atlas");
    // The first run's name is still stored under 1001, but with the counter at 1001 the next
    // clearing stops after key 1000 and does not reach it.
    EXPECT_EQ(store->getIntegerForKey("SpineResetData"), 1001);
    EXPECT_TRUE(store->getBoolForKey("SpineDataFlag_new.atlas"));
    EXPECT_FALSE(store->getBoolForKey("SpineDataFlag_old.atlas"));
    startUpReset();
    EXPECT_FALSE(store->getBoolForKey("SpineDataFlag_new.atlas"));
}

// One failing pair of files, with a piece of text that the log line must contain. The name also
// serves as the name of the test.
struct BadFiles {
    const char* name;
    const char* json;
    const char* atlas;
    const char* logMentions;
};

// Found by gtest through its argument type, so a failing case is shown by its name and not as raw
// bytes.
void PrintTo(const BadFiles& row, std::ostream* out) {
    *out << row.name;
}

// Adds a parameter to the existing fixture, so that the rows run against the same folder, store
// and cache.
class CacheBadFiles : public CacheTest, public ::testing::WithParamInterface<BadFiles> {};

TEST_P(CacheBadFiles, GiveNothingAndMarkNothing) {
    testsupport::writeFile(files / "truncated.json", test::fixtureText("doctor38.json").substr(0, 300));
    // This text is complete and well formed, so its version is the reason for refusing it.
    testsupport::writeFile(files / "old2.json",
                           "{\"skeleton\": {\"spine\": \"2.1.25\"}, \"bones\": [{\"name\": \"root\"}]}");
    testsupport::writeFile(files / "truncated.atlas", "doctor.png\nsize: 64,64\ntorso\n  xy: 2,");
    testsupport::LogCapture log;
    auto data = cache->load(GetParam().json, GetParam().atlas);
    const auto lines = log.lines();
    EXPECT_FALSE(data);
    // A failed load logs exactly one line. The test stops here on another count, because the next
    // line reads the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(GetParam().logMentions), std::string::npos) << lines[0];
    // In some rows one of the two files is good, and still no slot is taken and no mark is
    // written. The marks may therefore be made only after both the skeleton and the atlas have
    // been read.
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_FALSE(store->hasKey("SpineResetData"));
    EXPECT_FALSE(store->hasKey(std::string("SpineDataFlag_") + GetParam().atlas));
}

INSTANTIATE_TEST_SUITE_P(
    Variants, CacheBadFiles,
    ::testing::Values(BadFiles{"MissingJson", "nope.json", "old.atlas", "nope.json"},
                      BadFiles{"MissingAtlas", "doctor38.json", "nope.atlas", "nope.atlas"},
                      BadFiles{"TruncatedJson", "truncated.json", "old.atlas", "truncated.json"},
                      BadFiles{"OldVersion", "old2.json", "old.atlas", "2.1.25"},
                      BadFiles{"TruncatedAtlas", "doctor38.json", "truncated.atlas", "truncated.atlas"}),
    testsupport::ByName());

TEST_F(CacheTest, CurrentIsTheInstalledCacheOrTheProcessOne) {
    SkeletonDataCache& processCache = SkeletonDataCache::current();
    EXPECT_EQ(&SkeletonDataCache::current(), &processCache);
    SkeletonDataCache::setCurrent(cache.get());
    EXPECT_EQ(&SkeletonDataCache::current(), cache.get());
    // Passing null brings back the same process-wide cache as before, not a new one. It also drops
    // the pointer to the fixture's cache before that cache is destroyed.
    SkeletonDataCache::setCurrent(nullptr);
    EXPECT_EQ(&SkeletonDataCache::current(), &processCache);
}

} // namespace
} // namespace engine
