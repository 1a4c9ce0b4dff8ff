/*
 * Gathers triangles on the CPU into one open batch and sends it to OpenGL ES as a single indexed
 * draw. drawTriangles() checks the texture and blend, may have the quad cut into pieces, and
 * passes the result to append(), which joins the open batch or calls flush() first. Whatever
 * changes what queued triangles would land on or sample (clear, a new target, an upload, a
 * read-back) must flush before it acts. Copies of the last bound texture, blend and blend switch
 * let flush() skip GL calls, so code that binds elsewhere has to update them. A Device shared with
 * the textures records which are alive and whether their GL names may still be deleted.
 */
#include "engine/render/gles/GlesRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/AlphaTiles.h"
#include "engine/render/gles/GlesBlend.h"
#include "engine/render/gles/GlesProgram.h"
#include "engine/render/gles/GlesQuadCut.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace engine {

class GlesNativeTexture;

// What the renderer and its textures share: textures outlive the renderer when a node still holds
// one, and must then neither touch GL nor the renderer.
struct GlesRenderer::Device {
    // Raw pointers, so a texture must be in here exactly as long as it exists: its constructor
    // inserts it and its destructor erases it. The renderer walks this set to delete, forget or
    // remake names it has no other way to reach.
    std::unordered_set<GlesNativeTexture*> textures; // live ones, each registered by itself
    bool contextLive = true; // false once the renderer is gone: names are no longer deleted
    GlesProgram program;
    GLuint white = 0; // 1 × 1 opaque white: untextured triangles
    GLuint vertexBuffer = 0, indexBuffer = 0;
};

namespace {

// flush() hands GL this layout as it lies in memory: two floats at 0, two floats at 8, four colour
// bytes at 16, stride 20. Padding or a reordered field would feed the shader wrong data without
// any GL error, so the build stops instead.
static_assert(sizeof(Vertex) == 20 && offsetof(Vertex, pos) == 0 && offsetof(Vertex, uv) == 8 &&
              offsetof(Vertex, color) == 16);

// With 65535 vertices the highest index is 65534, which still fits uint16_t; append() flushes
// before a batch would grow past this.
constexpr size_t kMaxBatchVertices = 65535; // 16-bit indices
// Bilinear sampling reads one texel beyond the one a pixel falls on.
constexpr int kFilterMargin = 1;

// Straight RGBA, clamped, no mipmaps: what ES 2.0 takes for pictures of any size. Linear filtering
// as a phone shows scaled pictures; the software backend samples the nearest texel.
void setTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Drains GL's error flags; the first one, or GL_NO_ERROR.
GLenum takeError() {
    // GL may hold several flags at once and glGetError clears one per call, so the loop reads on
    // after the first. A flag left behind would be blamed on the next, unrelated check.
    GLenum first = GL_NO_ERROR;
    // Bounded: a lost WebGL context can keep reporting.
    for (int i = 0; i < 32; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = e;
    }
    return first;
}

} // namespace

// The GL side of one Texture, either an uploaded picture or a render target with its framebuffer.
// It owns its names, but gives them up through forget() when the context goes; a name of 0 means
// there is nothing to draw or delete.
class GlesNativeTexture final : public NativeTexture {
public:
    GlesNativeTexture(std::shared_ptr<GlesRenderer::Device> device, GLuint texture, GLuint framebuffer,
                      int width, int height, bool target, AlphaTiles tiles = {})
        : device_(std::move(device)), texture_(texture), framebuffer_(framebuffer), width_(width),
          height_(height), target_(target), tiles_(std::move(tiles)) {
        device_->textures.insert(this);
    }
    ~GlesNativeTexture() override {
        // Unregisters even when the context is gone, since the set would otherwise keep a dangling
        // pointer. Only the GL deletions depend on contextLive, and names already forgotten are 0
        // and skipped.
        device_->textures.erase(this);
        if (!device_->contextLive) return;
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (texture_) glDeleteTextures(1, &texture_);
    }
    void* handle() const override { return reinterpret_cast<void*>(static_cast<uintptr_t>(texture_)); }
    // The Device address serves as the identity tag that ownNative() compares, so a texture made
    // by another renderer, even another GlesRenderer, is not taken for ours.
    const void* owner() const override { return device_.get(); }

