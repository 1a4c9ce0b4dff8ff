/*
 * Ties an emitter to a scene node. Creation loads the list, its config and its picture in turn,
 * and a failure at the list or config leaves an empty system rather than a failed node. update()
 * passes the emitter the node's current reference point, which new particles keep; draw() compares
 * that stored point with the present one to place each particle, then sends all quads in a single
 * call.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/particles/Plist.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

uint8_t channel(float v, float k) {
    // Clamping comes first because simulated colours can step outside 0 to 1, which a byte can't
    // hold. With v 0.5 and k 255, 127.5 rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * k));
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    RefPtr<ParticleSystem> p(new ParticleSystem());
    // Null only when Node::init() fails; a list that can't be read still returns a node, so
    // callers tell by isEmpty().
    if (!p->initWithFile(plistFile)) return nullptr;
    return p;
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config,
                                                        RefPtr<Texture> texture) {
    RefPtr<ParticleSystem> p(new ParticleSystem());
    if (!p->initWithConfig(config, std::move(texture))) return nullptr;
    return p;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (!Node::init()) return false;
    scheduleUpdate();
    TextureCache* cache = TextureCache::current();
    const std::string path = cache ? cache->fullPathFor(plistFile) : plistFile;
    std::optional<std::string> text = path.empty() ? std::nullopt : readText(path);
    if (!text) {
        becomeEmpty("particle list \"" + plistFile + "\" not found");
        return true;
    }
    PlistResult plist = parsePlist(*text, plistFile);
    if (!plist.dict) {
        becomeEmpty(plist.error);
        return true;
    }
    ParticleConfigResult config = particleConfigFromPlist(*plist.dict, plistFile);
    if (!config.config) {
        becomeEmpty(config.error);
        return true;
    }
    // The resolved path is passed, not plistFile, so that the picture is looked for beside the
    // list that was really read. A null picture is allowed; draw() then does nothing.
    setUp(*config.config, loadParticleTexture(*config.config, path));
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, RefPtr<Texture> texture) {
    if (!Node::init()) return false;
    scheduleUpdate();
    setUp(config, std::move(texture));
    return true;
}

void ParticleSystem::setUp(const ParticleConfig& config, RefPtr<Texture> texture) {
    emitter_ = ParticleEmitter(config);
    texture_ = std::move(texture);
    blend_ = config.blend;
    positionType_ = config.positionType;
    // The editor's emitter position is the node's starting position; the game usually moves it.
    setPosition(config.sourcePosition);
    empty_ = false;
}

void ParticleSystem::becomeEmpty(const std::string& why) {
    log("%s; empty particle system", why.c_str());
    // A default emitter is inactive and has no particles, so it counts as finished at once and an
    // auto-removing node leaves its parent at its next update.
    emitter_ = ParticleEmitter();
    empty_ = true;
}

void ParticleSystem::resetSystem() {
    // reset() turns any emitter active, so an empty system is kept out and goes on reporting
    // itself inactive.
    if (!empty_) emitter_.reset();
}

void ParticleSystem::stopSystem() {
    emitter_.stop();
}

Vec2 ParticleSystem::referencePoint() const {
    switch (positionType_) {
    case PositionType::Free:
        return nodeToWorldTransform().apply(Vec2{0, 0});
    case PositionType::Relative:
        return getPosition();
    case PositionType::Grouped:
        break;
    }
    return {};
}

AffineTransform ParticleSystem::referenceToLocal() const {
    AffineTransform m =
        positionType_ == PositionType::Free ? nodeToWorldTransform() : nodeToParentTransform();
    // A difference of two points must not be shifted. With a scale of 2, a move of 10 in reference
    // space is 5 in the node's space.
    m.tx = m.ty = 0; // differences only: the linear part
    return m.inverse();
}

void ParticleSystem::update(float dt) {
    emitter_.update(dt, referencePoint());
    if (autoRemove_ && emitter_.isFinished() && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (empty_ || !texture_ || emitter_.particleCount() == 0) return;
    const Vec2 now = referencePoint();
    const bool follows = positionType_ == PositionType::Grouped;
    const AffineTransform back = referenceToLocal();
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity();

    vertices_.clear();
    indices_.clear();
    for (const Particle& p : emitter_.particles()) {
        // Free and relative particles stay where they were born while the node moves on.
        const Vec2 centre = follows ? p.pos : p.pos + back.apply(p.startRef - now);
        const float half = p.size / 2;
        const float r = degToRad(p.rotation); // clockwise on screen
        const float cs = std::cos(r), sn = std::sin(r);
        // Turns the corner clockwise with y up: at 90 degrees (1, 0) becomes (0, -1).
        auto corner = [&](float x, float y) {
            return nodeToTarget.apply(Vec2{centre.x + x * cs + y * sn, centre.y - x * sn + y * cs});
        };
        const Color4B c{channel(p.color.r, tint.r), channel(p.color.g, tint.g), channel(p.color.b, tint.b),
                        channel(p.color.a, opacity)};
        // Indices count from this quad's first vertex, as all quads share one array: the third
        // quad starts at 8.
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({corner(-half, -half), {0, 1}, c});
        vertices_.push_back({corner(half, -half), {1, 1}, c});
        vertices_.push_back({corner(half, half), {1, 0}, c});
        vertices_.push_back({corner(-half, half), {0, 0}, c});
        for (int i : kQuadIndices)
            indices_.push_back(base + i);
    }
    renderer.drawTriangles(texture_.get(), vertices_, indices_, blend_);
}

} // namespace engine
