/*
 * Turns a parsed property list into emitter settings. A Reader looks up keys by name, gives a
 * fallback for an absent one, and on a value of the wrong kind records the first error and carries
 * on with the fallback. particleConfigFromPlist can therefore read the whole list in one pass and
 * look at the error once at the end, returning either a config or an error text. The limit on
 * maxParticles has to come before the emission rate, which may be derived from it.
 */
#include "engine/particles/ParticleConfig.h"

#include "engine/base/Log.h"
#include "engine/particles/Plist.h"

namespace engine {

namespace {

// Reads keys of one dict and remembers the first type error.
class Reader {
public:
    Reader(const PlistDict& dict, std::string_view source) : dict_(dict), source_(source) {}

    float number(std::string_view key, float fallback = 0) {
        const PlistValue* v = numeric(key);
        return v ? static_cast<float>(v->number) : fallback;
    }
    // Whole numbers that must fit an int: a wild value is a type error, not a wrapped cast. An
    // <integer> is read exactly; a <real> is cut to its whole part.
    int integer(std::string_view key, int fallback = 0) {
        constexpr int64_t kLimit = 1000000000;
        const PlistValue* v = numeric(key);
        if (!v) return fallback;
        // The test for a real is a negated conjunction so that NaN, for which both comparisons are
        // false, is refused too. An integer element holding "12.5" has no exact whole value and is
        // judged by its real one.
        if (v->integer ? (*v->integer < -kLimit || *v->integer > kLimit)
                       : !(v->number >= -kLimit && v->number <= kLimit)) {
            fail(key, "a number of sensible size");
            return fallback;
        }
        // The limit of 1000000000 lies below the int maximum of 2147483647, so the cast can't
        // overflow; 12.9 becomes 12 and -12.9 becomes -12.
        return static_cast<int>(v->integer ? *v->integer : static_cast<int64_t>(v->number));
    }
    bool flag(std::string_view key) {
        const PlistValue* v = dict_.find(key);
        if (!v) return false;
        if (v->kind == PlistValue::Kind::Bool || v->kind == PlistValue::Kind::Number) return v->number != 0;
        fail(key, "a number or boolean");
        return false;
    }
    std::string text(std::string_view key) {
        const PlistValue* v = dict_.find(key);
        if (!v) return {};
        if (v->kind == PlistValue::Kind::String) return v->text;
        fail(key, "a string");
        return {};
    }
    Ranged ranged(std::string_view key, std::string_view varianceKey) {
        return {number(key), number(varianceKey)};
    }
    // A missing component reads as 0, alpha included, and replaces whatever default the config's
    // colour had.
    Color4F color(const std::string& prefix) {
        return {number(prefix + "Red"), number(prefix + "Green"), number(prefix + "Blue"),
                number(prefix + "Alpha")};
    }
    bool has(std::string_view key) const { return dict_.find(key) != nullptr; }
    const std::string& error() const { return error_; }

private:
    // The key's value when it is a number; null when absent or, with a type error, of another kind.
    const PlistValue* numeric(std::string_view key) {
        const PlistValue* v = dict_.find(key);
        if (!v || v->kind == PlistValue::Kind::Number) return v;
        fail(key, "a number");
        return nullptr;
    }
    void fail(std::string_view key, std::string_view wanted) {
        // Later errors are dropped, so the message names the first bad key in reading order. The
        // key must be present, because its value is dereferenced below for the element name;
        // callers fail only on a value they have found.
        if (!error_.empty()) return;
        const PlistValue* v = dict_.find(key);
        error_ = std::string(source_) + ": key \"" + std::string(key) + "\" should be " +
                 std::string(wanted) + ", found <" + v->element + ">";
    }