    GLuint texture() const { return texture_; }
    GLuint framebuffer() const { return framebuffer_; }
    bool isTarget() const { return target_; }
    // Every texel has alpha 255 (never true of a render target, whose pixels change).
    bool opaque() const { return tiles_.opaque(); }
    // Its clear, solid and mixed parts as a filtered sample sees them; empty for a render target.
    const AlphaTiles& tiles() const { return tiles_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The context that made the names is gone.
    void forget() { texture_ = framebuffer_ = 0; }
    // Gives a render target its new names after a context loss, while the object, its size and the
    // nodes holding it stay the same. Old names are not deleted here, so they must have been
    // forgotten before.
    void adopt(GLuint texture, GLuint framebuffer) {
        texture_ = texture;
        framebuffer_ = framebuffer;
    }

private:
    std::shared_ptr<GlesRenderer::Device> device_; // first: outlives the names
    GLuint texture_, framebuffer_;
    int width_, height_;
    bool target_;
    AlphaTiles tiles_;
};

// Carries the alpha tiles from uploadPreparation()'s function to uploadPrepared(), so that the
// scan of the pixels need not happen on the GL thread.
struct GlesUploadReady final : UploadReady {
    AlphaTiles tiles;
};

namespace {

// The normal pairs over a source of alpha 1 give the source itself, colour and alpha alike: such
// draws need no blending, which saves a GPU (and llvmpipe most) reading every pixel underneath.
bool needsNoBlending(bool opaqueTexture, std::span<const Vertex> vertices, BlendFunc blend) {
    if (!opaqueTexture || blend.dst != gl::ONE_MINUS_SRC_ALPHA ||
        (blend.src != gl::SRC_ALPHA && blend.src != gl::ONE))
        return false;
    // A single corner below 255 makes the interpolated alpha drop across the triangle, so every
    // vertex has to pass. With source alpha 1, a source of 200 over 90 gives 200 × 1 + 90 × 0 =
    // 200, the same as a plain write.
    return std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a == 255; });
}

// Clear texels leave the target as it was under these pairs (colour and alpha, GlesBlend.h), so the
// parts of a picture made only of them need not be drawn.
bool clearChangesNothing(BlendFunc blend) {
    // With source alpha 0 the target's 90 stays 0 + 90 × 1 under both pairs. ONE as the source
    // factor is left out because texels are straight: a clear texel may still hold colour, and red
    // 40 at alpha 0 would add 40 to the target.
    return blend.src == gl::SRC_ALPHA && (blend.dst == gl::ONE_MINUS_SRC_ALPHA || blend.dst == gl::ONE);
}

// Null for no texture, for one without a native part and for one of another device. The owner
// check has to come before the cast, which does no checking of its own.
const GlesNativeTexture* ownNative(const Texture* texture, const GlesRenderer::Device* device) {
    if (!texture) return nullptr;
    const NativeTexture* any = texture->native();
    if (!any || any->owner() != device) return nullptr;
    return static_cast<const GlesNativeTexture*>(any); // this device makes only these
}

// A texture with a framebuffer drawing into it; false (nothing left behind) when the driver refuses.
bool makeTargetNames(int width, int height, GLuint& texture, GLuint& framebuffer) {
    // On success the new texture and framebuffer are left bound. Callers therefore have to call
    // bindTarget() and reset boundTexture_, or the next draws would go into the new target and the
    // texture cache would be wrong.
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Both checks are needed: glTexImage2D can fail, for instance for lack of memory, and report
    // it only as an error flag, while an unsupported attachment shows up in the framebuffer
    // status.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    const GLenum error = takeError();
    if (status == GL_FRAMEBUFFER_COMPLETE && error == GL_NO_ERROR) {
        // Storage allocated from a null pointer has undefined contents, so the target is cleared
        // to transparent before anyone can sample it.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }
    log("GlesRenderer: cannot make a %dx%d render target (framebuffer status 0x%04x, error 0x%04x)", width,
        height, status, error);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    texture = framebuffer = 0;
    return false;
}

} // namespace

