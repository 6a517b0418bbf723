/*
 * Gathers sprite renderers, from the loaded scenes alone or together with those inside loaded
 * templates, and lists the objects that use the target material. Both searches hand their
 * renderers to FindInSpriteRenderers, which does the matching. Each run replaces searchResult and
 * the two counts.
 */
#include "qa/utilities/sprite_renderer_material_finder.h"

#include "platform/base/composite_format.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/runtime.h"

namespace pev {

void SpriteRendererMaterialFinder::FindInProject() {
    std::vector<engine::SpriteRenderer*> renderers;
    if (auto* runtime = engine::Runtime::Current())
        renderers = runtime->FindObjectsOfType<engine::SpriteRenderer>(true);
    engine::AssetLibrary::Instance().ForEachLoaded([&](const std::string&, engine::Object& asset) {
        auto* prefab = dynamic_cast<engine::ObjectTemplate*>(&asset);
        // Loaded assets of other types are passed over, as are templates without a root object.
        if (!prefab || !prefab->root()) return;
        for (auto* r : prefab->root()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            renderers.push_back(r);
    });
    FindInSpriteRenderers(renderers);
}

void SpriteRendererMaterialFinder::FindInScene() {
    auto* runtime = engine::Runtime::Current();
    FindInSpriteRenderers(runtime ? runtime->FindObjectsOfType<engine::SpriteRenderer>(true)
                                  : std::vector<engine::SpriteRenderer*>{});
}

void SpriteRendererMaterialFinder::FindInSpriteRenderers(
    const std::vector<engine::SpriteRenderer*>& renderers) {
    // Clearing comes before the target check, so a search without a target leaves an empty result
    // instead of the last matches.
    searchResult.clear();
    referenceMatches_ = 0;
    nameMatches_ = 0;
    const engine::Material* target = targetMaterial.Get();
    if (!target) {
        engine::Debug::LogError("SpriteRendererMaterialFinder | No target material to search for.");
    } else {
        const std::string& targetName = target->name();
        for (engine::SpriteRenderer* renderer : renderers) {
            if (!renderer) continue;
            const engine::Material* material = renderer->sharedMaterial();
            if (!material) continue;
            // Identity is tested before the name, so a renderer adds to one count only and the
            // list's size is their sum: two users of the target and one of a namesake log "Found 3
            // (ref:2 + name:1) results."
            if (material == target) {
                searchResult.emplace_back(renderer->gameObject());
                ++referenceMatches_;
            } else if (material->name() == targetName) {
                searchResult.emplace_back(renderer->gameObject());
                ++nameMatches_;
            }
        }
    }
    engine::Debug::Log(Format(kFoundFormat, static_cast<int>(searchResult.size()),
                              referenceMatches_, nameMatches_));
}

}  // namespace pev
