#pragma once
// A particle system node: a property list's emitter, simulated every frame and drawn as one batch of
// textured quads. A list that cannot be read gives an empty system (logged) that draws nothing.

#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class ParticleSystem : public Node {
public:
    // The list is found through TextureCache::current()'s search folders (or as a path when there
    // is no cache); so is its picture, looked for beside the list first.
    static RefPtr<ParticleSystem> create(const std::string& plistFile);
    static RefPtr<ParticleSystem> createWithConfig(const ParticleConfig& config, RefPtr<Texture> texture);

    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config, RefPtr<Texture> texture);

    // Restart emission from the beginning (live particles go).
    void resetSystem();
    // Stop emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return emitter_.isActive(); }
    // True when the list could not be read: nothing is emitted or drawn.
    bool isEmpty() const { return empty_; }
    size_t getParticleCount() const { return emitter_.particleCount(); }
    // Removes the node from its parent once emission has stopped and the last particle is gone.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setTexture(RefPtr<Texture> texture) { texture_ = std::move(texture); }
    Texture* getTexture() const { return texture_.get(); }
    const ParticleEmitter& emitter() const { return emitter_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;

private:
    void setUp(const ParticleConfig& config, RefPtr<Texture> texture);
    Vec2 referencePoint() const;
    // Maps a reference-space difference back into this node's space.
    AffineTransform referenceToLocal() const;
    void becomeEmpty(const std::string& why);

    ParticleEmitter emitter_;
    RefPtr<Texture> texture_;
    BlendFunc blend_ = BlendFunc::normal();
    PositionType positionType_ = PositionType::Free;
    bool autoRemove_ = false;
    bool empty_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

// The class name the game's classic code uses.
using ParticleSystemQuad = ParticleSystem;

} // namespace engine