GlesRenderer::GlesRenderer(std::shared_ptr<Device> device) : device_(std::move(device)) {}

// Textures may outlive the renderer, so their names are deleted here, while the context is
// current, and each texture is told to forget them. They stay registered and erase themselves
// later; contextLive, now false, keeps their destructors away from GL.
GlesRenderer::~GlesRenderer() {
    if (usable_) {
        flush();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        for (GlesNativeTexture* t : device_->textures) {
            GLuint texture = t->texture(), framebuffer = t->framebuffer();
            if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
            if (texture) glDeleteTextures(1, &texture);
            t->forget();
        }
        glDeleteTextures(1, &device_->white);
        glDeleteBuffers(1, &device_->vertexBuffer);
        glDeleteBuffers(1, &device_->indexBuffer);
        glDeleteProgram(device_->program.program);
    }
    device_->contextLive = false;
}

std::unique_ptr<GlesRenderer> GlesRenderer::create(int width, int height) {
    return createWithShaders(width, height, kGlesSpriteShaders);
}

std::unique_ptr<GlesRenderer> GlesRenderer::createWithShaders(int width, int height,
                                                              const GlesShaderSources& shaders) {
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer(std::make_shared<Device>()));
    if (!renderer->startContext(width, height, shaders)) {
        renderer->device_->contextLive = false; // nothing of it to delete
        return nullptr;
    }
    return renderer;
}

// Builds the GL objects the renderer itself needs and sets the state it relies on afterwards, for
// a first start and for a restored context alike. usable_ turns true only at the end, so after any
// early return the drawing methods do nothing.
bool GlesRenderer::startContext(int width, int height, const GlesShaderSources& shaders) {
    usable_ = false;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        log("GlesRenderer: cannot start: no GL context is current on this thread");
        return false;
    }
    // The prefix is ten characters long, so version[10] is the first digit of the version: "OpenGL
    // ES 3.0" passes with '3'. ES 1 strings such as "OpenGL ES-CM 1.1" already differ at the tenth
    // character, and desktop GL strings lack the prefix.
    if (std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '2') {
        log("GlesRenderer: cannot start: the current context is \"%s\", not OpenGL ES 2 or later", version);
        return false;
    }
    if (width <= 0 || height <= 0) {
        log("GlesRenderer: cannot start: output of %dx%d pixels", width, height);
        return false;
    }
    takeError(); // whatever the host left behind is not ours
    Device& d = *device_;
    std::string error;
    if (!buildGlesProgram(shaders, d.program, error)) {
        log("GlesRenderer: cannot start: %s", error.c_str());
        return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGenTextures(1, &d.white);
    glBindTexture(GL_TEXTURE_2D, d.white);
    setTextureParameters();
    // Lets untextured triangles use the same shader and batching as pictures: sampling white
    // leaves the vertex colour as it is.
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glGenBuffers(1, &d.vertexBuffer);
    glGenBuffers(1, &d.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, d.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.indexBuffer);

    glUseProgram(d.program.program);
    glUniform1i(d.program.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnableVertexAttribArray(static_cast<GLuint>(d.program.position));
    glEnableVertexAttribArray(static_cast<GLuint>(d.program.texCoord));
    glEnableVertexAttribArray(static_cast<GLuint>(d.program.color));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER); // so that pixels are exact on every driver
    glEnable(GL_BLEND);
    blendingOff_ = false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (GLenum e = takeError(); e != GL_NO_ERROR) {
        log("GlesRenderer: cannot start: GL error 0x%04x while setting up", e);
        return false;
    }
    width_ = width;
    height_ = height;
    // The cached state must agree with the GL state just set: the white texture is bound and
    // blending is on. The blend pair is set to values that are no GL factors, so the first blended
    // or unblended flush sends its real pair.
    boundTexture_ = d.white;
    boundBlend_ = {0xffff, 0xffff};
    target_ = nullptr;
    usable_ = true;
    bindTarget();
    return true;
}

