/*
 * Draws a frame with OpenGL: the scene as its cameras see it, then the UI canvases on top. Init
 * builds the programs, shape buffers and font texture and has to succeed before anything is drawn.
 * GatherScene collects the drawable components once, and DrawCamera turns the meshes into one
 * instanced draw per shape. Sprites, particles, images and glyphs become world-space triangles
 * that PushVertex gathers into a batch sharing one texture. FlushUi sends that batch with the
 * projection, scissor and depth state in force at that moment, so the batch has to be flushed
 * before any of these changes.
 */
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <epoxy/gl.h>

#include "platform/base/utf8.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/rendering/light.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/resources.h"
#include "platform/engine/runtime.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/render/built_in_meshes.h"
#include "platform/render/rich_text_layout.h"
#include "platform/render/ui_shaders.h"

namespace pev::render {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

// A mat4 attribute takes four locations, so aModel fills 2 to 5 and aColor comes at 6. Together
// they are the 20 floats per instance that DrawCamera packs and Init describes to GL; the three
// have to change together.
constexpr const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vNormal = normalize(mat3(aModel) * aNormal);
    vColor = aColor;
    gl_Position = uViewProj * aModel * vec4(aPos, 1.0);
})";

// uLightDir is the way the light travels, hence the minus sign. A surface turned away from it
// keeps only the ambient share, for example 0.4 of its colour. uUnlit at 1 gives the plain
// instance colour, which the outline hulls use, and at 0 the lit one.
constexpr const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
    fragColor = vec4(mix(lit, vColor.rgb, uUnlit), vColor.a);
})";

// Positions arrive already in world space (or screen pixels for overlay canvases), so there is no
// model matrix and quads of different objects can share a draw. The mask program uses this stage
// too, with aUv carrying a position instead of a texture coordinate.
constexpr const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// A white texel leaves the vertex colour unchanged, which is how untextured quads go through the
// same program.
constexpr const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; })";

// The tap-to-see mask: vUv carries the point in the rectangle's own units.
constexpr const char* kMaskFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform vec2 uCentre;
uniform float uRadius;
uniform float uFeather;
out vec4 fragColor;
void main() {
    float d = distance(vUv, uCentre);
    float cover = uFeather > 0.0 ? smoothstep(uRadius, uRadius + uFeather, d)
                                 : (d > uRadius || uRadius <= 0.0 ? 1.0 : 0.0);
    fragColor = vec4(vColor.rgb, vColor.a * cover);
})";

// Gives a linked program, or 0 on failure. A stage that does not compile is logged and attached
// all the same; the link then fails, so the callers have only one result to check.
unsigned Compile(const char* vs, const char* fs) {
    auto stage = [](GLenum type, const char* src) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            engine::Debug::LogError(std::string("Shader compile failed: ") + log);
        }
        return s;
    };
    GLuint v = stage(GL_VERTEX_SHADER, vs), f = stage(GL_FRAGMENT_SHADER, fs);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion and goes away with its program, so both
    // stages can be released here whether or not the link worked.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Column-major floats for GL from the engine's row/column matrix.
void ToGl(const Matrix4x4& m, float* out) {
    // The translation in x, m[0][3], lands in out[12], where GL expects it; that is why the
    // uniform uploads pass GL_FALSE for transpose.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out[c * 4 + r] = m.m[r][c];
}

