#pragma once
// The emitter settings of a particle property list, as plain data.

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PlistDict;

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Free: particles stay where they were emitted when the emitter moves; relative: they follow the
// emitter's position in its parent; grouped: they move with the emitter as its children.
enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

// A value with a variance v is a uniform pick in [value − v, value + v].
struct Ranged {
    float value = 0;
    float variance = 0;
    constexpr bool operator==(const Ranged&) const = default;
};

struct ParticleConfig {
    static constexpr float kForever = -1;     // duration
    static constexpr float kSameAsStart = -1; // finish size
    // More particles than one emitter could ever draw in a frame; a list asking for more is read
    // with this many (logged), so a wrong count cannot exhaust memory or stall the frame.
    static constexpr int kMostParticles = 20000;

    int maxParticles = 0;
    float duration = 0;
    EmitterMode mode = EmitterMode::Gravity;
    float emissionRate = 0; // particles per second

    Ranged angle; // degrees, counter-clockwise from +x
    Ranged life;  // seconds
    Ranged startSize, finishSize;
    Ranged rotationStart, rotationEnd; // degrees, clockwise on screen
    Vec2 sourcePosition, sourcePositionVariance;
    Color4F startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};
    BlendFunc blend = BlendFunc::normal();
    PositionType positionType = PositionType::Free;
    bool yCoordFlipped = false;
    bool rotationIsDir = false;

    // Gravity mode.
    Vec2 gravity;
    Ranged speed, radialAccel, tangentialAccel;

    // Radius mode: particles travel from the start radius to the end radius while turning.
    Ranged startRadius, endRadius; // "maxRadius", "minRadius"
    Ranged rotatePerSecond;        // degrees

    std::string textureFileName;
    std::string textureImageData; // base64, usually of gzip-compressed picture bytes
};

struct ParticleConfigResult {
    std::optional<ParticleConfig> config;
    std::string error;
};

ParticleConfigResult particleConfigFromPlist(const PlistDict& dict, std::string_view source);

} // namespace engine