void GlesRenderer::setOutputSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    // While a render target is bound, the viewport belongs to that target, so only the size is
    // stored; setTarget(nullptr) applies it later through bindTarget(). Otherwise the queued
    // triangles go out first, under the old viewport and scale.
    if (usable_ && !target_) {
        flush();
        bindTarget();
    }
}

void GlesRenderer::abandonContext() {
    Device& d = *device_;
    // Every name belonged to the lost context: dropped, never deleted (they could name new objects).
    for (GlesNativeTexture* t : d.textures)
        t->forget();
    d.program = {};
    d.white = d.vertexBuffer = d.indexBuffer = 0;
    // The queued triangles refer to a texture name of the lost context, so they are dropped rather
    // than flushed.
    vertices_.clear();
    indices_.clear();
    hasBatch_ = false;
    usable_ = false;
}

bool GlesRenderer::restoreContext(int width, int height) {
    const auto start = std::chrono::steady_clock::now();
    Device& d = *device_;
    // Has to come before startContext(): the new context may hand out the same numbers again, and
    // a texture still holding an old one would then draw or delete a stranger's object.
    abandonContext();
    if (!startContext(width, height, kGlesSpriteShaders)) return false;
    int targets = 0;
    for (GlesNativeTexture* t : d.textures) {
        // Pictures are passed over because their pixels are not kept here. Their name stays 0,
        // which drawTriangles() skips, until an upload gives them a new native texture.
        if (!t->isTarget()) continue;
        GLuint texture = 0, framebuffer = 0;
        // A target that cannot be made again keeps its 0 names: setTarget() then refuses it and
        // draws that sample it are skipped, while the other targets are still restored.
        if (makeTargetNames(t->width(), t->height(), texture, framebuffer)) {
            t->adopt(texture, framebuffer);
            ++targets;
        }
    }
    // makeTargetNames() bound textures behind the cache's back. No batch has texture 0, so this
    // value makes the next flush bind its own.
    boundTexture_ = 0;
    bindTarget();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    log("GlesRenderer: context restored in %.1f ms (%d render targets made again)", ms, targets);
    return true;
}

size_t GlesRenderer::liveTextures() const {
    return static_cast<size_t>(std::count_if(device_->textures.begin(), device_->textures.end(),
                                             [](const GlesNativeTexture* t) { return !t->isTarget(); }));
}

size_t GlesRenderer::liveTargets() const {
    return device_->textures.size() - liveTextures();
}

Size GlesRenderer::outputSize() const {
    if (target_) return target_->size();
    return {static_cast<float>(width_), static_cast<float>(height_)};
}

// Points GL at the current target and sets viewport and scale to match. The batch must have been
// flushed by then, since its vertices are in target pixels and get their scale only when drawn.
void GlesRenderer::bindTarget() {
    const GlesNativeTexture* native = ownNative(target_.get(), device_.get());
    const Size size = outputSize();
    glBindFramebuffer(GL_FRAMEBUFFER, native ? native->framebuffer() : 0);
    glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
    // Target pixels have y down. The window's rows are stored bottom first, so y is turned over; a
    // render target's texture keeps row 0 at y = 0, as uploaded pictures keep their top row.
    const float sx = 2.0f / size.width, sy = 2.0f / size.height;
    if (native)
        glUniform4f(device_->program.toClip, sx, sy, -1.0f, -1.0f);
    else
        glUniform4f(device_->program.toClip, sx, -sy, -1.0f, 1.0f);
}

void GlesRenderer::beginFrame(Color4B color) {
    frame_ = {};
    frameTextures_.clear();
    lastDrawKey_ = nullptr;
    clear(color);
}

