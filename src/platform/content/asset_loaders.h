#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/content/resource_location.h"

namespace pev::content {

// Where a loader runs: off the main thread (plain data), or on it (engine objects).
enum class LoaderThread { Worker, Main };

// What a loader gets: the asset's location, its file and its bytes.
struct AssetData {
    std::string key;
    ResourceLocation location;
    std::filesystem::path path;
    std::string bytes;
};

// Turns asset bytes into objects, one loader per C++ type. The content system picks the
// loader by the type a load asks for; a catalogue entry with a type name only accepts the
// loader of that name, unless the loader reads any content (text, JSON). A loader reports a
// bad asset by throwing; the load then fails with that error as its inner exception.
class AssetLoaders {
  public:
    struct Loader {
        std::string typeName;
        std::function<std::any(const AssetData&)> load;  // holds a std::shared_ptr<T>
        LoaderThread thread = LoaderThread::Worker;
        bool acceptsAnyType = false;
    };

    template <class T>
    static void Register(std::string typeName,
                         std::function<std::shared_ptr<T>(const AssetData&)> load,
                         LoaderThread thread = LoaderThread::Worker, bool acceptsAnyType = false) {
        RegisterErased(typeid(T), Loader{std::move(typeName),
                                         [load = std::move(load)](const AssetData& d) -> std::any {
                                             return std::shared_ptr<T>(load(d));
                                         },
                                         thread, acceptsAnyType});
    }
    template <class T>
    static void Unregister() {
        UnregisterErased(typeid(T));
    }

    static std::optional<Loader> Find(std::type_index type);
    static bool Accepts(const Loader& loader, const std::string& entryType);

  private:
    static void RegisterErased(std::type_index type, Loader loader);
    static void UnregisterErased(std::type_index type);
};

// A file's text, as it is (any content).
class TextAsset {
  public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    const std::string& bytes() const { return text_; }

  private:
    std::string text_;
};

// A parsed JSON document (any JSON content).
class JsonAsset {
  public:
    explicit JsonAsset(nlohmann::json document) : document_(std::move(document)) {}
    const nlohmann::json& document() const { return document_; }

  private:
    nlohmann::json document_;
};

}  // namespace pev::content
