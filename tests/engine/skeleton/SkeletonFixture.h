#pragma once
// Skeleton data from the fixtures of this folder, bound to the old-style atlas.

#include "engine/skeleton/SkeletonJson.h"

#include "FixtureFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::test {

inline std::shared_ptr<const Atlas> fixtureAtlas() {
    AtlasResult a = parseAtlas(fixtureText("old.atlas"), "old.atlas");
    EXPECT_TRUE(a.atlas) << a.error;
    return a.atlas ? std::make_shared<const Atlas>(*a.atlas) : nullptr;
}

inline SkeletonJsonResult fixtureSkeleton(const std::string& json) {
    return parseSkeletonJson(fixtureText(json), fixtureAtlas(), json);
}

} // namespace engine::test