void GlesRenderer::clear(Color4B c) {
    if (!usable_) return;
    // glClear acts at once, so triangles still queued would otherwise be drawn on top of the clear
    // they came before.
    flush();
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlesRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices, BlendFunc blend) {
    if (!usable_ || vertices.empty() || indices.size() < 3) return;
    const GlesNativeTexture* native = nullptr;
    if (texture) {
        native = ownNative(texture, device_.get());
        if (!native || native->texture() == 0) return; // another backend's, or lost with a context
        // Sampling a texture while it is attached to the bound framebuffer is a feedback loop with
        // undefined results in GL.
        if (texture == target_.get()) return;          // never sample the picture being drawn
    }
    if (!isGlBlendFactor(blend.src) || !isGlBlendFactor(blend.dst)) blend = BlendFunc::normal();
    const bool opaqueTexture = !native || native->opaque(); // no texture: the white texel
    // Cutting is tried only where it can pay and cannot show: the picture has some texel that is
    // not opaque, and the blend leaves the target alone under clear ones. Any other draw goes
    // whole to append().
    if (native && !opaqueTexture && clearChangesNothing(blend) &&
        cutQuadByTiles(vertices, indices, native->width(), native->height(), native->tiles(), tilePieces_,
                       quadPieces_)) {
        drawPieces(*native, blend);
        return;
    }
    append(native, vertices, indices, blend, needsNoBlending(opaqueTexture, vertices, blend));
}

void GlesRenderer::drawPieces(const GlesNativeTexture& native, BlendFunc blend) {
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    // The pieces do not overlap, so they may go in any order: those that the open batch can take
    // first, then the others, for at most one switch of blending; else the blended ones last, as the
    // next picture most likely is.
    const bool continues = hasBatch_ && batchGlTexture_ == native.texture() && batchBlend_ == blend;
    for (int pass = 0; pass < 2; ++pass)
        for (const QuadPiece& piece : quadPieces_) {
            // Decided for each piece by its own solid flag, not by the whole picture's. A solid
            // piece still needs blending when its corners are tinted below alpha 255 or the pair
            // is additive.
            const bool unblended = needsNoBlending(piece.solid, piece.corners, blend);
            const bool first = continues ? unblended == batchUnblended_ : unblended;
            if (first == (pass == 0)) append(&native, piece.corners, kQuad, blend, unblended);
        }
}

void GlesRenderer::append(const GlesNativeTexture* native, std::span<const Vertex> vertices,
                          std::span<const int> indices, BlendFunc blend, bool unblended) {
    const GLuint glTexture = native ? native->texture() : device_->white;
    // The statistics go by object rather than GL name; the Device address stands for "untextured",
    // as no texture can share it.
    const void* key = native ? static_cast<const void*>(native) : device_.get();
    if (hasBatch_ &&
        (glTexture != batchGlTexture_ || !(blend == batchBlend_) || unblended != batchUnblended_))
        flush();

    // Blending switched off or on is a change of blend too.
    if (key != lastDrawKey_ || !(blend == lastDrawBlend_) || unblended != lastDrawUnblended_) {
        ++frame_.stateChanges;
        lastDrawKey_ = key;
        lastDrawBlend_ = blend;
        lastDrawUnblended_ = unblended;
    }
    if (std::find(frameTextures_.begin(), frameTextures_.end(), key) == frameTextures_.end())
        frameTextures_.push_back(key);

    // Drops an incomplete last triangle: 8 indices give 6, so two triangles.
    const size_t count = indices.size() / 3 * 3;
    const bool shareVertices = vertices.size() <= kMaxBatchVertices;
    // Makes room before base is taken. After this flush the vertices fit for certain, as
    // shareVertices already limits them to one batch.
    if (shareVertices && vertices_.size() + vertices.size() > kMaxBatchVertices) flush();
    batchGlTexture_ = glTexture;
    batchBlend_ = blend;
    batchUnblended_ = unblended;
    hasBatch_ = true;
    // Indices count from the start of the caller's vertices and are shifted to where those land in
    // the batch: with 4 vertices already queued, index 2 becomes 6.
    const size_t base = vertices_.size();
    if (shareVertices) vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (size_t t = 0; t < count; t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        const auto n = static_cast<int>(vertices.size());
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue; // a bad triangle draws nothing
        if (shareVertices) {
            indices_.push_back(static_cast<uint16_t>(base + static_cast<size_t>(a)));
            indices_.push_back(static_cast<uint16_t>(base + static_cast<size_t>(b)));
            indices_.push_back(static_cast<uint16_t>(base + static_cast<size_t>(c)));
        } else {
            // Too many vertices for 16-bit indices: each triangle brings its own three.
            if (vertices_.size() + 3 > kMaxBatchVertices) {
                // An empty batch takes 21845 such triangles (65535 / 3) before it must go out.
                // flush() closes the batch, so it is opened again for the same texture and blend;
                // batchUnblended_ is not touched by flush() and still holds.
                flush();
                batchGlTexture_ = glTexture;
                batchBlend_ = blend;
                hasBatch_ = true;
            }
            for (int i : {a, b, c}) {
                indices_.push_back(static_cast<uint16_t>(vertices_.size()));
                vertices_.push_back(vertices[static_cast<size_t>(i)]);
            }
        }
        ++frame_.triangles;
    }
}

