/*
 * Maps JSON values to typed fields and copies those fields when objects are cloned. FieldCodec is
 * chosen by the field's type at compile time, and containers and structs call the codecs of their
 * elements, so a nested value is handled by recursion. Enums and structs depend on static lists
 * that RegisterEnum and RegisterStruct must fill before a document uses them. References by id are
 * the exception to reading in one pass: they are queued with ctx.Defer and written later, so the
 * fields they point at must not move in between.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/json_fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/animation_curve.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector4.h"
#include "platform/engine/read_context.h"
#include "platform/engine/ref.h"

namespace pev::engine {

using Json = nlohmann::json;

// Asset references resolve through the library without this header knowing its type.
Object* LoadAssetForReference(ReadContext& ctx, const std::string& key);
// The root object of a template, or null for other objects.
GameObject* TemplateRootOf(Object* object);

// Names of an enum's values for documents; registered with RegisterEnum.
template <class E>
struct EnumNames {
    // The list is a local static, so it is built on first use and registration may run during
    // static initialisation. There is one list for each enum type.
    static std::vector<std::pair<std::string, E>>& List() {
        static std::vector<std::pair<std::string, E>> list;
        return list;
    }
};

template <class E>
void RegisterEnum(std::vector<std::pair<std::string, E>> names) {
    // Replaces the former list, so registering an enum again does not leave old names behind.
    EnumNames<E>::List() = std::move(names);
}

// Serialised fields of a plain struct (a serialisable class inside a component or asset).
template <class S>
struct StructFields {
    // The two functions hide the member's type, which lets fields of different types share one
    // list.
    struct Field {
        std::string name;
        std::function<void(S&, const Json&, ReadContext&)> read;
        std::function<void(const S&, S&, CloneContext&)> copy;
    };
    static std::vector<Field>& List() {
        static std::vector<Field> list;
        return list;
    }
    // Kept apart from the list so that a struct registered with no fields still counts as
    // registered.
    static bool& Registered() {
        static bool registered = false;
        return registered;
    }
};

// Left undefined, so a field type that no specialisation matches fails to compile.
template <class V, class Enable = void>
struct FieldCodec;

namespace detail {
// Types with a codec of their own, kept out of the plain-struct codec.
template <class T>
struct HasOwnCodec : std::false_type {};
// A vector is also a class, so without this entry the plain-struct codec would match it too and
// compete with the vector codec. A new codec for another class template needs an entry here for
// the same reason.
template <class V>
struct HasOwnCodec<std::vector<V>> : std::true_type {};
template <class V>
struct HasOwnCodec<std::map<std::string, V>> : std::true_type {};
template <class T>
struct HasOwnCodec<Ref<T>> : std::true_type {};
template <>
struct HasOwnCodec<std::string> : std::true_type {};
template <>
struct HasOwnCodec<Vector2> : std::true_type {};
template <>
struct HasOwnCodec<Vector3> : std::true_type {};
template <>
struct HasOwnCodec<Vector4> : std::true_type {};
template <>
struct HasOwnCodec<Quaternion> : std::true_type {};
template <>
struct HasOwnCodec<Color> : std::true_type {};
template <>
struct HasOwnCodec<Rect> : std::true_type {};
template <>
struct HasOwnCodec<AnimationCurve> : std::true_type {};
}  // namespace detail

namespace detail {
inline float Num(const Json& j, ReadContext& ctx) {
    // The test must come first, because get<float> would also accept a boolean and turn true into
    // 1.
    if (!j.is_number()) ctx.Fail(fmt::format("expected a number, found {}", j.type_name()));
    return j.get<float>();
}
// Reads [x, y, ...] or {"x": .., "y": ..}.
inline void Floats(const Json& j, ReadContext& ctx, float* out, const char* const* names, int n) {
    // out must point at n floats that lie one after another in the order of names; callers pass
    // the address of a value's first member. Reordering the members of such a type would change
    // what documents mean.
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != n)
            ctx.Fail(fmt::format("expected {} numbers, found {}", n, j.size()));
        for (int i = 0; i < n; ++i) out[i] = Num(j[i], ctx);
    } else if (j.is_object()) {
        // An object may give just some of the members: {"y": 2} sets y and leaves the others as
        // they were. The list form has to be complete.
        for (int i = 0; i < n; ++i)
            if (auto it = j.find(names[i]); it != j.end()) out[i] = Num(*it, ctx);
    } else {
        ctx.Fail(fmt::format("expected an array of {} numbers, found {}", n, j.type_name()));
    }
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, ReadContext& ctx) {
        if (!j.is_boolean())
            ctx.Fail(fmt::format("expected true or false, found {}", j.type_name()));
        v = j.get<bool>();
    }
    static void Copy(const bool& s, bool& d, CloneContext&) { d = s; }
};

template <class N>
struct FieldCodec<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
    static void Read(const Json& j, N& v, ReadContext& ctx) {
        if (!j.is_number()) ctx.Fail(fmt::format("expected a number, found {}", j.type_name()));
        if constexpr (std::is_integral_v<N>) {
            // A number written with a fraction part is refused even when that part is zero, so 2
            // is accepted and 2.0 is not.
            if (!j.is_number_integer()) ctx.Fail("expected a whole number");
        }
        v = j.get<N>();
    }
    static void Copy(const N& s, N& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, ReadContext& ctx) {
        if (!j.is_string()) ctx.Fail(fmt::format("expected a string, found {}", j.type_name()));
        v = j.get<std::string>();
    }
    static void Copy(const std::string& s, std::string& d, CloneContext&) { d = s; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& j, E& v, ReadContext& ctx) {
        // A number is cast without looking at the registered names, so it works for an enum that
        // has none.
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<std::int64_t>());
            return;
        }
        if (!j.is_string())
            ctx.Fail(fmt::format("expected an enum name or number, found {}", j.type_name()));
        const auto name = j.get<std::string>();
        // Names must match exactly, case included. If a name is listed twice, the first entry
        // wins.
        for (const auto& [n, e] : EnumNames<E>::List()) {
            if (n == name) {
                v = e;
                return;
            }
        }
        ctx.Fail(fmt::format("unknown enum value '{}'", name));
    }
    static void Copy(const E& s, E& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& j, Vector2& v, ReadContext& ctx) {
        static const char* const n[] = {"x", "y"};
        detail::Floats(j, ctx, &v.x, n, 2);
    }
    static void Copy(const Vector2& s, Vector2& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& j, Vector3& v, ReadContext& ctx) {
        static const char* const n[] = {"x", "y", "z"};
        detail::Floats(j, ctx, &v.x, n, 3);
    }
    static void Copy(const Vector3& s, Vector3& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<Vector4> {
    static void Read(const Json& j, Vector4& v, ReadContext& ctx) {
        static const char* const n[] = {"x", "y", "z", "w"};
        detail::Floats(j, ctx, &v.x, n, 4);
    }
    static void Copy(const Vector4& s, Vector4& d, CloneContext&) { d = s; }
};

// [x, y, z, w], or {"euler": [x, y, z]} in degrees.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& j, Quaternion& v, ReadContext& ctx) {
        // This form is tested before the general one, since Floats would find none of its four
        // names in {"euler": ...} and leave v unchanged without an error.
        if (j.is_object() && j.contains("euler")) {
            Vector3 e;
            ReadContext::Scope s(ctx, "euler");
            FieldCodec<Vector3>::Read(j["euler"], e, ctx);
            v = Quaternion::Euler(e);
            return;
        }
        static const char* const n[] = {"x", "y", "z", "w"};
        detail::Floats(j, ctx, &v.x, n, 4);
        // Rotations are expected at unit length, while a document may hold rounded numbers such as
        // [0, 0.7071, 0, 0.7071].
        v = v.normalized();
    }
    static void Copy(const Quaternion& s, Quaternion& d, CloneContext&) { d = s; }
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& v, ReadContext& ctx);
    static void Copy(const Color& s, Color& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<Rect> {
    static void Read(const Json& j, Rect& v, ReadContext& ctx) {
        static const char* const n[] = {"x", "y", "width", "height"};
        detail::Floats(j, ctx, &v.x, n, 4);
    }
    static void Copy(const Rect& s, Rect& d, CloneContext&) { d = s; }
};

// {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]} or just the key list.
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const Json& j, AnimationCurve& v, ReadContext& ctx);
    static void Copy(const AnimationCurve& s, AnimationCurve& d, CloneContext&) { d = s; }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const Json& j, std::vector<V>& v, ReadContext& ctx) {
        if (!j.is_array()) ctx.Fail(fmt::format("expected a list, found {}", j.type_name()));
        // Sized first so that deferred references keep pointing at stable elements.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope s(ctx, fmt::format("[{}]", i));
            FieldCodec<V>::Read(j[i], v[i], ctx);
        }
    }
    // Elements go through their own codec instead of one vector assignment, so that references
    // inside them are redirected to cloned objects.
    static void Copy(const std::vector<V>& s, std::vector<V>& d, CloneContext& ctx) {
        d.clear();
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<V>::Copy(s[i], d[i], ctx);
    }
};

template <class V>
struct FieldCodec<std::map<std::string, V>> {
    static void Read(const Json& j, std::map<std::string, V>& v, ReadContext& ctx) {
        if (!j.is_object()) ctx.Fail(fmt::format("expected an object, found {}", j.type_name()));
        v.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            ReadContext::Scope s(ctx, it.key());
            // Indexing creates the entry before it is read. std::map does not move its entries
            // when others are added, so a deferred reference may keep the address of one.
            FieldCodec<V>::Read(it.value(), v[it.key()], ctx);
        }
    }
    static void Copy(const std::map<std::string, V>& s, std::map<std::string, V>& d,
                     CloneContext& ctx) {
        d.clear();
        // Works per entry for the same reason as the vector codec: a value may hold references
        // that need mapping.
        for (const auto& [k, val] : s) FieldCodec<V>::Copy(val, d[k], ctx);
    }
};

namespace detail {
// Turns a referenced object into the requested kind: an object stands for its components
// and a component for its object; a template stands for its root.
template <class T>
T* ConvertReference(Object* o) {
    if (!o) return nullptr;
    // A direct match comes before the template step, so a field that asks for the template's own
    // type gets the template and not its root.
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if (GameObject* root = TemplateRootOf(o)) o = root;
    // The split is made at compile time so that GetComponent is not instantiated with GameObject,
    // which is reached here directly or as a component's owner.
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* go = dynamic_cast<GameObject*>(o)) return go;
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
        return nullptr;
    } else {
        if (auto* t = dynamic_cast<T*>(o)) return t;
        GameObject* go = dynamic_cast<GameObject*>(o);
        if (!go) {
            if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
        }
        // A field for one component type may name a sibling: the id of another component leads to
        // its object, and from there to the component of type T. Null means that the object has
        // none.
        return go ? go->GetComponent<T>() : nullptr;
    }
}
}  // namespace detail

// null, {"ref": "<id in this document>"} or {"asset": "<asset key>"}.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, ReadContext& ctx) {
        // Cleared first, so the field is empty for null and also until a deferred reference has
        // been resolved.
        v.Reset();
        if (j.is_null()) return;
        if (!j.is_object())
            ctx.Fail(fmt::format("expected null, {{\"ref\": id}} or {{\"asset\": key}}, found {}",
                                 j.type_name()));
        // With both keys present "ref" is used and "asset" is not looked at.
        if (auto it = j.find("ref"); it != j.end()) {
            if (!it->is_string()) ctx.Fail("\"ref\" must be a string id");
            std::string id = it->get<std::string>();
            // The id may belong to an object that comes later in the document, so the lookup
            // waits. The closure keeps plain pointers to the field and the context; both must
            // still exist at the same address when it runs.
            Ref<T>* target = &v;
            ReadContext* c = &ctx;
            ctx.Defer([target, id, c] {
                Object* o = c->FindId(id);
                if (!o) c->Fail(fmt::format("no object or component with id '{}'", id));
                T* t = detail::ConvertReference<T>(o);
                if (!t) c->Fail(fmt::format("'{}' is not of the field's type", id));
                *target = Ref<T>(t);
            });
            return;
        }
        if (auto it = j.find("asset"); it != j.end()) {
            if (!it->is_string()) ctx.Fail("\"asset\" must be a string key");
            std::string key = it->get<std::string>();
            // Assets do not depend on the rest of the document, so they are resolved at once and
            // need no deferral.
            Object* o = LoadAssetForReference(ctx, key);
            if (!o) ctx.Fail(fmt::format("asset '{}' could not be loaded", key));
            T* t = detail::ConvertReference<T>(o);
            if (!t) ctx.Fail(fmt::format("asset '{}' is not of the field's type", key));
            v = Ref<T>(t);
            return;
        }
        ctx.Fail("expected \"ref\" or \"asset\"");
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, CloneContext& ctx) {
        // A reference to something inside the cloned set must lead to its copy, and one to
        // anything else stays shared. If a door and its handle are cloned together, the new door
        // refers to the new handle, while its reference to a material outside the set still names
        // the old one.
        T* t = s.Get();
        const Object* o = t && s.RawHandle() ? s.RawHandle()->object : nullptr;
        if (Object* mapped = o ? ctx.Find(o) : nullptr) {
            d = Ref<T>(dynamic_cast<T*>(mapped));
            return;
        }
        d = s;
    }
};

namespace detail {
// A struct declared with PEV_JSON_FIELDS reads as it does from a save, with the asset
// document's rule for unknown keys (warned and skipped); its warnings name the asset field.
template <class S>
void ReadJsonModel(const Json& j, S& v, ReadContext& ctx) {
    if (!j.is_object()) ctx.Fail(fmt::format("expected an object, found {}", j.type_name()));
    json::ReadContext read;
    read.SetWarnOnUnknownKeys(true);
    json::ReadValue(json::Json(j), v, read);
    // Passed on through ctx once the whole value has been read, so they join the document's other
    // warnings.
    for (const std::string& warning : read.TakeWarnings()) ctx.Warn(warning);
}
}  // namespace detail

// Plain structs: those registered with RegisterStruct (they may hold references), else those
// declared with PEV_JSON_FIELDS, so one declaration serves saves and templates.
template <class S>
struct FieldCodec<S, std::enable_if_t<std::is_class_v<S> && !std::is_base_of_v<Object, S> &&
                                      !detail::HasOwnCodec<S>::value>> {
    static void Read(const Json& j, S& v, ReadContext& ctx) {
        // Registration is asked first, so a struct that is both registered and declared with
        // PEV_JSON_FIELDS uses its registered fields.
        if (!StructFields<S>::Registered()) {
            // ReadJsonModel is compiled only for declared structs. For other types a forgotten
            // registration shows up here, when a document is read.
            if constexpr (json::Access::IsModel<S>()) {
                detail::ReadJsonModel(j, v, ctx);
                return;
            }
            ctx.Fail("the field's type is not registered for documents");
        }
        if (!j.is_object()) ctx.Fail(fmt::format("expected an object, found {}", j.type_name()));
        // Fields are read in the order of registration, whatever the order in the document. One
        // that the document leaves out keeps the value v already has.
        for (auto& f : StructFields<S>::List()) {
            auto it = j.find(f.name);
            if (it == j.end()) continue;
            ReadContext::Scope s(ctx, f.name);
            f.read(v, *it, ctx);
        }
        // A second pass over the document finds keys that no field claimed. With a field "speed",
        // a document holding "sped" gets a warning and the field keeps its value.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (auto& f : StructFields<S>::List()) known = known || f.name == it.key();
            if (!known) {
                ReadContext::Scope s(ctx, it.key());
                ctx.Warn("unknown field, ignored");
            }
        }
    }
    static void Copy(const S& s, S& d, CloneContext& ctx) {
        // The assignment carries over members that were not registered. The registered ones are
        // then copied again by their codecs, because plain assignment would leave references aimed
        // at the original objects.
        d = s;
        for (auto& f : StructFields<S>::List()) f.copy(s, d, ctx);
    }
};

template <class S>
class StructRegistration {
  public:
    // Creating the registration is what marks the struct as registered, before any field is added.
    StructRegistration() { StructFields<S>::Registered() = true; }
    template <class V>
    StructRegistration& Field(std::string name, V S::*member) {
        // V is deduced from the member pointer, so the codec for the field is settled at compile
        // time. The closures hold only that pointer and take the struct itself as an argument.
        typename StructFields<S>::Field f;
        f.name = std::move(name);
        f.read = [member](S& s, const Json& j, ReadContext& ctx) {
            FieldCodec<V>::Read(j, s.*member, ctx);
        };
        f.copy = [member](const S& s, S& d, CloneContext& ctx) {
            FieldCodec<V>::Copy(s.*member, d.*member, ctx);
        };
        // Entries are appended without a check for equal names; two fields of one name would both
        // read the same key.
        StructFields<S>::List().push_back(std::move(f));
        return *this;
    }
};

template <class S>
StructRegistration<S> RegisterStruct() {
    // Clearing first lets a struct be registered again without doubling its fields. The returned
    // object holds no state of its own, so it can be dropped once the chained Field calls are
    // done.
    StructFields<S>::List().clear();
    return StructRegistration<S>();
}

}  // namespace pev::engine
