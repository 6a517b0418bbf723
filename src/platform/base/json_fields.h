#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/result.h"

// The JSON form of plain serialised fields, used for save files, caches and remote data.
//
// A model lists its fields once, inside the class, with their member names as the JSON keys:
//
//     struct CoreDataModel {
//         int _currentLevel = 1;
//         bool _isBuyer = false;
//         PEV_JSON_FIELDS(CoreDataModel, _currentLevel, _isBuyer)
//     };
//     struct Derived : CoreDataModel {
//         std::string _name;
//         PEV_JSON_FIELDS_DERIVED(Derived, CoreDataModel, _name)   // base fields first
//     };
//
// Writing gives one compact object with the fields in declaration order. Reading keeps the
// default of an absent field, skips unknown keys (silently, unless the ReadContext asks for
// warnings: the engine does for asset documents), and keeps the default of a field whose
// value has the wrong kind (reported as a warning in the ReadReport); a text that is not JSON
// at all is a failed Result. Nothing throws out of this header's functions.
//
// Value kinds: models, std::vector, std::array, bool, integers (range-checked on read), float
// (written as its shortest round-trip text), double, std::string, enums (as integers),
// std::pair (as {"Item1","Item2"}), any colour type with float members r, g, b, a (as
// {"r","g","b","a"}), a raw Json value, and any type with a Codec<T> specialisation.
//
// Hooks: a model may define `void OnBeforeSerialize()` (called on the object before its fields
// are written) and `void OnAfterDeserialize()` (called after its fields are read); private is
// fine. Because the hook may change the object, writing takes a non-const model; writing a
// const model writes a copy.
namespace pev::json {

using Json = nlohmann::ordered_json;

// Warnings of one read: one line per field whose value was not used.
struct ReadReport {
    std::vector<std::string> warnings;
};

// Tracks where the reader is, so a warning names the field ("_levels[3]._goal").
class ReadContext {
  public:
    // Unknown keys are always skipped; they are reported only for documents written for this
    // build (asset documents), never for saves, caches or remote data written by other versions.
    void SetWarnOnUnknownKeys(bool warn) { warnOnUnknownKeys_ = warn; }
    bool WarnsOnUnknownKeys() const { return warnOnUnknownKeys_; }

    void Warn(std::string_view message);
    std::string Path() const;
    std::vector<std::string> TakeWarnings() { return std::move(warnings_); }

    void PushKey(std::string_view key) { path_.emplace_back(key); }
    void PushIndex(std::size_t index) { path_.push_back("[" + std::to_string(index) + "]"); }
    void Pop() { path_.pop_back(); }

