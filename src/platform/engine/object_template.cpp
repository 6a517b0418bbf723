/*
 * Copies game object hierarchies, either into templates that stay detached or into live objects
 * attached to a scene or parent. Cloning runs in two passes: CloneNode builds all the objects and
 * components and records the pairs, then CopyFields fills them in, so that references inside the
 * hierarchy can be resolved. Clone then sets the placement, runs the caller's hook and only then
 * attaches the result. ObjectTemplate keeps a detached root and instantiates it through the same
 * path.
 */
#include "platform/engine/object_template.h"

#include <fmt/format.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/debug.h"
#include "platform/engine/read_context.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/runtime.h"
#include "platform/engine/type_registry.h"

namespace pev::engine {

namespace {

// Links a source component to its copy for the later passes. Both pointers are borrowed; the copy
// is owned by its new game object.
struct ClonePair {
    const Component* original;
    Component* copy;
};

// Builds one node and recurses into its children, adding to the shared context and pair list.
// Field values are not copied yet, because a field may refer to a node that has not been created.
std::unique_ptr<GameObject> CloneNode(const GameObject& o, CloneContext& ctx,
                                      std::vector<ClonePair>& pairs) {
    const bool ui = o.rectTransform() != nullptr;
    auto go = GameObject::MakeDetachedForRuntime(o.name(), ui);
    TemplateCloner::SetActiveSelfDetached(*go, o.activeSelf());
    go->SetTag(o.tag());
    go->SetLayer(o.layer());
    // These entries let a field that points at the original be redirected to the copy.
    ctx.Map(&o, go.get());
    ctx.Map(o.transform(), go->transform());
    pairs.push_back({o.transform(), go->transform()});
    // Starts at 1 because the transform came with the new game object and was paired above.
    for (std::size_t i = 1; i < o.ComponentCount(); ++i) {
        const Component* c = o.ComponentAt(i);
        // typeid of the dereferenced pointer gives the dynamic type, so a derived component is
        // looked up as itself and not as Component.
        const TypeInfo* t = TypeRegistry::Instance().Find(typeid(*c));
        if (!t || !t->create) {
            Debug::LogError(fmt::format(
                "Component {} on '{}' is not a registered type; the clone goes without it",
                typeid(*c).name(), o.name()));
            continue;
        }
        auto made = t->create();
        auto* copy = dynamic_cast<Component*>(made.get());
        if (!copy) continue;
        // Ownership is released only after the cast has succeeded; on the failed path above, the
        // original pointer still frees the object.
        made.release();
        TemplateCloner::AttachDetached(*go, std::unique_ptr<Component>(copy));
        ctx.Map(c, copy);
        pairs.push_back({c, copy});
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        TemplateCloner::AttachChildDetached(*go, CloneNode(*o.ChildAt(i), ctx, pairs));
    return go;
}

// Must run after the whole tree has been built, when the context holds every mapped object. Types
// without registration are skipped.
void CopyFields(const std::vector<ClonePair>& pairs, CloneContext& ctx) {
    for (const auto& p : pairs) {
        const TypeInfo* t = TypeRegistry::Instance().Find(typeid(*p.original));
        if (!t) continue;
        for (const auto& f : t->fields) f.copy(*p.original, *p.copy, ctx);
    }
}

}  // namespace

Component* TemplateCloner::AttachDetached(GameObject& go, std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Sets the owner and the list entry directly, with no further calls on the component.
    raw->gameObject_ = &go;
    go.components_.push_back(std::move(c));
    return raw;
}

// Links both directions: the parent owns the child, and the child holds a plain pointer back.
void TemplateCloner::AttachChildDetached(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent_ = &parent;
    child->scene_ = parent.scene_;
    parent.children_.push_back(std::move(child));
}

// Makes the copy without needing a runtime and without attaching it, and keeps the original name
// with no suffix.
std::unique_ptr<GameObject> TemplateCloner::CloneDetached(const GameObject& original) {
    CloneContext ctx;
    std::vector<ClonePair> pairs;
    auto root = CloneNode(original, ctx, pairs);
    CopyFields(pairs, ctx);
    for (const auto& p : pairs)
        if (auto* b = dynamic_cast<const Behaviour*>(p.original))
            static_cast<Behaviour*>(p.copy)->enabled_ = b->enabled_;
    return root;
}

// Makes a live clone and, if asked, reports through wantedCopy the counterpart of one source
// component. Returns null when there is no runtime.
GameObject* TemplateCloner::Clone(const GameObject& original, const InstantiateOptions& options,
                                  const Component* wanted, Component** wantedCopy) {
    Runtime* rt = Runtime::Current();
    if (!rt) {
        Debug::LogError("Instantiate called with no engine runtime");
        return nullptr;
    }
    CloneContext ctx;
    std::vector<ClonePair> pairs;
    auto root = CloneNode(original, ctx, pairs);
    CopyFields(pairs, ctx);
    for (const auto& p : pairs)
        if (auto* b = dynamic_cast<const Behaviour*>(p.original))
            static_cast<Behaviour*>(p.copy)->enabled_ = b->enabled_;
    root->SetName(original.name() + "(Clone)");

    // Placement, before anything wakes up and reads it.
    Transform* t = root->transform_;
    Transform* parent = options.parent;
    // Whichever of position and rotation is not given comes from the original's world placement.
    Vector3 worldPos = options.position.value_or(original.transform()->position());
    Quaternion worldRot = options.rotation.value_or(original.transform()->rotation());
    // A clone under a parent with none of these options keeps its local placement, so it sits
    // relative to the new parent. Otherwise the world values are converted below.
    const bool useWorld =
        options.position || options.rotation || !parent || options.worldPositionStays;
    if (useWorld) {
        t->localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        // Removing the parent's rotation from the left leaves the local one: under a parent turned
        // 90 degrees about y, a world yaw of 120 becomes a local yaw of 30.
        t->localRotation_ =
            parent ? (Quaternion::Inverse(parent->rotation()) * worldRot).normalized() : worldRot;
    }

    // Filled in before the hook runs, so the hook can already use the counterpart.
    if (wanted && wantedCopy) *wantedCopy = dynamic_cast<Component*>(ctx.Find(wanted));
    // Lets the caller set up the copies while the tree is still detached. The list follows
    // creation order, with a parent's components before those of its children.
    if (options.beforeAwake) {
        std::vector<Component*> all;
        all.reserve(pairs.size());
        for (const auto& p : pairs) all.push_back(p.copy);
        try {
            options.beforeAwake(*root, all);
        } catch (const std::exception& e) {
            // A hook that throws a standard exception is logged and the clone is still attached,
            // with whatever the hook had done so far.
            Debug::LogException(e);
        }
    }
    // Without a parent the clone goes to the creation scene. Ownership of the root passes to the
    // runtime here, so only the returned pointer may be used afterwards.
    GameObject* parentGo = parent ? parent->gameObject() : nullptr;
    GameObject* placed =
        rt->Attach(std::move(root), parentGo, parentGo ? nullptr : rt->Scenes().CreationScene());
    if (placed && useWorld && placed->rectTransform() &&
        (options.position || options.worldPositionStays))
        placed->transform()->SetPosition(worldPos);
    return placed;
}

GameObject* InstantiateObject(const GameObject& original, const InstantiateOptions& options) {
    return TemplateCloner::Clone(original, options, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject& original) {
    return InstantiateObject(original);
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent,
                                bool worldPositionStays) {
    InstantiateOptions o;
    o.parent = parent;
    o.worldPositionStays = worldPositionStays;
    return InstantiateObject(original, o);
}

// ---- ObjectTemplate ----

std::unique_ptr<ObjectTemplate> ObjectTemplate::Create(std::string name, bool ui) {
    auto t = std::make_unique<ObjectTemplate>();
    // Passes a copy of the name, because the next line moves the string away.
    t->SetName(name);
    t->SetRoot(GameObject::MakeDetachedForRuntime(std::move(name), ui));
    return t;
}

std::unique_ptr<ObjectTemplate> ObjectTemplate::FromObject(const GameObject& original) {
    auto t = std::make_unique<ObjectTemplate>();
    t->SetName(original.name());
    // The template holds its own clone, so later changes to the original's hierarchy do not alter
    // it.
    t->SetRoot(TemplateCloner::CloneDetached(original));
    return t;
}

ObjectTemplate::~ObjectTemplate() = default;

void ObjectTemplate::SetRoot(std::unique_ptr<GameObject> root) {
    // Replacing the root destroys the previous one, so pointers into the old tree become invalid.
    root_ = std::move(root);
}

// Sets no position or rotation, so with a parent the template's local placement is kept.
GameObject* ObjectTemplate::Instantiate(Transform* parent, const InstantiateHook& hook) const {
    InstantiateOptions o;
    o.parent = parent;
    o.beforeAwake = hook;
    return Instantiate(o);
}

// The position and rotation are in world space, even when a parent is given.
GameObject* ObjectTemplate::Instantiate(Vector3 position, Quaternion rotation, Transform* parent,
                                        const InstantiateHook& hook) const {
    InstantiateOptions o;
    o.parent = parent;
    o.position = position;
    o.rotation = rotation;
    o.beforeAwake = hook;
    return Instantiate(o);
}

GameObject* ObjectTemplate::Instantiate(const InstantiateOptions& options) const {
    // A template has no root until SetRoot has been given one, so this case is logged and answered
    // with null.
    if (!root_) {
        Debug::LogError(fmt::format("Template '{}' is empty", name()));
        return nullptr;
    }
    return InstantiateObject(*root_, options);
}

}  // namespace pev::engine
