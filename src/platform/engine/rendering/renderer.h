#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math/color.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/sprite.h"

namespace pev::engine {

// Something drawn in the world with one or more materials. `sharedMaterial(s)` are the
// assets as assigned; `material(s)` first give this renderer its own copies (named
// "<name> (Instance)"), so changing them leaves every other user of the asset alone. The
// copies live as long as the renderer. A property block overrides material values for
// this renderer only, without copying anything.
class Renderer : public Behaviour {
  public:
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* m);
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& list);

    // This renderer's own copy of its first material; a renderer without any gets a new
    // default material.
    Material* material();
    void SetMaterial(Material* m) { SetSharedMaterial(m); }
    std::vector<Material*> materials();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    // What the renderer draws with: the property block's value when set, else the first
    // material's.
    Color GetEffectiveColor(std::string_view property) const;
    Vector4 GetEffectiveVector(std::string_view property) const;
    float GetEffectiveFloat(std::string_view property) const;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; }

    bool forceRenderingOff() const { return forceOff_; }
    void SetForceRenderingOff(bool v) { forceOff_ = v; }
    // Enabled, on an active object, and not forced off.
    bool isVisible() const { return isActiveAndEnabled() && !forceOff_; }

  private:
    friend void RegisterRenderingTypes();
    Material* MakeOwn(std::size_t index);

    std::vector<Ref<Material>> materials_;
    std::vector<std::unique_ptr<Material>> instances_;
    MaterialPropertyBlock block_;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    bool forceOff_ = false;
};

class MeshRenderer : public Renderer {
  public:
    const std::string& meshName() const { return meshName_; }
    void SetMeshName(std::string n) { meshName_ = std::move(n); }

  private:
    friend void RegisterRenderingTypes();
    // Which mesh the presenter draws (an asset key or a built-in shape name).
    std::string meshName_;
};

// A sprite in the world, tinted by `color`.
class SpriteRenderer : public Renderer {
  public:
    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* s) { sprite_ = Ref<Sprite>(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }

  private:
    friend void RegisterRenderingTypes();
    Ref<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

// The highlight drawn around an item; on while the component is enabled.
class Outline : public Behaviour {
  public:
    enum class Mode {
        OutlineAll,
        OutlineVisible,
        OutlineHidden,
        OutlineAndSilhouette,
        SilhouetteOnly
    };

    Mode outlineMode() const { return mode_; }
    void SetOutlineMode(Mode m) { mode_ = m; }
    Color outlineColor() const { return color_; }
    void SetOutlineColor(Color c) { color_ = c; }
    float outlineWidth() const { return width_; }
    // Widths are clamped to 0..10.
    void SetOutlineWidth(float w);
    // Drawn now: enabled and on an active object.
    bool isShown() const { return isActiveAndEnabled(); }

  private:
    friend void RegisterRenderingTypes();
    Mode mode_ = Mode::OutlineAll;
    Color color_ = Color::white();
    float width_ = 2.0f;
};

}  // namespace pev::engine