// Expects w * h * 4 tightly packed bytes, the first row being v = 0. The new texture stays bound
// on the active unit, so a caller that needs another one has to bind it afterwards.
unsigned MakeTexture(int w, int h, const std::uint8_t* rgba, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // There are no mipmaps, so the filter has to be one that does not ask for them; with GL's
    // default minifying filter the texture would be incomplete and not sample its pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

constexpr const char* kTintColorProperty = "_TintColor";

// Looks for a colour in two properties in turn. Only four zeros count as unset: opaque black (0,
// 0, 0, 1) is kept as black.
Color ColorOf(const engine::Renderer& r) {
    auto unset = [](Color c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; };
    Color c = r.GetEffectiveColor(engine::Material::kColorProperty);
    // Tinted materials (the holder bar's slots) keep their colour in "_TintColor".
    if (unset(c)) c = r.GetEffectiveColor(kTintColorProperty);
    // A material without a colour draws white, as an untinted material does.
    if (unset(c)) return Color::white();
    return c;
}

// One positive side is enough; a sprite with no border at all is stretched as a single quad even
// when its image is of the sliced type.
bool HasBorder(const engine::Sprite& sp) {
    const engine::Vector4 b = sp.border();
    return b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0;
}

// The largest rectangle of the picture's aspect centred in `r`.
engine::Rect FitAspect(engine::Rect r, float w, float h) {
    // Sizes that would divide by zero or have no aspect give the rectangle back as it is. For a
    // 50x50 picture in a 200x100 rectangle at x = 0, 200 / 100 is above the aspect 1, so the width
    // becomes 100 and x moves to 50.
    if (w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = w / h;
    if (r.width / r.height > aspect) {
        const float nw = r.height * aspect;
        return engine::Rect(r.x + (r.width - nw) * 0.5f, r.y, nw, r.height);
    }
    const float nh = r.width / aspect;
    return engine::Rect(r.x, r.y + (r.height - nh) * 0.5f, r.width, nh);
}

// Lower depth comes first, so a camera of higher depth draws over it. The sort is stable: cameras
// of equal depth keep the order of the incoming list instead of swapping from frame to frame.
void InFrontOfDepth(std::vector<engine::Camera*>& cams) {
    std::stable_sort(cams.begin(), cams.end(),
                     [](engine::Camera* a, engine::Camera* b) { return a->depth() < b->depth(); });
}

}  // namespace

GlRenderer::GlRenderer() = default;

// Needs the GL context to be current still. The measurer is a member of this object, so Text must
// let go of it before it dies; one that somebody else has registered since is left in place.
GlRenderer::~GlRenderer() {
    if (engine::Text::measurer() == &measurer_) engine::Text::SetMeasurer(nullptr);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(uiProgram_);
    glDeleteProgram(maskProgram_);
    glDeleteVertexArrays(BuiltInMeshes::kCount, meshVao_);
    glDeleteBuffers(BuiltInMeshes::kCount, meshVbo_);
    glDeleteBuffers(BuiltInMeshes::kCount, meshIbo_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(static_cast<GLsizei>(fontPages_.size()), fontPages_.data());
    for (auto& [tex, cached] : textures_) glDeleteTextures(1, &cached.id);
    for (auto& [tex, cached] : greyTextures_) glDeleteTextures(1, &cached.id);
}

// Needs a current GL context. The programs are built first, so a shader failure returns before any
// buffer exists. A font that does not load is no failure: the renderer then works without texts.
bool GlRenderer::Init() {
    meshProgram_ = Compile(kMeshVs, kMeshFs);
    uiProgram_ = Compile(kUiVs, kUiFs);
    maskProgram_ = Compile(kUiVs, kMaskFs);
    if (!meshProgram_ || !uiProgram_ || !maskProgram_) {
        engine::Debug::LogError("The renderer's shaders could not be built");
        return false;
    }
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(BuiltInMeshes::kCount, meshVao_);
    glGenBuffers(BuiltInMeshes::kCount, meshVbo_);
    glGenBuffers(BuiltInMeshes::kCount, meshIbo_);
    for (int i = 0; i < BuiltInMeshes::kCount; ++i) {
        const auto triangles = BuiltInMeshes::Build(i);
        // Shared corners are sent once: the rasteriser shades each distinct vertex of an
        // indexed draw once, where a plain triangle list shades every corner again.
        std::vector<MeshVertex> verts;
        // Indices are 16 bits wide, matching GL_UNSIGNED_SHORT in the draw call, so a shape may
        // have at most 65536 distinct vertices.
        std::vector<std::uint16_t> indices;
        indices.reserve(triangles.size());
        for (const MeshVertex& v : triangles) {
            // Vertices are equal only when position and normal match byte for byte. A corner
            // shared by faces with different normals therefore stays several vertices, and flat
            // shading survives the merge. The search is linear per corner, which runs once per
            // shape at start.
            auto same = std::find_if(verts.begin(), verts.end(), [&](const MeshVertex& u) {
                return std::memcmp(&u, &v, sizeof(MeshVertex)) == 0;
            });
            if (same == verts.end()) {
                verts.push_back(v);
                same = verts.end() - 1;
            }
            indices.push_back(static_cast<std::uint16_t>(same - verts.begin()));
        }
        // Despite the name this is the number of indices, which is what glDrawElementsInstanced
        // takes. Two triangles sharing an edge have 4 distinct vertices but count 6 here.
        meshVertexCount_[i] = static_cast<int>(indices.size());
        glBindVertexArray(meshVao_[i]);
        // The element buffer binding is stored in the vertex array, so the array has to be bound
        // first; DrawCamera then binds only the array and gets the indices with it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_[i]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        // The array buffer binding itself is not stored in the vertex array. glVertexAttribPointer
        // records whichever buffer is bound when it is called, so this bind has to come before the
        // position and normal pointers.
        glBindBuffer(GL_ARRAY_BUFFER, meshVbo_[i]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)),
                     verts.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        // From here the pointers record the shared instance buffer. DrawCamera may refill that
        // buffer freely, since the vertex arrays refer to it by name and need no new setup.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Four vec4 columns of the model matrix, then the colour. For k = 4 that is location 6 at
        // byte 64 of an 80-byte instance.
        for (int k = 0; k < 5; ++k) {
            glEnableVertexAttribArray(2 + k);
            glVertexAttribPointer(2 + k, 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float),
                                  reinterpret_cast<void*>(k * 4 * sizeof(float)));
            // Advances once per instance; without it the matrix and colour would change with each
            // vertex of the shape.
            glVertexAttribDivisor(2 + k, 1);
        }
    }
    // One vertex array serves the quads and the mask. A UiVertex is nine floats: position at 0,
    // texture coordinate at 3, colour at 5.
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    // A stand-alone white pixel for particles, null textures and font pages that do not exist. It
    // is made before the font loads, so it is there even when the font is not.
    whiteTexture_ = MakeTexture(1, 1, white, false);
    if (font_.Load(engine::Resources::AssetsDirectory())) {
        // The first page is sent at once because flat-coloured images sample its white texel, even
        // if no text is ever drawn.
        FontPage(0);
        // Automatic sizes from now on agree with the shaped lines drawn here.
        engine::Text::SetMeasurer(&measurer_);
    }
    // Reads GL's recorded error flag, so a failed buffer or texture call above makes Init fail; an
    // error recorded before Init and not yet read counts as well.
    return glGetError() == GL_NO_ERROR;
}

// Creates textures in page order until the asked one exists. With one texture made and four pages
// in the atlas, asking for page 3 creates 1, 2 and 3, so a position in fontPages_ is the atlas
// page number. A page the atlas does not have gives the white texture.
unsigned GlRenderer::FontPage(int page) {
    while (static_cast<int>(fontPages_.size()) <= page &&
           fontPages_.size() < font_.pages().size()) {
        const int p = static_cast<int>(fontPages_.size());
        fontPages_.push_back(MakeTexture(FontAtlas::kAtlasSide, FontAtlas::kAtlasSide,
                                         font_.pages()[p].rgba.data(), true));
        // The whole page has just been sent, so its pending rows must not be sent again by
        // UploadFontPages.
        font_.ClearDirty(p);
    }
    return page < static_cast<int>(fontPages_.size()) ? fontPages_[page] : whiteTexture_;
}

void GlRenderer::UploadFontPages() {
    // Glyphs laid out since the last draw are sent before anything samples them.
    for (std::size_t p = 0; p < font_.pages().size(); ++p) {
        // A page without a texture is created whole, which already includes its changed rows.
        if (p >= fontPages_.size()) {
            FontPage(static_cast<int>(p));
            continue;
        }
        const FontAtlas::Page& page = font_.pages()[p];
        // The changed rows are a half-open range, so equal ends mean nothing to send.
        if (page.dirtyBegin == page.dirtyEnd) continue;
        glBindTexture(GL_TEXTURE_2D, fontPages_[p]);
        // Sends full-width rows only, as they lie together in memory. For rows 10 to 30 that is 20
        // rows, starting 10 * kAtlasSide * 4 bytes into the page.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyBegin, FontAtlas::kAtlasSide,
                        page.dirtyEnd - page.dirtyBegin, GL_RGBA, GL_UNSIGNED_BYTE,
                        page.rgba.data() +
                            static_cast<std::size_t>(page.dirtyBegin) * FontAtlas::kAtlasSide * 4);
        font_.ClearDirty(static_cast<int>(p));
    }
}

