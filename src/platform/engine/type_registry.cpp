/*
 * Maps type names and C++ types to TypeInfo records and fills the table with Transform,
 * RectTransform and Camera on first use. Each built-in field is a pair of closures over a getter
 * and a setter, so loading from JSON and cloning both write through the setter. One vector owns
 * the records while two maps point into it, and Add() keeps the three in step. CreateComponent()
 * finds a record by name, runs its factory and hands the result over as a Component.
 */
#include "platform/engine/type_registry.h"

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/debug.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/rect_transform.h"

namespace pev::engine {

namespace {

// A field of a built-in type, read and copied through its getter and setter.
template <class T, class V>
FieldInfo Accessor(std::string name, V (T::*get)() const, void (T::*set)(V)) {
    FieldInfo f;
    f.name = std::move(name);
    // The object must really be a T: the cast is unchecked. The value starts as the current one,
    // so whatever the codec leaves untouched goes back unchanged.
    f.read = [get, set](Object& o, const Json& j, ReadContext& ctx) {
        auto& t = static_cast<T&>(o);
        V v = (t.*get)();
        FieldCodec<V>::Read(j, v, ctx);
        (t.*set)(v);
    };
    // The clone context goes unused because these plain values hold no references to remap.
    f.copy = [get, set](const Object& s, Object& d, CloneContext&) {
        (static_cast<T&>(d).*set)((static_cast<const T&>(s).*get)());
    };
    return f;
}

// localRotation and localEulerAngles write the same quaternion, so when both are applied the later
// one wins. The cast on SetLocalScale picks the Vector3 overload over the uniform float one.
std::vector<FieldInfo> TransformFields() {
    return {Accessor<Transform, Vector3>("localPosition", &Transform::localPosition,
                                         &Transform::SetLocalPosition),
            Accessor<Transform, Quaternion>("localRotation", &Transform::localRotation,
                                            &Transform::SetLocalRotation),
            Accessor<Transform, Vector3>("localEulerAngles", &Transform::localEulerAngles,
                                         &Transform::SetLocalEulerAngles),
            Accessor<Transform, Vector3>(
                "localScale", &Transform::localScale,
                static_cast<void (Transform::*)(Vector3)>(&Transform::SetLocalScale))};
}

void RegisterBuiltIns(TypeRegistry& r) {
    // Neither this entry nor RectTransform sets `create`, so CreateComponent() returns null for
    // both names.
    TypeInfo t;
    t.name = "Transform";
    t.type = typeid(Transform);
    t.fields = TransformFields();
    r.Add(std::move(t));

    TypeInfo rt;
    rt.name = "RectTransform";
    rt.type = typeid(RectTransform);
    rt.fields = TransformFields();
    for (auto f :
         {Accessor<RectTransform, Vector2>("anchorMin", &RectTransform::anchorMin,
                                           &RectTransform::SetAnchorMin),
          Accessor<RectTransform, Vector2>("anchorMax", &RectTransform::anchorMax,
                                           &RectTransform::SetAnchorMax),
          Accessor<RectTransform, Vector2>("pivot", &RectTransform::pivot,
                                           &RectTransform::SetPivot),
          Accessor<RectTransform, Vector2>("sizeDelta", &RectTransform::sizeDelta,
                                           &RectTransform::SetSizeDelta),
          Accessor<RectTransform, Vector2>("anchoredPosition", &RectTransform::anchoredPosition,
                                           &RectTransform::SetAnchoredPosition)})
        rt.fields.push_back(std::move(f));
    r.Add(std::move(rt));

    TypeInfo cam;
    cam.name = "Camera";
    cam.type = typeid(Camera);
    cam.create = [] { return std::unique_ptr<Object>(std::make_unique<Camera>()); };
    cam.fields = {
        Accessor<Camera, bool>("orthographic", &Camera::orthographic, &Camera::SetOrthographic),
        Accessor<Camera, float>("orthographicSize", &Camera::orthographicSize,
                                &Camera::SetOrthographicSize),
        Accessor<Camera, float>("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView),
        Accessor<Camera, float>("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane),
        Accessor<Camera, float>("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane),
        Accessor<Camera, float>("depth", &Camera::depth, &Camera::SetDepth),
        Accessor<Camera, int>("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)};
    r.Add(std::move(cam));
}

}  // namespace

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    // Runs once, on the first call. The registry is passed as an argument because calling
    // Instance() from RegisterBuiltIns() would re-enter this initialisation.
    static const bool builtIns = (RegisterBuiltIns(registry), true);
    (void)builtIns;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (auto it = byName_.find(info.name); it != byName_.end()) {
        // Registering again replaces the fields (tests and hot registration do this).
        TypeInfo* existing = it->second;
        // The old type key must go before the assignment below overwrites it. The record keeps its
        // address, so TypeInfo pointers already handed out see the new contents, but pointers into
        // its old fields do not survive. The name is unchanged, so byName_ needs no update.
        byType_.erase(existing->type);
        *existing = std::move(info);
        byType_[existing->type] = existing;
        return *existing;
    }
    // Each record has its own heap allocation, so the map pointers stay valid when types_ grows.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    types_.push_back(std::move(owned));
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
    const TypeInfo* t = Find(name);
    // A record without a factory also gives null, not just an unknown name or a data asset.
    if (!t || t->kind != TypeInfo::Kind::Component || !t->create) return nullptr;
    std::unique_ptr<Object> obj = t->create();
    auto* c = dynamic_cast<Component*>(obj.get());
    if (!c) return nullptr;
    // Ownership is given up only after the cast has succeeded; on the failure path above, `obj`
    // still deletes the object.
    obj.release();
    return std::unique_ptr<Component>(c);
}

}  // namespace pev::engine
