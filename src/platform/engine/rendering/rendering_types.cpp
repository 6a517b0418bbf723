/*
 * Describes the rendering components, data assets and their helper structs and enums to the
 * serialization layer, pairing each document field name with a member or a read function. Plain
 * members go through Field(); material values and the sprite rectangle need more than a member
 * write, so they get hand-built FieldInfo entries pushed onto the type's field list. The
 * registration function names private members, which works because the classes declare it a
 * friend; moving a registration into another function would lose that access.
 */
#include "platform/engine/rendering/rendering_types.h"

#include "platform/engine/rendering/light.h"

#include "platform/engine/rendering/material.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/rendering/sprite_atlas.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/serialization.h"

namespace pev::engine {

// A number (one constant), [min, max] or {"min", "max"} (drawn between two constants).
template <>
struct FieldCodec<MinMaxCurve> {
    // Tries the three accepted forms in turn and returns at the first match: 2 gives
    // MinMaxCurve(2), while [1, 3] and {"min": 1, "max": 3} both give MinMaxCurve(1, 3). The size
    // and type checks come before each get, so [1, 2, 3] or ["a", 2] falls through to the failure
    // at the end with v unchanged. This specialisation has to be declared ahead of the first use
    // that would instantiate the codec for MinMaxCurve, so keep it above the registrations.
    static void Read(const Json& j, MinMaxCurve& v, ReadContext& ctx) {
        if (j.is_number()) {
            v = MinMaxCurve(j.get<float>());
            return;
        }
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            v = MinMaxCurve(j[0].get<float>(), j[1].get<float>());
            return;
        }
        if (j.is_object() && j.contains("min") && j.contains("max") && j["min"].is_number() &&
            j["max"].is_number()) {
            v = MinMaxCurve(j["min"].get<float>(), j["max"].get<float>());
            return;
        }
        // The doubled braces are fmt escapes and come out as single ones; only the last {} is a
        // placeholder, filled with the JSON type name.
        ctx.Fail(fmt::format("expected a number, [min, max] or {{\"min\", \"max\"}}, found {}",
                             j.type_name()));
    }
    static void Copy(const MinMaxCurve& s, MinMaxCurve& d, CloneContext&) { d = s; }
};

namespace {

// Material values by property name: {"colors": {"_TintColor": "#FF0000"}, "floats": {...}}.
template <class V, class Apply>
FieldInfo MaterialMapField(std::string name, Apply apply) {
    // The entry is built by hand because one document field spreads over many named values rather
    // than one member. V picks the codec for the values, and apply is captured by copy, since the
    // read function is called after this helper has returned.
    FieldInfo f;
    f.name = std::move(name);
    f.read = [apply](Object& o, const Json& j, ReadContext& ctx) {
        // The map starts empty on each read, so apply runs only for names present in the document,
        // in sorted order. Values under other names are not touched by this field.
        std::map<std::string, V> values;
        FieldCodec<std::map<std::string, V>>::Read(j, values, ctx);
        // The downcast is unchecked, so this entry may only be added to the field list of Material
        // or a type derived from it.
        for (const auto& [k, v] : values) apply(static_cast<Material&>(o), k, v);
    };
    // Clones of materials go through Material::Clone; templates never hold materials.
    f.copy = [](const Object&, Object&, CloneContext&) {};
    return f;
}

}  // namespace