  private:
    std::vector<std::string> path_;
    std::vector<std::string> warnings_;
    bool warnOnUnknownKeys_ = false;
};

// Extension point for a value type with its own JSON form:
//   template <> struct pev::json::Codec<MyType> {
//       static void Write(Json& out, const MyType& value);
//       static bool Read(const Json& in, MyType& value, ReadContext& ctx);  // false: wrong kind
//   };
template <class T, class Enable = void>
struct Codec {};

// One registered field: its JSON name and the member it reads and writes.
template <class C, class M>
struct Field {
    std::string_view name;
    M C::*member;
};

template <class C, class M>
constexpr Field<C, M> MakeField(std::string_view name, M C::*member) {
    return {name, member};
}

struct NoBase {};
// First element of every field tuple, so the registration macro can put a comma before each
// field.
struct FieldListStart {};

// Text helpers (json_fields.cpp).
// Parses a whole document; a leading UTF-8 BOM is accepted; failures carry the parser's text.
Result<Json> Parse(std::string_view text);
// Compact text; invalid UTF-8 inside strings is replaced rather than thrown on.
std::string Dump(const Json& value);
// The double whose shortest text is the float's shortest round-trip text (0.1f -> 0.1).
double ShortestFloatAsDouble(float value);
const char* KindName(const Json& value);

// Friend of every registered model, so registered fields and hooks may be private.
struct Access {
    template <class T>
    static constexpr bool IsModel() {
        return requires {
            typename T::PevJsonSelf;
        };
    }
    // Type functions rather than alias templates: GCC checks an alias template's access in
    // the user's context, which would lose the friendship.
    template <class T>
    static auto SelfOf() -> std::type_identity<typename T::PevJsonSelf>;
    template <class T>
    static auto BaseOf() -> std::type_identity<typename T::PevJsonBase>;
    template <class T>
    using Self = typename decltype(SelfOf<T>())::type;
    template <class T>
    using Base = typename decltype(BaseOf<T>())::type;
    template <class T>
    static constexpr auto Fields() {
        return T::PevJsonFields();
    }
    template <class T>
    static void BeforeSerialize(T& value) {
        if constexpr (requires { value.OnBeforeSerialize(); }) value.OnBeforeSerialize();
    }
    template <class T>
    static void AfterDeserialize(T& value) {
        if constexpr (requires { value.OnAfterDeserialize(); }) value.OnAfterDeserialize();
    }
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

template <class T>
concept HasCodec = requires(Json& out, const Json& in, const T& cv, T& v, ReadContext& ctx) {
    Codec<T>::Write(out, cv);
    { Codec<T>::Read(in, v, ctx) } -> std::convertible_to<bool>;
};

template <class T>
concept ColorLike = requires(T c) {
    requires std::same_as<decltype(c.r), float>;
    requires std::same_as<decltype(c.g), float>;
    requires std::same_as<decltype(c.b), float>;
    requires std::same_as<decltype(c.a), float>;
};

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

template <class T>
void WriteValue(Json& out, T& value);
template <class T>
bool ReadValue(const Json& in, T& value, ReadContext& ctx);

// Writes the fields of model type S (its base's first) of the object `value`.
template <class S, class T>
void WriteFields(Json& out, T& value) {
    using B = Access::Base<S>;
    if constexpr (!std::is_same_v<B, NoBase>) WriteFields<Access::Self<B>>(out, value);
    std::apply(
        [&](FieldListStart, const auto&... field) {
            ((WriteValue(out[std::string(field.name)], value.*(field.member))), ...);
        },
        Access::Fields<S>());
}

template <class S, class T>
void ReadFields(const Json& in, T& value, ReadContext& ctx) {
    using B = Access::Base<S>;
    if constexpr (!std::is_same_v<B, NoBase>) ReadFields<Access::Self<B>>(in, value, ctx);
    std::apply(
        [&](FieldListStart, const auto&... field) {
            auto readOne = [&](const auto& f) {
                const auto it = in.find(std::string(f.name));
                if (it == in.end()) return;  // absent: keep the default
                ctx.PushKey(f.name);
                ReadValue(*it, value.*(f.member), ctx);
                ctx.Pop();
            };
            (readOne(field), ...);
        },
        Access::Fields<S>());
}

template <class S>
bool HasField(std::string_view key) {
    using B = Access::Base<S>;
    if constexpr (!std::is_same_v<B, NoBase>) {
        if (HasField<Access::Self<B>>(key)) return true;
    }
    return std::apply(
        [&](FieldListStart, const auto&... field) { return ((field.name == key) || ...); },
        Access::Fields<S>());
}

template <class S>
void WarnUnknownKeys(const Json& in, ReadContext& ctx) {
    if (!ctx.WarnsOnUnknownKeys()) return;
    for (auto it = in.begin(); it != in.end(); ++it) {
        if (HasField<S>(it.key())) continue;
        ctx.PushKey(it.key());
        ctx.Warn("unknown field, ignored");
        ctx.Pop();
    }
}

inline bool WrongKind(const Json& in, const char* expected, ReadContext& ctx) {
    ctx.Warn(std::string("expected ") + expected + ", found " + KindName(in) +
             "; the field keeps its value");
    return false;
}

template <class T>
bool ReadInteger(const Json& in, T& value, ReadContext& ctx) {
    using Limits = std::numeric_limits<T>;
    if (in.is_number_unsigned()) {
        const auto v = in.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) {
            ctx.Warn("integer " + std::to_string(v) +
                     " is out of range; the field keeps its value");
            return false;
        }
        value = static_cast<T>(v);
        return true;
    }
    if (in.is_number_integer()) {
        const auto v = in.get<std::int64_t>();
        if ((std::is_unsigned_v<T> && v < 0) ||
            (std::is_signed_v<T> && (v < static_cast<std::int64_t>(Limits::min()) ||
                                     v > static_cast<std::int64_t>(Limits::max())))) {
            ctx.Warn("integer " + std::to_string(v) +
                     " is out of range; the field keeps its value");
            return false;
        }
        value = static_cast<T>(v);
        return true;
    }
    if (in.is_number_float()) {
        // A whole number written as 3.0 is still that integer; 3.5 is not.
        const double d = in.get<double>();
        if (std::trunc(d) == d && d >= static_cast<double>(Limits::min()) &&
            d <= static_cast<double>(Limits::max()) &&
            // 2^63 and 2^64 compare equal to the maxima as doubles but do not fit.
            d < std::ldexp(1.0, Limits::digits)) {
            value = static_cast<T>(d);
            return true;
        }
        ctx.Warn("number " + Dump(in) + " is not an integer in range; the field keeps its value");
        return false;
    }
    return WrongKind(in, "an integer", ctx);
}

// Narrows to float; the largest float's shortest text reads as a double just above it.
bool ReadFloat(double d, float& value, ReadContext& ctx);

template <class T>
void WriteValue(Json& out, T& value) {
    using V = std::remove_cv_t<T>;
    if constexpr (HasCodec<V>) {
        Codec<V>::Write(out, value);
    } else if constexpr (Access::IsModel<V>()) {
        Access::BeforeSerialize(value);
        out = Json::object();
        WriteFields<Access::Self<V>>(out, value);
    } else if constexpr (std::is_same_v<V, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<V>) {
        out = static_cast<std::underlying_type_t<V>>(value);
    } else if constexpr (Integer<V>) {
        if constexpr (std::is_signed_v<V>) {
            out = static_cast<std::int64_t>(value);
        } else {
            out = static_cast<std::uint64_t>(value);
        }
    } else if constexpr (std::is_same_v<V, float>) {
        out = ShortestFloatAsDouble(value);
    } else if constexpr (std::is_same_v<V, double>) {
        out = value;
    } else if constexpr (std::is_same_v<V, std::string>) {
        out = value;
    } else if constexpr (std::is_same_v<V, Json>) {
        out = value;
    } else if constexpr (IsVector<V>::value || IsArray<V>::value) {
        out = Json::array();
        if constexpr (std::is_same_v<V, std::vector<bool>>) {
            for (bool b : value) out.push_back(b);
        } else {
            for (auto& element : value) {
                Json item;
                WriteValue(item, element);
                out.push_back(std::move(item));
            }
        }
    } else if constexpr (IsPair<V>::value) {
        out = Json::object();
        WriteValue(out["Item1"], value.first);
        WriteValue(out["Item2"], value.second);
    } else if constexpr (ColorLike<V>) {
        out = Json::object();
        out["r"] = ShortestFloatAsDouble(value.r);
        out["g"] = ShortestFloatAsDouble(value.g);
        out["b"] = ShortestFloatAsDouble(value.b);
        out["a"] = ShortestFloatAsDouble(value.a);
    } else {
        static_assert(sizeof(V) == 0,
                      "no JSON form for this type: register its fields with PEV_JSON_FIELDS or "
                      "specialise pev::json::Codec");
    }
}

template <class T>
bool ReadValue(const Json& in, T& value, ReadContext& ctx) {
    using V = std::remove_cv_t<T>;
    if constexpr (HasCodec<V>) {
        return Codec<V>::Read(in, value, ctx);
    } else if constexpr (Access::IsModel<V>()) {
        if (!in.is_object()) return WrongKind(in, "an object", ctx);
        ReadFields<Access::Self<V>>(in, value, ctx);
        WarnUnknownKeys<Access::Self<V>>(in, ctx);
        Access::AfterDeserialize(value);
        return true;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!in.is_boolean()) return WrongKind(in, "a boolean", ctx);
        value = in.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<V>) {
        std::underlying_type_t<V> raw{};
        if (!ReadInteger(in, raw, ctx)) return false;
        value = static_cast<V>(raw);
        return true;
    } else if constexpr (Integer<V>) {
        return ReadInteger(in, value, ctx);
    } else if constexpr (std::is_same_v<V, float>) {
        if (!in.is_number()) return WrongKind(in, "a number", ctx);
        return ReadFloat(in.get<double>(), value, ctx);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!in.is_number()) return WrongKind(in, "a number", ctx);
        value = static_cast<V>(in.get<double>());
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        // A null text is the empty text: data written by other tools uses both.
        if (in.is_null()) {
            value.clear();
            return true;
        }
        if (!in.is_string()) return WrongKind(in, "a string", ctx);
        value = in.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<V, Json>) {
        value = in;
        return true;
    } else if constexpr (IsVector<V>::value) {
        if (!in.is_array()) return WrongKind(in, "an array", ctx);
        V result;
        result.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            typename V::value_type element{};
            ctx.PushIndex(i);
            ReadValue(in[i], element, ctx);
            ctx.Pop();
            result.push_back(std::move(element));
        }
        value = std::move(result);
        return true;
    } else if constexpr (IsArray<V>::value) {
        if (!in.is_array()) return WrongKind(in, "an array", ctx);
        if (in.size() != value.size()) {
            ctx.Warn("array of " + std::to_string(in.size()) + " elements where " +
                     std::to_string(value.size()) + " are expected; the rest keep their values");
        }
        for (std::size_t i = 0; i < value.size() && i < in.size(); ++i) {
            ctx.PushIndex(i);
            ReadValue(in[i], value[i], ctx);
            ctx.Pop();
        }
        return true;
    } else if constexpr (IsPair<V>::value) {
        if (!in.is_object()) return WrongKind(in, "an object", ctx);
        auto readPart = [&](const char* key, auto& part) {
            const auto it = in.find(key);
            if (it == in.end()) return;
            ctx.PushKey(key);
            ReadValue(*it, part, ctx);
            ctx.Pop();
        };
        readPart("Item1", value.first);
        readPart("Item2", value.second);
        return true;
    } else if constexpr (ColorLike<V>) {
        if (!in.is_object()) return WrongKind(in, "an object", ctx);
        auto readPart = [&](const char* key, float& part) {
            const auto it = in.find(key);
            if (it == in.end()) return;
            ctx.PushKey(key);
            ReadValue(*it, part, ctx);
            ctx.Pop();
        };
        readPart("r", value.r);
        readPart("g", value.g);
        readPart("b", value.b);
        readPart("a", value.a);
        return true;
    } else {
        static_assert(sizeof(V) == 0,
                      "no JSON form for this type: register its fields with PEV_JSON_FIELDS or "
                      "specialise pev::json::Codec");
    }
}

}  // namespace detail

