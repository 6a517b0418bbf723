#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/math/color.h"
#include "platform/engine/math/matrix4x4.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/texture.h"
#include "platform/render/built_in_meshes.h"
#include "platform/render/font_atlas.h"
#include "platform/render/rich_text_layout.h"
#include "platform/render/text_layout_cache.h"
#include "platform/render/text_shaper.h"

namespace pev::engine {
class Camera;
class Canvas;
class Graphic;
class Image;
class Light;
class MeshRenderer;
class Outline;
class ParticleSystem;
class RectTransform;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace pev::engine

namespace pev::render {

struct RenderStats {
    int drawCalls = 0;
    long long triangles = 0;
};

// Draws the loaded scenes with OpenGL 3.3 into the framebuffer bound by the caller: the 3D
// pass per enabled camera in depth order, then every canvas in sorting order. Needs a
// current GL context for its whole life.
class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders, builds the shapes and bakes the font. False on a GL failure.
    bool Init();
    // Draws into the rectangle (x, y, width, height) of the bound framebuffer (pixels from
    // the bottom left); what lies outside it is left alone.
    void Draw(int x, int y, int width, int height);
    void Draw(int width, int height) { Draw(0, 0, width, height); }
    // Only `camera`'s view, without the overlay canvases, into (0, 0, width, height).
    void DrawCameraOnly(engine::Camera& camera, int width, int height);
    const RenderStats& stats() const { return stats_; }

  private:
    struct UiVertex {
        float x, y, z, u, v, r, g, b, a;
    };
    // What the cameras draw, gathered in one walk of the scenes a frame: one type check per
    // component instead of one walk per kind and camera.
    struct SceneParts {
        struct Mesh {
            engine::MeshRenderer* renderer;
            engine::Outline* outline;  // of the same object, or null
            int layer;
        };
        std::vector<Mesh> meshes;
        std::vector<engine::SpriteRenderer*> sprites;
        std::vector<engine::ParticleSystem*> particles;
        engine::Light* light = nullptr;  // the first enabled one
    };
    void GatherScene();
    void DrawCamera(engine::Camera& camera, int x, int y, int width, int height);
    void DrawCanvases(int width, int height);
    // A scissor rectangle in window pixels.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
        PixelRect Intersect(const PixelRect& o) const;
        bool Empty() const { return w <= 0 || h <= 0; }
        bool operator==(const PixelRect&) const = default;
    };
    PixelRect MaskPixels(const engine::RectTransform& rt, const PixelRect& viewport) const;
    void DrawGraphic(engine::Graphic& g);
    void DrawImage(engine::Image& image);
    void DrawSliced(const engine::RectTransform& rt, engine::Rect r, const engine::Sprite& sp,
                    engine::Color color, unsigned texture);
    void DrawTapToSeeMask(engine::Image& image);
    void DrawText(engine::Text& text);
    void PushQuad(const engine::Vector3 (&c)[4], float u0, float v0, float u1, float v1,
                  engine::Color color, unsigned texture);
    void PushVertex(const UiVertex& v, unsigned texture);
    void FlushUi();
    // The GL texture of `tex` (its grey copy when `grey`), made or refreshed on first use.
    unsigned TextureFor(engine::Texture2D* tex, bool grey = false);
    // The GL texture of a font atlas page, made when the page is first drawn from.
    unsigned FontPage(int page);
    void UploadFontPages();
    engine::Matrix4x4 ViewProjection(const engine::Camera& camera) const;

    unsigned meshProgram_ = 0, uiProgram_ = 0, maskProgram_ = 0;
    std::set<std::string> warnedShaders_;
    unsigned meshVao_[BuiltInMeshes::kCount] = {}, meshVbo_[BuiltInMeshes::kCount] = {};
    unsigned meshIbo_[BuiltInMeshes::kCount] = {};
    unsigned instanceVbo_ = 0;
    int meshVertexCount_[BuiltInMeshes::kCount] = {};
    unsigned uiVao_ = 0, uiVbo_ = 0;
    unsigned whiteTexture_ = 0;
    std::vector<unsigned> fontPages_;
    // Checked through a Ref, so a texture destroyed and another made at its address never
    // draws with the old pixels; entries of destroyed textures are freed each frame.
    struct CachedTexture {
        engine::Ref<engine::Texture2D> texture;
        unsigned id = 0;
        std::uint64_t version = 0;
    };
    std::map<const engine::Texture2D*, CachedTexture> textures_;
    std::map<const engine::Texture2D*, CachedTexture> greyTextures_;
    FontAtlas font_;
    TextShaper shaper_{font_.fonts()};
    TextLayoutCache textLayouts_;
    ShapedTextMeasurer measurer_{font_, shaper_};
    std::vector<UiVertex> uiVerts_;
    std::vector<float> instanceData_;
    SceneParts scene_;
    unsigned uiBatchTexture_ = 0;
    engine::Matrix4x4 uiViewProjection_;
    RenderStats stats_;
};

}  // namespace pev::render