void RegisterRenderingTypes() {
    // The strings are the names documents use for the enum values, so changing one changes the
    // document format, while renaming the C++ enumerator doesn't. A new enumerator needs its own
    // line here to have a name.
    RegisterEnum<MinMaxCurve::Mode>({{"Constant", MinMaxCurve::Mode::Constant},
                                     {"TwoConstants", MinMaxCurve::Mode::TwoConstants}});
    RegisterEnum<ParticleSystemStopAction>({{"None", ParticleSystemStopAction::None},
                                            {"Disable", ParticleSystemStopAction::Disable},
                                            {"Destroy", ParticleSystemStopAction::Destroy},
                                            {"Callback", ParticleSystemStopAction::Callback}});
    RegisterEnum<ParticleShapeModule::Shape>(
        {{"Sphere", ParticleShapeModule::Shape::Sphere},
         {"Hemisphere", ParticleShapeModule::Shape::Hemisphere},
         {"Cone", ParticleShapeModule::Shape::Cone}});
    RegisterEnum<Outline::Mode>({{"OutlineAll", Outline::Mode::OutlineAll},
                                 {"OutlineVisible", Outline::Mode::OutlineVisible},
                                 {"OutlineHidden", Outline::Mode::OutlineHidden},
                                 {"OutlineAndSilhouette", Outline::Mode::OutlineAndSilhouette},
                                 {"SilhouetteOnly", Outline::Mode::SilhouetteOnly}});

    RegisterStruct<ParticleBurst>()
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycleCount", &ParticleBurst::cycleCount)
        .Field("repeatInterval", &ParticleBurst::repeatInterval);
    RegisterStruct<ParticleMainModule>()
        .Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("startDelay", &ParticleMainModule::startDelay)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("simulationSpeed", &ParticleMainModule::simulationSpeed)
        .Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("stopAction", &ParticleMainModule::stopAction);
    RegisterStruct<ParticleEmissionModule>()
        .Field("enabled", &ParticleEmissionModule::enabled)
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("bursts", &ParticleEmissionModule::bursts);
    RegisterStruct<ParticleShapeModule>()
        .Field("enabled", &ParticleShapeModule::enabled)
        .Field("shapeType", &ParticleShapeModule::shapeType)
        .Field("radius", &ParticleShapeModule::radius)
        .Field("angle", &ParticleShapeModule::angle);

    // Field names need not match the members: "randomSeed" stands for seed_ and
    // "useAutoRandomSeed" for autoSeed_. Members can be renamed freely as long as the strings
    // stay.
    detail::RegisterComponent<ParticleSystem>("ParticleSystem")
        .Field("main", &ParticleSystem::main_)
        .Field("emission", &ParticleSystem::emission_)
        .Field("shape", &ParticleSystem::shape_)
        .Field("randomSeed", &ParticleSystem::seed_)
        .Field("useAutoRandomSeed", &ParticleSystem::autoSeed_);

    // Adds the fields that both renderer types share, so that they can't drift apart. The
    // parameter is auto& to accept either registration object, and by reference so the fields go
    // onto the caller's own. The lambda sits inside the friend function and so may name Renderer's
    // private members. The copies, the property block and the forced-off flag are not listed,
    // which keeps them as run-time state.
    auto RendererFields = [](auto& r) {
        r.Field("materials", &Renderer::materials_)
            .Field("sortingLayerName", &Renderer::sortingLayerName_)
            .Field("sortingOrder", &Renderer::sortingOrder_);
    };
    // Held in a variable so that the shared fields can be added first and the type's own after
    // them.
    auto mesh = detail::RegisterComponent<MeshRenderer>("MeshRenderer");
    RendererFields(mesh);
    mesh.Field("mesh", &MeshRenderer::meshName_);

    auto sprite = detail::RegisterComponent<SpriteRenderer>("SpriteRenderer");
    RendererFields(sprite);
    sprite.Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_);

    detail::RegisterComponent<Outline>("Outline")
        .Field("outlineMode", &Outline::mode_)
        .Field("outlineColor", &Outline::color_)
        .Field("outlineWidth", &Outline::width_);
    detail::RegisterComponent<Light>("Light")
        .Field("color", &Light::color_)
        .Field("intensity", &Light::intensity_)
        .Field("ambientColor", &Light::ambient_);

    auto material = detail::RegisterDataAsset<Material>("Material");
    material.Field("shader", &Material::shader_);
    // Each of the four maps differs only in its value type and in the Material setter it calls.
    // With {"floats": {"_Cutoff": 0.5}}, the callback runs once as SetFloat("_Cutoff", 0.5).
    material.Info().fields.push_back(MaterialMapField<Color>(
        "colors", [](Material& m, const std::string& k, Color v) { m.SetColor(k, v); }));
    material.Info().fields.push_back(MaterialMapField<Vector4>(
        "vectors", [](Material& m, const std::string& k, Vector4 v) { m.SetVector(k, v); }));
    material.Info().fields.push_back(MaterialMapField<float>(
        "floats", [](Material& m, const std::string& k, float v) { m.SetFloat(k, v); }));
    material.Info().fields.push_back(MaterialMapField<Ref<Texture2D>>(
        "textures", [](Material& m, const std::string& k, const Ref<Texture2D>& v) {
            // The map holds references, while the setter is given the pointer inside, which is
            // null for an empty reference.
            m.SetTexture(k, v.Get());
        }));

    detail::RegisterDataAsset<Texture2D>("Texture2D")
        .Field("width", &Texture2D::width_)
        .Field("height", &Texture2D::height_)
        .Field("imagePath", &Texture2D::imagePath_);

    auto spriteAsset = detail::RegisterDataAsset<Sprite>("Sprite");
    spriteAsset.Field("texture", &Sprite::texture_)
        .Field("pivot", &Sprite::pivot_)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit_)
        .Field("border", &Sprite::border_);
    // The rectangle needs its own reader because reading it must also record that the document
    // supplied one.
    FieldInfo rect;
    rect.name = "rect";
    rect.read = [](Object& o, const Json& j, ReadContext& ctx) {
        auto& s = static_cast<Sprite&>(o);
        FieldCodec<Rect>::Read(j, s.rect_, ctx);
        // Sprite::OnLoaded() replaces the rectangle with the full texture size while this flag is
        // false. Without it, a rectangle given in the document would be overwritten.
        s.rectSet_ = true;
    };
    // Copying through this entry does nothing, so the target keeps its own rect_ and rectSet_.
    rect.copy = [](const Object&, Object&, CloneContext&) {};
    spriteAsset.Info().fields.push_back(std::move(rect));

    detail::RegisterDataAsset<SpriteAtlas>("SpriteAtlas")
        .Field("tag", &SpriteAtlas::tag_)
        .Field("sprites", &SpriteAtlas::sprites_);
}

}  // namespace pev::engine