// For Codec authors: read or write a nested value with the standard rules, and report a value
// of the wrong kind (returns false, as Codec::Read should).
using detail::ReadValue;
using detail::WriteValue;
using detail::WrongKind;

// Hooks run on `value` itself.
template <class T>
Json ToJson(T& value) {
    Json out;
    detail::WriteValue(out, value);
    return out;
}

// Hooks run on a copy, so `value` stays untouched.
template <class T>
Json ToJson(const T& value) {
    T copy = value;
    return ToJson(copy);
}

template <class T>
std::string Serialize(T& value) {
    return Dump(ToJson(value));
}

template <class T>
std::string Serialize(const T& value) {
    return Dump(ToJson(value));
}

// Reads `json` into `value`. A top-level value of the wrong kind (an array where a model is
// expected) fails and leaves `value` as it was; everything below it degrades to warnings.
template <class T>
Result<ReadReport> FromJson(const Json& json, T& value) {
    ReadContext ctx;
    if (!detail::ReadValue(json, value, ctx)) {
        auto warnings = ctx.TakeWarnings();
        return Fail(warnings.empty() ? std::string("JSON value of the wrong kind")
                                     : warnings.front());
    }
    return ReadReport{ctx.TakeWarnings()};
}

template <class T>
Result<ReadReport> DeserializeInto(std::string_view text, T& value) {
    auto parsed = Parse(text);
    if (!parsed) return Fail(parsed.Error());
    return FromJson(parsed.Value(), value);
}

