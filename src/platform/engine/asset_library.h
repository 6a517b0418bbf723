#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/object.h"

namespace pev::engine {

class ObjectTemplate;
class ReadContext;

// Templates and data assets by key, read from JSON documents under the assets folder
// ("popups/Popup_Settings" is assets/popups/Popup_Settings.json). A key loads once: every
// later load returns the same object. A document that cannot be read is logged with its
// key and the failing field, and loads as null.
//
// Documents:
//   template:   {"type": "ObjectTemplate", "root": <node>}
//     node:     {"name", "id"?, "active"?, "tag"?, "layer"?, "components": [...], "children":
//     [...]} component {"type": "<registered name>", "id"?, "enabled"?, "fields": {...}}
//   data asset: {"type": "<registered data-asset name>", "fields": {...}}
// Field values: numbers, strings, booleans, enum names, [x, y, z] vectors, colours, curves,
// lists, objects of registered structs, null, {"ref": "<id>"} for an object or component of
// the same document and {"asset": "<key>"} for another asset.
class AssetLibrary {
  public:
    static AssetLibrary& Instance();

    Object* Load(std::string_view key);
    template <class T>
    T* Load(std::string_view key) {
        return dynamic_cast<T*>(Load(key));
    }
    ObjectTemplate* LoadTemplate(std::string_view key);

    // Reads a document given in memory under `key` (tests, generated content).
    Object* LoadFromJson(const std::string& key, const nlohmann::json& document);
    // Makes an object made in code loadable by key.
    Object* Add(const std::string& key, std::unique_ptr<Object> asset);
    // A data asset read from `text` under `key` that the caller owns; the library does not
    // keep it (the content system holds such assets by their load handles). Assets it
    // refers to load through the library as usual. Throws AssetFormatError.
    std::unique_ptr<Object> ReadUncachedDataAsset(const std::string& key, std::string_view text);
    bool IsLoaded(std::string_view key) const;
    // Every asset loaded now, by key order.
    void ForEachLoaded(
        const std::function<void(const std::string& key, Object& asset)>& visit) const;
    void Unload(std::string_view key);
    void Clear();

  private:
    Object* Read(const std::string& key, const nlohmann::json& document);
    // Makes the data asset of `type`, hands it to keep() (which returns what the caller
    // gets), then reads its fields.
    template <class Keep>
    auto ReadDataAsset(const std::string& key, const nlohmann::json& document,
                       const std::string& type, ReadContext& ctx, Keep keep);
    std::map<std::string, std::unique_ptr<Object>, std::less<>> cache_;
};

}  // namespace pev::engine
