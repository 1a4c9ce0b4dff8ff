/*
 * Puts a skeleton into the scene as a node. Each update() advances the animation state and poses
 * the skeleton, and draw() walks the slots in order and turns their attachments into batched
 * quads. Track and skin changes pose at once, so a draw before the next update already shows them.
 * A node made without data keeps skeleton_ unset, and posing and drawing then return early.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/RegionGeometry.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {

// Picks the source factor by how the page stores colour: premultiplied pixels already carry their
// alpha and use ONE, others are multiplied by SRC_ALPHA while blending. Multiply and Screen use
// the same factors for both kinds.
BlendFunc blendFor(SlotBlend blend, bool premultiplied) {
    switch (blend) {
    case SlotBlend::Additive:
        return {premultiplied ? gl::ONE : gl::SRC_ALPHA, gl::ONE};
    case SlotBlend::Multiply:
        return {gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA};
    case SlotBlend::Screen:
        return {gl::ONE, gl::ONE_MINUS_SRC_COLOR};
    case SlotBlend::Normal:
        break;
    }
    return {premultiplied ? gl::ONE : gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA};
}

uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

} // namespace

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithFile(const std::string& jsonFile,
                                                            const std::string& atlasFile, float scale) {
    auto data = SkeletonDataCache::current().load(jsonFile, atlasFile);
    if (!data) log("skeleton \"%s\" / \"%s\": empty skeleton node", jsonFile.c_str(), atlasFile.c_str());
    return createWithData(std::move(data), scale);
}

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data,
                                                            float scale) {
    RefPtr<SkeletonAnimation> node(new SkeletonAnimation());
    // Null comes back only when initialisation fails. Missing data still gives a node.
    if (!node->initWithData(std::move(data), scale)) return nullptr;
    return node;
}

bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data, float scale) {
    if (!Node::init()) return false;
    // The state is replaced before the listener is set, as a listener set on the old state would
    // go with it.
    state_ = AnimationState(data);
    // The callbacks are looked up when an event arrives, so one set after this point still takes
    // effect. Event types other than Start and Complete go to end_.
    state_.setListener([this](const AnimationEvent& e) {
        const Listener& l = e.type == AnimationEventType::Start      ? start_
                            : e.type == AnimationEventType::Complete ? complete_
                                                                     : end_;
        if (!l) return;
        Listener copy = l; // the listener may replace itself
        copy(e);
    });
    if (data) {
        skeleton_.emplace(data);
        skeleton_->setScale(scale, scale);
        // One unset entry per atlas page. pageTexture() indexes this vector with the region's page
        // number.
        pages_.assign(data->atlas->pages.size(), std::nullopt);
        // Gives the node valid world transforms before its first update().
        pose();
    }
    scheduleUpdate();
    return true;
}

std::shared_ptr<const SkeletonData> SkeletonAnimation::getData() const {
    return skeleton_ ? skeleton_->sharedData() : nullptr;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (!state_.setAnimation(track, name, loop)) return false;
    pose();
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!state_.addAnimation(track, name, loop, delay)) return false;
    pose();
    return true;
}

void SkeletonAnimation::clearTrack(int track) {
    state_.clearTrack(track);
    pose();
}

void SkeletonAnimation::clearTracks() {
    state_.clearTracks();
    pose();
}

// An empty node takes the same path as an unknown skin: logged, and false.
bool SkeletonAnimation::setSkin(const std::string& name) {
    if (!skeleton_ || !skeleton_->setSkin(name)) {
        log("skeleton skin \"%s\" not found", name.c_str());
        return false;
    }
    // Changing the skin put the slots back to their setup state, so the running animations are
    // applied again on top.
    pose();
    return true;
}

// Leaves the tracks alone and does not apply them, so the setup pose lasts only until the next
// pose(), which update() calls every time.
void SkeletonAnimation::setToSetupPose() {
    if (!skeleton_) return;
    skeleton_->setToSetupPose();
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::pose() {
    if (!skeleton_) return;
    state_.apply(*skeleton_);
    // Comes after the state is applied, because draw() reads the bones' world transforms and not
    // their local values.
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::update(float dt) {
    state_.update(dt);
    pose();
}

// The outer optional tells "not looked up yet" from "looked up, no texture". A null result is kept
// as well, also when no texture cache is current, so a missing page is not searched for on every
// frame.
Texture* SkeletonAnimation::pageTexture(int page) {
    auto& slot = pages_[static_cast<size_t>(page)];
    if (!slot) {
        TextureCache* cache = TextureCache::current();
        const Atlas& atlas = *skeleton_->data().atlas;
        const std::string& name = atlas.pages[static_cast<size_t>(page)].name;
        const std::filesystem::path beside = std::filesystem::path(atlas.directory) / name;
        std::error_code ec;
        // The picture next to the atlas file wins. Otherwise the bare page name goes to the
        // texture cache. With the error code overload, a file system error counts as "not there"
        // instead of throwing.
        const bool besideExists = !atlas.directory.empty() && std::filesystem::is_regular_file(beside, ec);
        slot = cache ? cache->addImage(besideExists ? beside.string() : name) : nullptr;
    }
    return slot->get();
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
    if (!skeleton_) return;
    const Atlas& atlas = *skeleton_->data().atlas;
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Texture* batchTexture = nullptr;
    BlendFunc batchBlend;
    vertices_.clear();
    indices_.clear();
    // Sends the collected quads as one draw call and empties the buffers, which are members so
    // that their memory is reused between frames.
    auto flush = [&] {
        if (!indices_.empty()) renderer.drawTriangles(batchTexture, vertices_, indices_, batchBlend);
        vertices_.clear();
        indices_.clear();
    };
    for (const Slot& slot : skeleton_->slots()) {
        const RegionAttachment* a = slot.attachment;
        if (!a) continue;
        const AtlasRegion& region = atlas.regions[static_cast<size_t>(a->region)];
        const AtlasPage& page = atlas.pages[static_cast<size_t>(region.page)];
        Texture* texture = pageTexture(region.page);
        if (!texture) continue; // a missing page picture draws nothing
        const BlendFunc blend = blendFor(slot.data->blend, page.premultipliedAlpha);
        // Neighbouring slots with the same texture and blend share a draw call. Slots are not
        // sorted to get larger batches, since their order decides what covers what. The first
        // visible slot also lands here, and its flush has nothing to send.
        if (texture != batchTexture || !(blend == batchBlend)) {
            flush();
            batchTexture = texture;
            batchBlend = blend;
        }
        const Color4F& k = skeleton_->color;
        // The tint runs from 0 to 255 and the other factors from 0 to 1: 0.5 with a tint of 128
        // gives about 0.251, stored as 64.
        float r = k.r * slot.color.r * a->color.r * tint.r / 255.0f;
        float g = k.g * slot.color.g * a->color.g * tint.g / 255.0f;
        float b = k.b * slot.color.b * a->color.b * tint.b / 255.0f;
        const float alpha = k.a * slot.color.a * a->color.a * opacity;
        // Premultiplied pages blend with ONE, so the vertex colour must carry the alpha itself or
        // fading would not darken the added colour.
        if (page.premultipliedAlpha) r *= alpha, g *= alpha, b *= alpha;
        const Color4B color{byte(r), byte(g), byte(b), byte(alpha)};

        const Bone& bone = skeleton_->bones()[static_cast<size_t>(slot.data->bone)];
        const QuadCorners world = regionAttachmentCorners(*a, region, bone.world);
        const QuadCorners pixels = regionPageCorners(region);
        // The atlas's own page size comes first, as region pixels are measured in it. On a page
        // declared 1024 wide, pixel 256 maps to 0.25 even if the loaded picture is 512 wide.
        const float pw =
            page.width > 0 ? static_cast<float>(page.width) : static_cast<float>(texture->width());
        const float ph =
            page.height > 0 ? static_cast<float>(page.height) : static_cast<float>(texture->height());
        // Indices count from the start of the batch: the second quad's corners begin at 4. World
        // and page corners are paired by position, so both helpers must list them in the same
        // order.
        const int base = static_cast<int>(vertices_.size());
        for (size_t i = 0; i < 4; ++i)
            vertices_.push_back({nodeToTarget.apply(world[i]), {pixels[i].x / pw, pixels[i].y / ph}, color});
        for (int i : kQuadIndices)
            indices_.push_back(base + i);
    }
    // The loop flushes only on a change of texture or blend, so the last batch is still waiting
    // here.
    flush();
}

} // namespace engine