// A default-constructed T filled from the text; warnings are dropped (use DeserializeInto to
// see them).
template <class T>
Result<T> Deserialize(std::string_view text) {
    T value{};
    auto read = DeserializeInto(text, value);
    if (!read) return Fail(read.Error());
    return value;
}

}  // namespace pev::json

// ---- Field registration macros ----

#define PEV_JSON_PARENS ()
#define PEV_JSON_EXPAND(...) \
    PEV_JSON_EXPAND4(PEV_JSON_EXPAND4(PEV_JSON_EXPAND4(PEV_JSON_EXPAND4(__VA_ARGS__))))
#define PEV_JSON_EXPAND4(...) \
    PEV_JSON_EXPAND3(PEV_JSON_EXPAND3(PEV_JSON_EXPAND3(PEV_JSON_EXPAND3(__VA_ARGS__))))
#define PEV_JSON_EXPAND3(...) \
    PEV_JSON_EXPAND2(PEV_JSON_EXPAND2(PEV_JSON_EXPAND2(PEV_JSON_EXPAND2(__VA_ARGS__))))
#define PEV_JSON_EXPAND2(...) \
    PEV_JSON_EXPAND1(PEV_JSON_EXPAND1(PEV_JSON_EXPAND1(PEV_JSON_EXPAND1(__VA_ARGS__))))