// Returns the GL texture for an engine texture, uploading it on first use or after its pixels
// changed. The grey copy is cached apart from the coloured one, so both looks of a picture can
// appear in one frame. Null gives plain white.
unsigned GlRenderer::TextureFor(engine::Texture2D* tex, bool grey) {
    if (!tex) return whiteTexture_;
    auto& cached = grey ? greyTextures_[tex] : textures_[tex];
    // The map key is only an address, so the stored reference is compared too: an entry left by an
    // earlier texture must not be taken for a new one at the same address. A different pixel
    // version also forces a new upload.
    if (cached.id == 0 || cached.texture.Get() != tex || cached.version != tex->pixelsVersion()) {
        // The old GL texture is released before its name is overwritten; otherwise nothing could
        // free it afterwards.
        if (cached.id) glDeleteTextures(1, &cached.id);
        // Pixels upload without a copy; a texture without them as white.
        const std::vector<std::uint8_t>& pixels = tex->RawRGBA();
        const std::vector<std::uint8_t> white =
            pixels.empty() ? tex->GetRawRGBA() : std::vector<std::uint8_t>();
        const std::vector<std::uint8_t> greyPixels =
            grey ? GrayscaleOf(pixels.empty() ? white : pixels) : std::vector<std::uint8_t>();
        cached.id = MakeTexture(
            tex->width(), tex->height(),
            grey ? greyPixels.data() : (pixels.empty() ? white.data() : pixels.data()), true);
        cached.version = tex->pixelsVersion();
        cached.texture = engine::Ref<engine::Texture2D>(tex);
    }
    return cached.id;
}

// Maps world space to clip space for column vectors. Needs a far plane different from the near
// one, and a non-zero aspect and size or field of view, as these are divisors.
Matrix4x4 GlRenderer::ViewProjection(const engine::Camera& camera) const {
    const engine::Transform* t = camera.transform();
    // The view is the inverse of the camera's position and rotation. Scale is given as one, so a
    // scaled camera object does not stretch the picture.
    const Matrix4x4 view = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).Inverse();
    const float n = camera.nearClipPlane(), f = camera.farClipPlane(), a = camera.aspect();
    Matrix4x4 p;
    if (camera.orthographic()) {
        // The size is half the visible height: with size 5 and aspect 2, y from -5 to 5 and x from
        // -10 to 10 fill the view. The depth row takes the near plane to -1 and the far plane to
        // 1.
        const float s = camera.orthographicSize();
        p.m[0][0] = 1.0f / (s * a);
        p.m[1][1] = 1.0f / s;
        p.m[2][2] = 2.0f / (f - n);
        p.m[2][3] = -(f + n) / (f - n);
    } else {
        const float th = std::tan(camera.fieldOfView() * 0.5f * engine::Mathf::Deg2Rad);
        p.m[0][0] = 1.0f / (th * a);
        p.m[1][1] = 1.0f / th;
        // The camera looks along positive z and w becomes that view depth. At z = n the two terms
        // give -n, which divided by w = n is -1; at z = f they give f, hence 1.
        p.m[2][2] = (f + n) / (f - n);
        p.m[2][3] = -2.0f * f * n / (f - n);
        p.m[3][2] = 1.0f;
        // Cleared so that w is the view depth alone; anything left here would be added to the
        // perspective divisor.
        p.m[3][3] = 0.0f;
    }
    return p * view;
}

// Draws into the given window rectangle. Cleanup comes first, then the cameras in depth order,
// then the canvases, which therefore cover the scene.
void GlRenderer::Draw(int x, int y, int width, int height) {
    stats_ = {};
    textLayouts_.Sweep();
    std::erase_if(textures_, [](auto& entry) {
        if (entry.second.texture) return false;
        // Erasing the entry alone would leave the texture in GL with no name to free it by. An
        // entry whose engine texture still exists is kept.
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
    glViewport(x, y, width, height);
    // Clearing ignores the viewport but obeys the scissor, so this keeps the black clear below
    // from wiping the window outside the rectangle.
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target stays opaque: drawing 0.5 over 1 gives 0.5 + 1 * 0.5
    // = 1. With the colour factors it would drop to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // the shapes' winding seen from outside
    glCullFace(GL_BACK);
    auto cams = engine::Camera::allCameras();
    InFrontOfDepth(cams);
    // Gathered once and shared by the cameras; layers and visibility are checked later, since they
    // are tested per camera.
    if (!cams.empty()) GatherScene();
    for (engine::Camera* cam : cams) DrawCamera(*cam, x, y, width, height);
    // A camera leaves its own part of the window set. DrawCanvases reads the viewport back from
    // GL, so the full rectangle must be restored before it runs.
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    DrawCanvases(width, height);
    glDisable(GL_SCISSOR_TEST);
}

// Draws one camera at the origin of the current target, without canvases. It sets the same GL
// state as Draw and gathers the scene afresh, so it does not depend on a Draw before it. The
// camera's own view rectangle still applies within the given size.
void GlRenderer::DrawCameraOnly(engine::Camera& camera, int width, int height) {
    stats_ = {};
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    GatherScene();
    DrawCamera(camera, 0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
}

// Refills the lists with plain pointers into the live scene, so they are good only for the drawing
// that follows directly; objects may be gone by the next frame. Without a current runtime the
// lists stay empty and the cameras only clear.
void GlRenderer::GatherScene() {
    scene_.meshes.clear();
    scene_.sprites.clear();
    scene_.particles.clear();
    scene_.light = nullptr;
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return;
    rt->VisitAll(false, [this](const engine::GameObject& go) {
        // Remembers where this object's meshes begin. An outline can come after the mesh renderer
        // among the components, so it is assigned when the loop is done: with 7 meshes before and
        // 2 added, entries 7 and 8 get it.
        const std::size_t meshesBefore = scene_.meshes.size();
        engine::Outline* outline = nullptr;
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
            engine::Component* c = go.ComponentAt(i);
            if (auto* r = dynamic_cast<engine::Renderer*>(c)) {
                if (auto* mr = dynamic_cast<engine::MeshRenderer*>(r)) {
                    scene_.meshes.push_back({mr, nullptr, go.layer()});
                } else if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(r)) {
                    scene_.sprites.push_back(sr);
                }
            } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c)) {
                scene_.particles.push_back(ps);
            } else if (auto* o = dynamic_cast<engine::Outline*>(c)) {
                // The first outline of an object counts; further ones are ignored.
                if (!outline) outline = o;
            } else if (auto* l = dynamic_cast<engine::Light*>(c)) {
                // One light serves the whole scene: the first enabled one met. With none,
                // DrawCamera falls back to its built-in light.
                if (!scene_.light && l->isActiveAndEnabled()) scene_.light = l;
            }
        }
        for (std::size_t i = meshesBefore; i < scene_.meshes.size(); ++i)
            scene_.meshes[i].outline = outline;
        return true;
    });
}