    // Neither the dict nor the source text is copied, so both must outlive the Reader.
    const PlistDict& dict_;
    std::string_view source_;
    std::string error_;
};

} // namespace

ParticleConfigResult particleConfigFromPlist(const PlistDict& dict, std::string_view source) {
    ParticleConfigResult result;
    // Checked before any Reader call, whose fallback of 0 would make a missing key look like a
    // list of no particles.
    if (!dict.find("maxParticles")) {
        result.error = std::string(source) + ": no \"maxParticles\": not a particle list";
        return result;
    }
    Reader r(dict, source);
    ParticleConfig c;
    c.maxParticles = r.integer("maxParticles");
    // Capping here also bounds the derived emission rate: 50000 particles with a 2 second life
    // give 20000 / 2 = 10000 per second, not 25000.
    if (c.maxParticles > ParticleConfig::kMostParticles) {
        log("%.*s: \"maxParticles\" %d is more than %d; %d are used", static_cast<int>(source.size()),
            source.data(), c.maxParticles, ParticleConfig::kMostParticles, ParticleConfig::kMostParticles);
        c.maxParticles = ParticleConfig::kMostParticles;
    }
    c.duration = r.number("duration");
    c.mode = r.number("emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    c.angle = r.ranged("angle", "angleVariance");
    c.life = r.ranged("particleLifespan", "particleLifespanVariance");
    c.startSize = r.ranged("startParticleSize", "startParticleSizeVariance");
    c.finishSize = r.ranged("finishParticleSize", "finishParticleSizeVariance");
    c.rotationStart = r.ranged("rotationStart", "rotationStartVariance");
    c.rotationEnd = r.ranged("rotationEnd", "rotationEndVariance");
    c.sourcePosition = {r.number("sourcePositionx"), r.number("sourcePositiony")};
    c.sourcePositionVariance = {r.number("sourcePositionVariancex"), r.number("sourcePositionVariancey")};
    c.startColor = r.color("startColor");
    c.startColorVariance = r.color("startColorVariance");
    c.finishColor = r.color("finishColor");
    c.finishColorVariance = r.color("finishColorVariance");
    // Absent blend keys keep ordinary alpha blending rather than ZERO factors that would hide everything.
    c.blend.src = static_cast<uint32_t>(r.integer("blendFuncSource", static_cast<int>(gl::SRC_ALPHA)));
    c.blend.dst =
        static_cast<uint32_t>(r.integer("blendFuncDestination", static_cast<int>(gl::ONE_MINUS_SRC_ALPHA)));
    int positionType = r.integer("positionType");
    c.positionType = positionType == 1   ? PositionType::Relative
                     : positionType == 2 ? PositionType::Grouped
                                         : PositionType::Free;
    // Editors write 1 or -1 (or a boolean); a negative value or true means the y axis is flipped.
    const PlistValue* flipped = dict.find("yCoordFlipped");
    // A boolean is taken from the dict directly because number() would report it as a type error.
    // Otherwise -1 means flipped, while 1 and an absent key mean not flipped.
    c.yCoordFlipped =
        flipped && flipped->kind == PlistValue::Kind::Bool ? flipped->boolean : r.number("yCoordFlipped") < 0;
    c.rotationIsDir = r.flag("rotationIsDir");

    c.gravity = {r.number("gravityx"), r.number("gravityy")};
    c.speed = r.ranged("speed", "speedVariance");
    c.radialAccel = r.ranged("radialAcceleration", "radialAccelVariance");
    c.tangentialAccel = r.ranged("tangentialAcceleration", "tangentialAccelVariance");
    c.startRadius = r.ranged("maxRadius", "maxRadiusVariance");
    c.endRadius = r.ranged("minRadius", "minRadiusVariance");
    c.rotatePerSecond = r.ranged("rotatePerSecond", "rotatePerSecondVariance");

    // has() tells an explicit rate of 0, which is kept and emits nothing, from a missing one. The
    // derived rate keeps about maxParticles alive: 100 particles living 2 seconds need 50 per
    // second. With a life of 0 or less the rate stays 0.
    if (r.has("emissionRate")) {
        c.emissionRate = r.number("emissionRate");
    } else if (c.life.value > 0) {
        c.emissionRate = static_cast<float>(c.maxParticles) / c.life.value;
    }
    c.textureFileName = r.text("textureFileName");
    c.textureImageData = r.text("textureImageData");

    if (!r.error().empty()) {
        result.error = r.error();
        return result;
    }
    // A negative count must not get through: the emitter casts it to size_t, where -1 would become
    // an enormous limit. Zero is accepted and emits nothing.
    if (c.maxParticles < 0) {
        result.error = std::string(source) + ": \"maxParticles\" is negative";
        return result;
    }
    result.config = std::move(c);
    return result;
}

} // namespace engine