#define PEV_JSON_EXPAND1(...) __VA_ARGS__
// Up to 256 fields per model.
#define PEV_JSON_FOR_EACH_FIELD(Class, ...) \
    __VA_OPT__(PEV_JSON_EXPAND(PEV_JSON_FOR_EACH_HELPER(Class, __VA_ARGS__)))
#define PEV_JSON_FOR_EACH_HELPER(Class, member, ...)  \
    , ::pev::json::MakeField(#member, &Class::member) \
          __VA_OPT__(PEV_JSON_FOR_EACH_AGAIN PEV_JSON_PARENS(Class, __VA_ARGS__))
#define PEV_JSON_FOR_EACH_AGAIN() PEV_JSON_FOR_EACH_HELPER

#define PEV_JSON_FIELDS_IMPL(Class, BaseClass, ...)                                      \
    friend struct ::pev::json::Access;                                                   \
    using PevJsonSelf [[maybe_unused]] = Class;                                          \
    using PevJsonBase [[maybe_unused]] = BaseClass;                                      \
    static constexpr auto PevJsonFields() {                                              \
        return std::make_tuple(                                                          \
            ::pev::json::FieldListStart {} PEV_JSON_FOR_EACH_FIELD(Class, __VA_ARGS__)); \
    }

// Registers the serialised fields of `Class`, in the order given (write them in declaration
// order). Place it inside the class body; the access it leaves behind is unchanged.
#define PEV_JSON_FIELDS(Class, ...) PEV_JSON_FIELDS_IMPL(Class, ::pev::json::NoBase, __VA_ARGS__)
// As PEV_JSON_FIELDS for a class whose registered base's fields come first. A base named with
// template arguments needs an alias first (`using Base = Pairs<int, Range>;`).
#define PEV_JSON_FIELDS_DERIVED(Class, BaseClass, ...) \
    PEV_JSON_FIELDS_IMPL(Class, BaseClass, __VA_ARGS__)