// Draws the gathered scene through one camera, so GatherScene has to run first. Meshes come before
// sprites and particles, whose quads test against the depth the meshes wrote.
void GlRenderer::DrawCamera(engine::Camera& camera, int x, int y, int width, int height) {
    const engine::Rect r = camera.rect();
    // The camera's rectangle is in fractions of the target. In an 800-pixel-wide target, x = 0.5
    // and width = 0.5 give a view 400 pixels wide starting at x + 400.
    const int vx = x + static_cast<int>(std::lround(r.x * width));
    const int vy = y + static_cast<int>(std::lround(r.y * height));
    const int vw = static_cast<int>(std::lround(r.width * width));
    const int vh = static_cast<int>(std::lround(r.height * height));
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    using Flags = engine::Camera::ClearFlags;
    // A skybox camera is cleared to its background colour as well. With a flag not handled here
    // nothing is cleared, so the camera draws over the colour and depth left by earlier ones.
    if (camera.clearFlags() == Flags::Skybox || camera.clearFlags() == Flags::SolidColor) {
        const Color bg = camera.backgroundColor();
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags() == Flags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);

    const Matrix4x4 vp = ViewProjection(camera);
    float glVp[16];
    ToGl(vp, glVp);
    // Used when the scene has no enabled light: white light from above with a grey ambient, so
    // shapes still show their form.
    Vector3 lightDir = Vector3(0.3f, -1.0f, 0.5f).normalized();
    Color lightColor = Color::white(), ambient{0.4f, 0.4f, 0.4f, 1};
    if (const engine::Light* l = scene_.light) {
        lightDir = l->transform()->forward();
        const Color lc = l->color();
        lightColor = Color(lc.r * l->intensity(), lc.g * l->intensity(), lc.b * l->intensity(), 1);
        ambient = l->ambientColor();
    }
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(glGetUniformLocation(meshProgram_, "uViewProj"), 1, GL_FALSE, glVp);
    glUniform3f(glGetUniformLocation(meshProgram_, "uLightDir"), lightDir.x, lightDir.y,
                lightDir.z);
    glUniform3f(glGetUniformLocation(meshProgram_, "uLightColor"), lightColor.r, lightColor.g,
                lightColor.b);
    glUniform3f(glGetUniformLocation(meshProgram_, "uAmbient"), ambient.r, ambient.g, ambient.b);
    // Kept because it is switched twice below, on for the outlines and off for the lit meshes.
    const GLint unlit = glGetUniformLocation(meshProgram_, "uUnlit");

    // One instanced draw per shape; outlines first as enlarged unlit hulls without depth
    // writes, so the item drawn over them leaves only the rim.
    std::vector<float> per[BuiltInMeshes::kCount], outlines[BuiltInMeshes::kCount];
    // Batches with a see-through instance blend; opaque ones skip reading the framebuffer.
    bool blends[2][BuiltInMeshes::kCount] = {};
    // Appends one instance of 20 floats, the matrix in GL order and then the colour. A single
    // instance with alpha below 1 turns blending on for the whole batch of that shape.
    auto push = [](std::vector<float>& out, bool& blend, const Matrix4x4& m, Color c) {
        float g[16];
        ToGl(m, g);
        out.insert(out.end(), g, g + 16);
        out.insert(out.end(), {c.r, c.g, c.b, c.a});
        blend = blend || c.a < 1.0f;
    };
    for (const SceneParts::Mesh& mesh : scene_.meshes) {
        engine::MeshRenderer* mr = mesh.renderer;
        // Skipping the mesh here also drops its outline, as the hull is added further down in the
        // same pass.
        if (!camera.Sees(mesh.layer) || !mr->isVisible()) continue;
        // The result indexes the per-shape lists, so meshes with different names that resolve to
        // one shape end up in one draw.
        const int shape = BuiltInMeshes::Resolve(mr->meshName());
        const Matrix4x4 model = mr->transform()->localToWorldMatrix();
        push(per[shape], blends[0][shape], model, ColorOf(*mr));
        if (engine::Outline* o = mesh.outline; o && o->isShown()) {
            // A width of 2 scales the hull by 1.06. The scale is applied before the model matrix,
            // so the hull grows around the object's own origin and keeps its rotation.
            const float grow = 1.0f + 0.03f * o->outlineWidth();
            push(outlines[shape], blends[1][shape], model * Matrix4x4::Scale({grow, grow, grow}),
                 o->outlineColor());
        }
    }
    auto drawAll = [&](std::vector<float>* lists, const bool* blend) {
        for (int s = 0; s < BuiltInMeshes::kCount; ++s) {
            if (lists[s].empty()) continue;
            if (blend[s]) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
            // 40 floats are two instances.
            const int count = static_cast<int>(lists[s].size() / 20);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            // Each batch replaces the buffer's contents with a fresh allocation, so the driver
            // need not wait for the previous draw to finish reading it.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lists[s].size() * sizeof(float)),
                         lists[s].data(), GL_STREAM_DRAW);
            glBindVertexArray(meshVao_[s]);
            // Back faces of solids are hidden anyway; a software rasteriser would still pay
            // for every one of them.
            if (BuiltInMeshes::IsClosed(s)) {
                // Relies on the clockwise front faces and back-face culling chosen in Draw and
                // DrawCameraOnly. Open shapes are left unculled since they can be seen from
                // behind.
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
            // The null pointer is an offset of zero into the element buffer held by the vertex
            // array, not missing data.
            glDrawElementsInstanced(GL_TRIANGLES, meshVertexCount_[s], GL_UNSIGNED_SHORT, nullptr,
                                    count);
            ++stats_.drawCalls;
            stats_.triangles += static_cast<long long>(meshVertexCount_[s] / 3) * count;
        }
    };
    glUniform1f(unlit, 1.0f);
    // Were the hulls to write depth, the larger hull would hide the object drawn after it.
    glDepthMask(GL_FALSE);
    drawAll(outlines, blends[1]);
    glDepthMask(GL_TRUE);
    glUniform1f(unlit, 0.0f);
    drawAll(per, blends[0]);
    // The last batch may have left culling on or blending off. Quads need the opposite: flipped or
    // turned ones show their back, and their textures may have see-through edges.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(0);

    // Sprites and particles as quads facing the camera's plane.
    uiViewProjection_ = vp;
    // Only particles use these axes; sprites are placed by their own transforms.
    const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
    for (engine::SpriteRenderer* sr : scene_.sprites) {
        engine::Sprite* sp = sr->sprite();
        if (!camera.Sees(sr->gameObject()->layer()) || !sr->isVisible() || !sp) continue;
        sp->ReportIfWithoutImage();
        const engine::Transform* t = sr->transform();
        const auto size = sp->bounds();
        const auto pivot = sp->pivot();
        // The pivot is a fraction of the size: 0.5 with a width of 2 starts the quad at -1, so the
        // object's position is the sprite's middle.
        const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
        // Corners go bottom left, top left, top right, bottom right, the order PushQuad pairs with
        // its texture coordinates.
        Vector3 c[4] = {t->TransformPoint({x0, y0, 0}), t->TransformPoint({x0, y0 + size.y, 0}),
                        t->TransformPoint({x0 + size.x, y0 + size.y, 0}),
                        t->TransformPoint({x0 + size.x, y0, 0})};
        engine::Texture2D* tex = sp->texture();
        // A sprite without a texture draws white; the size 1 only keeps the divisions below from
        // dividing by zero.
        const float tw = tex ? static_cast<float>(tex->width()) : 1.0f;
        const float th = tex ? static_cast<float>(tex->height()) : 1.0f;
        const auto rect = sp->rect();
        // From pixels to texture fractions: x = 64 and width 64 in a 256-pixel texture give 0.25
        // to 0.5.
        float u0 = rect.x / tw, u1 = (rect.x + rect.width) / tw;
        float v0 = rect.y / th, v1 = (rect.y + rect.height) / th;
        // Swapping the coordinates mirrors the picture while the quad stays in place, so an
        // off-centre pivot does not shift the sprite.
        if (sr->flipX()) std::swap(u0, u1);
        if (sr->flipY()) std::swap(v0, v1);
        PushQuad(c, u0, v0, u1, v1, sr->color(), TextureFor(tex));
    }
    for (engine::ParticleSystem* ps : scene_.particles) {
        if (!camera.Sees(ps->gameObject()->layer()) || !ps->isActiveAndEnabled()) continue;
        for (const auto& p : ps->particles()) {
            const float h = p.startSize * 0.5f;
            // Built from the camera's axes, so a particle faces the camera whichever way its
            // system is turned. Half the start size goes to either side of its position.
            Vector3 c[4] = {p.position - right * h - up * h, p.position - right * h + up * h,
                            p.position + right * h + up * h, p.position + right * h - up * h};
            PushQuad(c, 0, 0, 1, 1, p.startColor, whiteTexture_);
        }
    }
    // Has to happen before the depth test goes off, or quads still waiting would show through the
    // meshes in front of them. It also empties the batch before another camera sets its
    // projection.
    FlushUi();
    glDisable(GL_DEPTH_TEST);
}

