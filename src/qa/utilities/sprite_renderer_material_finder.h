#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {
namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

// A tool for finding where a material is used: the objects whose sprite renderer draws
// `targetMaterial` itself, or another material of the same name.
class SpriteRendererMaterialFinder : public engine::Behaviour {
  public:
    static constexpr const char* kFoundFormat = "Found {0} (ref:{1} + name:{2}) results.";

    engine::Ref<engine::Material> targetMaterial;
    std::vector<engine::Ref<engine::GameObject>> searchResult;

    // Every sprite renderer the engine knows: the loaded scenes (inactive objects included)
    // and the loaded templates.
    void FindInProject();
    // The sprite renderers of the loaded scenes, inactive ones included.
    void FindInScene();
    void FindInSpriteRenderers(const std::vector<engine::SpriteRenderer*>& renderers);

    int ReferenceMatches() const { return referenceMatches_; }
    int NameMatches() const { return nameMatches_; }

  private:
    int referenceMatches_ = 0;
    int nameMatches_ = 0;
};

}  // namespace pev
