#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "foundation/collections/dictionary.h"
#include "platform/base/json_fields.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/read_context.h"

namespace pev {

// Marks the serialisable dictionaries, so the engine's document reader knows their form.
struct SerializedDictionaryTag {};

// A dictionary the serializers can store: its pairs are mirrored in two parallel lists,
// `keyData` and `valueData`, which are all that is written or read ({"keyData": [...],
// "valueData": [...]}, in the JSON of saved models and remote data and in engine documents).
//
// Before a write the lists are refreshed from the map, in enumeration order. After a read the
// map is rebuilt from the lists: pair i is written by key for every i below the shorter list,
// so a repeated key keeps its last value and surplus keys or values are ignored, silently. A
// pair whose key is null (pointer-like key types) is skipped. Between a read and the next
// write, changes to the map do not touch the lists.
//
// Owners declare a named subclass next to themselves (`class LevelRangeDic : public
// SerializedDictionary<int, LevelRange> {};`); the subclass is stored as this class.
template <class K, class V>
class SerializedDictionary : public Dictionary<K, V>, public SerializedDictionaryTag {
  public:
    SerializedDictionary() = default;

    // Before-serialise hook: the lists become the map's pairs.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : static_cast<const Dictionary<K, V>&>(*this)) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // After-deserialise hook: the map becomes the lists' pairs; the lists stay as loaded.
    void OnAfterDeserialize() {
        this->Clear();
        const std::size_t count =
            keyData.size() < valueData.size() ? keyData.size() : valueData.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (detail::IsAbsentKey(keyData[i])) continue;
            this->Set(keyData[i], valueData[i]);
        }
    }

    // The serialised lists as they stand (refreshed only by OnBeforeSerialize).
    const std::vector<K>& KeyData() const { return keyData; }
    const std::vector<V>& ValueData() const { return valueData; }

    PEV_JSON_FIELDS(SerializedDictionary, keyData, valueData)

  private:
    template <class, class>
    friend struct engine::FieldCodec;

    std::vector<K> keyData;
    std::vector<V> valueData;
};

}  // namespace pev

namespace pev::engine {

namespace detail {
template <class T>
requires std::is_base_of_v<::pev::SerializedDictionaryTag, T>
struct HasOwnCodec<T> : std::true_type {
};
}  // namespace detail

// Editor fields of a serialisable dictionary in engine documents and clones. The map is
// rebuilt once the document's references are resolved, so values and keys that refer to
// objects are in place when it is read.
template <class D>
struct FieldCodec<D, std::enable_if_t<std::is_base_of_v<::pev::SerializedDictionaryTag, D>>> {
    static void Read(const Json& j, D& v, ReadContext& ctx) {
        if (!j.is_object()) {
            ctx.Fail(fmt::format("expected {{\"keyData\": [...], \"valueData\": [...]}}, found {}",
                                 j.type_name()));
        }
        v.keyData.clear();
        v.valueData.clear();
        if (auto it = j.find("keyData"); it != j.end()) {
            ReadContext::Scope scope(ctx, "keyData");
            FieldCodec<decltype(v.keyData)>::Read(*it, v.keyData, ctx);
        }
        if (auto it = j.find("valueData"); it != j.end()) {
            ReadContext::Scope scope(ctx, "valueData");
            FieldCodec<decltype(v.valueData)>::Read(*it, v.valueData, ctx);
        }
        v.OnAfterDeserialize();
        D* target = &v;
        ctx.Defer([target] { target->OnAfterDeserialize(); });
    }

    static void Copy(const D& s, D& d, CloneContext& ctx) {
        // A clone is the original written and read back: its current pairs, references
        // into the cloned hierarchy remapped.
        D source = s;
        source.OnBeforeSerialize();
        FieldCodec<decltype(d.keyData)>::Copy(source.keyData, d.keyData, ctx);
        FieldCodec<decltype(d.valueData)>::Copy(source.valueData, d.valueData, ctx);
        d.OnAfterDeserialize();
    }
};

}  // namespace pev::engine