// Draws the canvases back to front without a depth test, so order alone decides what covers what.
// Root canvases and nested ones with their own sorting start a walk; other nested canvases are
// drawn as part of their parent's.
void GlRenderer::DrawCanvases(int width, int height) {
    std::vector<engine::Canvas*> roots;
    for (engine::Canvas* c : engine::Canvas::ActiveCanvases())
        if (c->isRootCanvas() || c->overrideSorting()) roots.push_back(c);
    // A canvas meant for a camera but without one is treated as an overlay, so the projection code
    // below can rely on an event camera for the rest.
    auto overlay = [](engine::Canvas* c) {
        return c->effectiveRenderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay ||
               !c->rootCanvas()->eventCamera();
    };
    // Camera canvases come before overlays, then lower sorting layers, then lower orders. Ties
    // keep the order of the active list, as the sort is stable.
    std::stable_sort(roots.begin(), roots.end(), [&](engine::Canvas* a, engine::Canvas* b) {
        if (overlay(a) != overlay(b)) return !overlay(a);
        if (a->effectiveSortingLayer() != b->effectiveSortingLayer())
            return a->effectiveSortingLayer() < b->effectiveSortingLayer();
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    glDisable(GL_DEPTH_TEST);
    // Read back from GL because the target need not start at the window's origin; mask rectangles
    // and scissors have to include that offset.
    GLint vp[4] = {0, 0, width, height};
    glGetIntegerv(GL_VIEWPORT, vp);
    const PixelRect full{vp[0], vp[1], vp[2], vp[3]};
    for (engine::Canvas* canvas : roots) {
        if (overlay(canvas)) {
            // Overlay canvases live in screen pixels.
            Matrix4x4 p;
            // Maps pixels to the range -1 to 1: on a screen 800 wide, x = 200 gives 0.5 - 1 =
            // -0.5. Depth is flattened to 0, so an element's z cannot push it out of the clip
            // range.
            p.m[0][0] = 2.0f / engine::Screen::width();
            p.m[1][1] = 2.0f / engine::Screen::height();
            p.m[2][2] = 0.0f;
            p.m[0][3] = -1.0f;
            p.m[1][3] = -1.0f;
            uiViewProjection_ = p;
        } else {
            uiViewProjection_ = ViewProjection(*canvas->rootCanvas()->eventCamera());
        }
        // Depth first in hierarchy order; nested canvases sorted on their own are skipped. A
        // RectMask2D clips what lies below it to its rectangle (within the masks above it).
        struct Entry {
            engine::GameObject* go;
            PixelRect clip;
        };
        // Each entry carries the clip inherited from its parents, so leaving a masked branch needs
        // no undo step.
        std::vector<Entry> stack{{canvas->gameObject(), full}};
        // Mirrors the scissor currently set in GL, so it is changed only when an object really
        // needs another one.
        PixelRect scissor = full;
        while (!stack.empty()) {
            // Taken by copy, because pop_back destroys the entry.
            auto [go, clip] = stack.back();
            stack.pop_back();
            // The children have not been pushed yet, so leaving here, as in the two checks below,
            // skips the whole branch.
            if (!go->activeInHierarchy()) continue;
            if (go != canvas->gameObject()) {
                auto* nested = go->GetComponent<engine::Canvas>();
                if (nested && nested->isActiveAndEnabled() && nested->overrideSorting()) continue;
            }
            if (auto* mask = go->GetComponent<engine::RectMask2D>();
                mask && mask->isActiveAndEnabled() && go->rectTransform())
                clip = clip.Intersect(MaskPixels(*go->rectTransform(), full));
            if (clip.Empty()) continue;
            const auto graphics = go->GetComponents<engine::Graphic>();
            // Compared only for objects that draw something; a plain container with another clip
            // then does not break the batch.
            if (!(clip == scissor) && std::any_of(graphics.begin(), graphics.end(), [](auto* g) {
                    return g->isActiveAndEnabled();
                })) {
                // The waiting quads belong to the old clip, so they are drawn before the scissor
                // moves.
                FlushUi();
                scissor = clip;
                glScissor(scissor.x, scissor.y, scissor.w, scissor.h);
            }
            for (engine::Graphic* g : graphics)
                if (g->isActiveAndEnabled()) DrawGraphic(*g);
            const engine::Transform* t = go->transform();
            // Pushed last to first, so the first child is popped next and its whole branch is
            // drawn before its sibling. Later siblings therefore lie on top.
            for (std::size_t i = t->childCount(); i-- > 0;)
                stack.push_back({t->GetChild(i)->gameObject(), clip});
        }
        // The next canvas replaces the projection, and the batch is only transformed when it is
        // flushed.
        FlushUi();
        // Restored so the next canvas starts from the full rectangle that its own scissor variable
        // assumes.
        if (!(scissor == full)) glScissor(full.x, full.y, full.w, full.h);
    }
}

GlRenderer::PixelRect GlRenderer::PixelRect::Intersect(const PixelRect& o) const {
    // {0, 0, 100, 100} with {80, 20, 50, 30} gives {80, 20, 20, 30}. Rectangles that do not meet
    // get size 0 rather than a negative one, which glScissor would reject.
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The window pixels a mask's rectangle covers under the canvas's projection, rounded outwards.
GlRenderer::PixelRect GlRenderer::MaskPixels(const engine::RectTransform& rt,
                                             const PixelRect& viewport) const {
    engine::Vector3 corners[4];
    rt.GetWorldCorners(corners);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const auto& m = uiViewProjection_.m;
    for (const engine::Vector3& c : corners) {
        const float w = m[3][0] * c.x + m[3][1] * c.y + m[3][2] * c.z + m[3][3];
        // A corner on the camera's own plane has no place on screen, and dividing by such a w
        // would give huge numbers. The whole viewport is returned instead, so this mask clips
        // nothing.
        if (std::abs(w) < 1e-6f) return viewport;
        const float nx = (m[0][0] * c.x + m[0][1] * c.y + m[0][2] * c.z + m[0][3]) / w;
        const float ny = (m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.z + m[1][3]) / w;
        // From -1..1 to window pixels: -0.5 in a viewport 800 wide starting at 0 gives 200.
        const float px = viewport.x + (nx * 0.5f + 0.5f) * viewport.w;
        const float py = viewport.y + (ny * 0.5f + 0.5f) * viewport.h;
        x0 = std::min(x0, px), y0 = std::min(y0, py);
        x1 = std::max(x1, px), y1 = std::max(y1, py);
    }
    // The result is the upright box around the corners, so a rotated mask clips to its bounds.
    // Edges at 10.2 and 20.5 become x = 10 and width 11, which keeps partly covered pixels.
    const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    return {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
}

// Images and texts are drawn; another kind of graphic adds nothing to the picture.
void GlRenderer::DrawGraphic(engine::Graphic& g) {
    if (auto* image = dynamic_cast<engine::Image*>(&g)) {
        DrawImage(*image);
    } else if (auto* text = dynamic_cast<engine::Text*>(&g)) {
        DrawText(*text);
    }
}

// Picks the look from the image's material, then adds a plain quad, a nine-part frame, a partial
// fill or a mask. Apart from the mask, its triangles only join the batch and reach GL at a later
// flush.
void GlRenderer::DrawImage(engine::Image& image) {
    const UiShader shader = UiShaderOf(image.material());
    switch (shader) {
        case UiShader::TapToSeeMask:
            DrawTapToSeeMask(image);
            return;
        case UiShader::Grayscale:
            break;
        case UiShader::Unknown:
            // The insert reports true only for a name not seen before, so a shader is warned about
            // once and not per frame.
            if (warnedShaders_.insert(image.material()->shaderName()).second) {
                engine::Debug::LogWarning("Renderer: no shader '" + image.material()->shaderName() +
                                          "'; its images are drawn as plain UI images");
            }
            break;
        case UiShader::Default:
            break;
    }
    Color color = image.drawnColor();
    const bool grey = shader == UiShader::Grayscale;
    // The grey look takes its tint from the material; the other looks handled below use the
    // image's drawn colour alone.
    if (grey && image.material()->HasProperty("_Color")) {
        const Color tint = image.material()->GetColor("_Color");
        color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    if (color.a <= 0.0f) return;
    const engine::RectTransform* rt = image.rectTransform();
    if (!rt) return;
    engine::Rect r = rt->rect();
    engine::Sprite* sp = image.sprite();
    if (sp) sp->ReportIfWithoutImage();
    engine::Texture2D* tex = sp ? sp->texture() : nullptr;
    // A sliced image is left out because its border pieces exist to fill a rectangle of any
    // aspect.
    if (sp && image.preserveAspect() && image.type() != engine::Image::Type::Sliced)
        r = FitAspect(r, sp->rect().width, sp->rect().height);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sp && tex) {
        const auto sr = sp->rect();
        u0 = sr.x / tex->width();
        u1 = (sr.x + sr.width) / tex->width();
        v0 = sr.y / tex->height();
        v1 = (sr.y + sr.height) / tex->height();
    }
    // Flat colours draw from the font atlas's white texel, in the same batch as texts.
    const bool flat = !tex && font_.loaded();
    // Both ends of each range are the same point, so interpolation and partial fills stay on the
    // white texel and cannot reach a neighbouring glyph.
    if (flat) u0 = u1 = FontAtlas::kWhiteU, v0 = v1 = FontAtlas::kWhiteV;
    const unsigned texture = flat ? FontPage(0) : TextureFor(tex, grey);
    // Fill settings do not apply to a sliced image: it is finished here, before the fill code.
    if (sp && tex && image.type() == engine::Image::Type::Sliced && HasBorder(*sp)) {
        DrawSliced(*rt, r, *sp, color, texture);
        return;
    }
    auto at = [&](float fx, float fy) {
        return rt->TransformPoint({r.x + fx * r.width, r.y + fy * r.height, 0});
    };
    // Position and texture coordinate follow the same fractions of the rectangle. A partial fill
    // therefore uncovers part of the picture instead of squeezing all of it into the smaller area.
    auto vert = [&](float fx, float fy) {
        const Vector3 p = at(fx, fy);
        return UiVertex{p.x,     p.y,     p.z,    u0 + (u1 - u0) * fx, v0 + (v1 - v0) * fy, color.r,
                        color.g, color.b, color.a};
    };
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    const float amount = image.fillAmount();
    if (image.type() == engine::Image::Type::Filled) {
        using FM = engine::Image::FillMethod;
        if (amount <= 0.0f) return;
        if (image.fillMethod() == FM::Horizontal) {
            // Origin 1 fills from the right: an amount of 0.25 covers 0.75 to 1. Another origin
            // fills from the left, here 0 to 0.25.
            if (image.fillOrigin() == 1)
                x0 = 1 - amount;
            else
                x1 = amount;
        } else if (image.fillMethod() == FM::Vertical) {
            if (image.fillOrigin() == 1)
                y0 = 1 - amount;
            else
                y1 = amount;
        } else if (amount < 1.0f) {
            // Radial fills as a fan around the centre, starting at the origin side.
            const float startAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
            // Angles run counter-clockwise from the right edge, so origins 0 to 3 start at the
            // bottom, right, top and left. Out-of-range origins are clamped to keep the table
            // index valid. Methods other than horizontal and vertical are swept around the full
            // circle.
            const float start =
                startAngle[std::clamp(image.fillOrigin(), 0, 3)] * engine::Mathf::Deg2Rad;
            const float dir = image.fillClockwise() ? -1.0f : 1.0f;
            // Slices are in proportion to the amount, 24 for a half, with at least two for tiny
            // fills.
            const int steps = std::max(2, static_cast<int>(48 * amount));
            auto edge = [&](float a) {
                const float cx = std::cos(a), cy = std::sin(a);
                // Stretches the direction until it meets the unit square's border. At 45 degrees
                // both parts are about 0.707, k is about 0.707 too, and the point is the corner
                // (1, 1); at 0 degrees it is (1, 0.5).
                const float k = 0.5f / std::max(std::fabs(cx), std::fabs(cy));
                return vert(0.5f + cx * k, 0.5f + cy * k);
            };
            for (int i = 0; i < steps; ++i) {
                // The end of one slice is computed like the start of the next, so neighbours meet
                // without a gap.
                const float a0 = start + dir * 2 * 3.14159265f * amount * i / steps;
                const float a1 = start + dir * 2 * 3.14159265f * amount * (i + 1) / steps;
                // Written as separate triangles with the centre repeated, since the batch is one
                // plain triangle list.
                PushVertex(vert(0.5f, 0.5f), texture);
                PushVertex(edge(a0), texture);
                PushVertex(edge(a1), texture);
            }
            return;
        }
    }
    const UiVertex a = vert(x0, y0), b = vert(x0, y1), c = vert(x1, y1), d = vert(x1, y0);
    for (const UiVertex& v : {a, b, c, a, c, d}) PushVertex(v, texture);
}

// Nine quads: the corners keep the sprite's border size, the edges stretch one way and the
// centre both, so a small rounded sprite frames a button or panel of any size.
void GlRenderer::DrawSliced(const engine::RectTransform& rt, engine::Rect r,
                            const engine::Sprite& sp, Color color, unsigned texture) {
    // Not checked for null: DrawImage comes here only with a sprite that has a texture.
    const engine::Texture2D* tex = sp.texture();
    const engine::Rect sr = sp.rect();
    const engine::Vector4 b = sp.border();  // left, bottom, right, top in pixels
    // Borders in canvas units (canvases use 100 reference pixels per unit), shrunk
    // together when the rectangle is smaller than both borders.
    const float toUnits = 100.0f / sp.pixelsPerUnit();
    // Left and right borders of 40 units together in a rectangle 20 wide give 0.5. The smaller
    // scale of the two directions is used for both, so the corners keep their proportions.
    float scale = 1.0f;
    if ((b.x + b.z) * toUnits > r.width) scale = std::min(scale, r.width / ((b.x + b.z) * toUnits));
    if ((b.y + b.w) * toUnits > r.height)
        scale = std::min(scale, r.height / ((b.y + b.w) * toUnits));
    // Four cut lines per direction bound the three columns and rows. The shrinking applies to
    // these positions only; the texture cuts below keep the full border, so a small frame shows
    // its corners scaled down and not cropped.
    const float xs[4] = {r.x, r.x + b.x * toUnits * scale, r.xMax() - b.z * toUnits * scale,
                         r.xMax()};
    const float ys[4] = {r.y, r.y + b.y * toUnits * scale, r.yMax() - b.w * toUnits * scale,
                         r.yMax()};
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const float us[4] = {sr.x / tw, (sr.x + b.x) / tw, (sr.xMax() - b.z) / tw, sr.xMax() / tw};
    const float vs[4] = {sr.y / th, (sr.y + b.y) / th, (sr.yMax() - b.w) / th, sr.yMax() / th};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // A side without a border, or a centre squeezed to nothing, has no area and adds no
            // quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const Vector3 q[4] = {rt.TransformPoint({xs[i], ys[j], 0}),
                                  rt.TransformPoint({xs[i], ys[j + 1], 0}),
                                  rt.TransformPoint({xs[i + 1], ys[j + 1], 0}),
                                  rt.TransformPoint({xs[i + 1], ys[j], 0})};
            PushQuad(q, us[i], vs[j], us[i + 1], vs[j + 1], color, texture);
        }
    }
}

// Draws the mask by itself with its own program and uniforms, so it cannot join the shared batch.
void GlRenderer::DrawTapToSeeMask(engine::Image& image) {
    const engine::RectTransform* rt = image.rectTransform();
    if (!rt) return;
    const engine::Rect r = rt->rect();
    // The material's colour is what darkens; the image's own colour is left out (it is clear
    // so that nothing else draws it), only the canvas groups' fade applies.
    const TapToSeeMaskParams mask = TapToSeeMaskOf(
        *image.material(), r, engine::CanvasGroup::CombinedAlpha(*image.gameObject()));
    if (mask.color.a <= 0.0f) return;
    // Whatever was queued earlier lies beneath the mask and has to reach the screen first.
    FlushUi();
    auto vert = [&](float fx, float fy) {
        // The local point is sent in place of a texture coordinate, so the fragment shader
        // measures its distance to the centre in the same units as the radius and feather,
        // whatever the canvas's scale on screen.
        const float lx = r.x + fx * r.width, ly = r.y + fy * r.height;
        const Vector3 p = rt->TransformPoint({lx, ly, 0});
        return UiVertex{p.x,          p.y,          p.z,          lx,          ly,
                        mask.color.r, mask.color.g, mask.color.b, mask.color.a};
    };
    const UiVertex a = vert(0, 0), b = vert(0, 1), c = vert(1, 1), d = vert(1, 0);
    const UiVertex quad[6] = {a, b, c, a, c, d};
    float glVp[16];
    ToGl(uiViewProjection_, glVp);
    glUseProgram(maskProgram_);
    glUniformMatrix4fv(glGetUniformLocation(maskProgram_, "uViewProj"), 1, GL_FALSE, glVp);
    glUniform2f(glGetUniformLocation(maskProgram_, "uCentre"), mask.centre.x, mask.centre.y);
    glUniform1f(glGetUniformLocation(maskProgram_, "uRadius"), mask.radius);
    glUniform1f(glGetUniformLocation(maskProgram_, "uFeather"), mask.feather);
    glBindVertexArray(uiVao_);
    // Borrows the batch's buffer, which is free here because FlushUi has just sent its contents
    // and refills it on its next use.
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.triangles += 2;
}

// Adds one quad per laid-out glyph to the batch. Without a loaded font, or with a fully clear
// colour, the layout work is skipped.
void GlRenderer::DrawText(engine::Text& text) {
    if (!font_.loaded()) return;
    const Color base = text.drawnColor();
    if (base.a <= 0.0f) return;
    const engine::RectTransform* rt = text.rectTransform();
    if (!rt) return;
    const engine::Rect r = rt->rect();
    // Laying out may add glyphs to the atlas. Their pixels need not be sent here, as FlushUi
    // uploads changed rows before it draws.
    const auto& glyphs = textLayouts_.Get(font_, shaper_, text, r.width, r.height);
    for (const auto& g : glyphs) {
        // Multiplying lets coloured parts of a text keep their own colour while the text's overall
        // tint and fade still apply: alpha 0.5 on both gives 0.25.
        const Color c{g.color.r * base.r, g.color.g * base.g, g.color.b * base.b,
                      g.color.a * base.a};
        // Glyph boxes are relative to the rectangle's lower left corner, hence the added r.x and
        // r.y.
        Vector3 q[4] = {rt->TransformPoint({r.x + g.x0, r.y + g.y0, 0}),
                        rt->TransformPoint({r.x + g.x0, r.y + g.y1, 0}),
                        rt->TransformPoint({r.x + g.x1, r.y + g.y1, 0}),
                        rt->TransformPoint({r.x + g.x1, r.y + g.y0, 0})};
        // The page is looked up per glyph, since one text can use several; a change of page ends
        // the batch.
        PushQuad(q, g.u0, g.v0, g.u1, g.v1, c, FontPage(g.page));
    }
}

// Corners are expected as bottom left, top left, top right, bottom right, with u0 and v0 at the
// first. Reversed coordinates are fine and mirror the picture.
void GlRenderer::PushQuad(const Vector3 (&c)[4], float u0, float v0, float u1, float v1,
                          Color color, unsigned texture) {
    const UiVertex a{c[0].x, c[0].y, c[0].z, u0, v0, color.r, color.g, color.b, color.a};
    const UiVertex b{c[1].x, c[1].y, c[1].z, u0, v1, color.r, color.g, color.b, color.a};
    const UiVertex cc{c[2].x, c[2].y, c[2].z, u1, v1, color.r, color.g, color.b, color.a};
    const UiVertex d{c[3].x, c[3].y, c[3].z, u1, v0, color.r, color.g, color.b, color.a};
    // Two triangles sharing the diagonal from the first to the third corner. Their winding does
    // not matter because quads are drawn without culling.
    for (const UiVertex& v : {a, b, cc, a, cc, d}) PushVertex(v, texture);
}

// A batch has one texture. The old batch is flushed before the new texture is stored, because
// FlushUi binds whatever uiBatchTexture_ holds.
void GlRenderer::PushVertex(const UiVertex& v, unsigned texture) {
    if (texture != uiBatchTexture_ && !uiVerts_.empty()) FlushUi();
    uiBatchTexture_ = texture;
    uiVerts_.push_back(v);
}

// Draws the waiting triangles in the order they were pushed, which is what keeps later UI elements
// on top. An empty batch costs nothing, so callers may flush freely.
void GlRenderer::FlushUi() {
    if (uiVerts_.empty()) return;
    // Must precede the texture bind below: uploading binds font pages on the same unit and would
    // otherwise replace the batch's texture.
    UploadFontPages();
    float glVp[16];
    ToGl(uiViewProjection_, glVp);
    glUseProgram(uiProgram_);
    glUniformMatrix4fv(glGetUniformLocation(uiProgram_, "uViewProj"), 1, GL_FALSE, glVp);
    glUniform1i(glGetUniformLocation(uiProgram_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, uiBatchTexture_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts_.size() * sizeof(UiVertex)),
                 uiVerts_.data(), GL_STREAM_DRAW);
    // Quads are tested against depth in the scene but do not write it, so see-through parts cannot
    // hide what is drawn later. Writing is turned back on because clearing the depth buffer obeys
    // this mask as well.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts_.size()));
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(uiVerts_.size() / 3);
    uiVerts_.clear();
}

}  // namespace pev::render