void GlesRenderer::flush() {
    if (!hasBatch_) return;
    hasBatch_ = false;
    // Happens when every triangle of the batch had an index out of range. The vertices are dropped
    // all the same, so that the next batch counts from 0 again.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    const GlesProgram& p = device_->program;
    glBindBuffer(GL_ARRAY_BUFFER, device_->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, device_->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // An attribute pointer refers to the buffer bound to GL_ARRAY_BUFFER at the time of the call,
    // so these follow the binding above. The colour is normalised: byte 255 reaches the shader as
    // 1.0.
    glVertexAttribPointer(static_cast<GLuint>(p.position), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, pos)));
    glVertexAttribPointer(static_cast<GLuint>(p.texCoord), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glVertexAttribPointer(static_cast<GLuint>(p.color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    if (batchGlTexture_ != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, batchGlTexture_);
        boundTexture_ = batchGlTexture_;
    }
    if (batchUnblended_ != blendingOff_) {
        if (batchUnblended_)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        blendingOff_ = batchUnblended_;
    }
    // Compared by the caller's BlendFunc, which is translated into separate colour and alpha
    // factors only when it changes. The pair is kept up to date even while blending is off, so
    // switching it on again needs nothing more.
    if (!(batchBlend_ == boundBlend_)) {
        const GlesBlendFactors f = glesBlendFactors(batchBlend_);
        glBlendFuncSeparate(f.srcRgb, f.dstRgb, f.srcAlpha, f.dstAlpha);
        boundBlend_ = batchBlend_;
    }
    // With an index buffer bound, the last argument is a byte offset into it, so nullptr means
    // from its start.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++frame_.drawCalls;
    vertices_.clear();
    indices_.clear();
}

void GlesRenderer::endFrame() {
    if (!usable_) return;
    flush();
    checkErrors("at the end of a frame");
    // The counts are copied only after the last flush, so its draw call is included, and stats()
    // keeps showing this finished frame while the next one is counted.
    frame_.textures = static_cast<int>(frameTextures_.size());
    lastFrame_ = frame_;
}

void GlesRenderer::checkErrors(const char* where) {
    const GLenum e = takeError();
    if (e == GL_NO_ERROR) return;
    ++glErrors_;
    log("GlesRenderer: GL error 0x%04x %s", e, where);
#ifdef VELMORA_GL_ERRORS_FATAL
    // Debug builds: a GL error is a bug of ours, and must fail the run that shows it.
    std::abort();
#endif
}

UploadPreparation GlesRenderer::uploadPreparation() const {
    // Captures nothing and makes no GL call, so it can run on a thread that has no context and
    // even after the renderer is gone.
    return [](Image& image) -> std::unique_ptr<UploadReady> {
        auto ready = std::make_unique<GlesUploadReady>();
        ready->tiles = AlphaTiles(image, kFilterMargin);
        return ready;
    };
}

bool GlesRenderer::upload(Texture& texture, const Image& image) {
    return uploadPrepared(texture, image, nullptr);
}

bool GlesRenderer::uploadPrepared(Texture& texture, const Image& image, std::unique_ptr<UploadReady> any) {
    if (!usable_ || image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return false;
    if (image.width > maxTextureSize_ || image.height > maxTextureSize_) {
        log("GlesRenderer: picture \"%s\" of %dx%d is larger than the %d px textures this GPU takes; left "
            "empty",
            texture.name().c_str(), image.width, image.height, maxTextureSize_);
        return false;
    }
    // Null when nothing was prepared or when the object is of another type; the tiles are then
    // worked out here, with the same margin, so both ways give the same cuts.
    auto* ready = dynamic_cast<GlesUploadReady*>(any.get());
    AlphaTiles tiles = ready ? std::move(ready->tiles) : AlphaTiles(image, kFilterMargin);
    flush(); // the batch may hold the picture being replaced
    // Reports and clears earlier errors first, so that the check after glTexImage2D concerns this
    // picture alone.
    checkErrors("before an upload");
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture_ = name;
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    if (GLenum e = takeError(); e != GL_NO_ERROR) {
        log("GlesRenderer: cannot upload picture \"%s\" of %dx%d (GL error 0x%04x)", texture.name().c_str(),
            image.width, image.height, e);
        glDeleteTextures(1, &name);
        return false;
    }
    // Comes last, so a refused or failed upload leaves the texture with whatever native part it
    // had before.
    texture.setNative(image.width, image.height,
                      std::make_unique<GlesNativeTexture>(device_, name, 0, image.width, image.height, false,
                                                          std::move(tiles)));
    return true;
}

bool GlesRenderer::makeTarget(Texture& texture, int width, int height) {
    if (!usable_ || width <= 0 || height <= 0) return false;
    if (width > maxTextureSize_ || height > maxTextureSize_) {
        log("GlesRenderer: a %dx%d render target is larger than the %d px textures this GPU takes", width,
            height, maxTextureSize_);
        return false;
    }
    flush();
    checkErrors("before making a render target");
    GLuint name = 0, framebuffer = 0;
    const bool made = makeTargetNames(width, height, name, framebuffer);
    // Needed on failure as well: makeTargetNames() has changed both the texture and the
    // framebuffer binding by then.
    boundTexture_ = 0;
    bindTarget(); // back to what was being drawn into
    if (!made) return false;
    texture.setNative(width, height,
                      std::make_unique<GlesNativeTexture>(device_, name, framebuffer, width, height, true));
    return true;
}

bool GlesRenderer::setTarget(Texture* target) {
    if (!usable_) return false;
    if (target) {
        const GlesNativeTexture* native = ownNative(target, device_.get());
        // A target whose names were lost has framebuffer 0, which is the window; accepting it
        // would draw the target's content onto the screen.
        if (!native || !native->isTarget() || native->framebuffer() == 0) return false;
    }
    flush();
    target_ = target;
    // Makes the next draw count as a state change even if it uses the same texture and blend as
    // the last one into the old target.
    lastDrawKey_ = nullptr;
    bindTarget();
    return true;
}

std::optional<Image> GlesRenderer::readPixels() {
    if (!usable_) return std::nullopt;
    // Queued triangles belong in the picture too, so they are drawn before the pixels are read.
    flush();
    const Size s = outputSize();
    Image image(static_cast<int>(s.width), static_cast<int>(s.height));
    if (image.width <= 0 || image.height <= 0) return std::nullopt;
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    if (GLenum e = takeError(); e != GL_NO_ERROR) {
        log("GlesRenderer: cannot read pixels back (GL error 0x%04x)", e);
        return std::nullopt;
    }
    if (!target_) {
        // The window's rows come bottom first.
        const size_t row = static_cast<size_t>(image.width) * 4;
        std::vector<uint8_t> swap(row);
        // Swaps rows from the outside in: at height 5, rows 0 and 4, then 1 and 3, while row 2
        // stays. Going past the middle would swap them back. A render target is left as read,
        // since its row 0 is already the top.
        for (int y = 0; y < image.height / 2; ++y) {
            uint8_t* top = &image.rgba[static_cast<size_t>(y) * row];
            uint8_t* bottom = &image.rgba[static_cast<size_t>(image.height - 1 - y) * row];
            std::memcpy(swap.data(), top, row);
            std::memcpy(top, bottom, row);
            std::memcpy(bottom, swap.data(), row);
        }
    }
    return image;
}

} // namespace engine
