/*
 * Turns JSON documents into object templates and data assets and keeps them in cache_ by key. Load
 * and LoadFromJson answer from the cache first and otherwise go to Read, which picks by the
 * document's "type" between a node tree, built by MakeNode and ReadNode calling each other, and
 * ReadDataAsset. One ReadContext per document is passed through all the steps; it takes the
 * declared ids, and its fixups run once the fields are read. Format errors travel as exceptions:
 * Read logs them and returns null, while ReadUncachedDataAsset lets them out to its caller.
 */
#include "platform/engine/asset_library.h"

#include <fmt/format.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/debug.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/object_template.h"
#include "platform/engine/read_context.h"
#include "platform/engine/resources.h"
#include "platform/engine/type_registry.h"

namespace pev::engine {

namespace {

constexpr const char* kTemplateType = "ObjectTemplate";

// Accepts relative keys whose segments are all real names: "popups/Popup_Settings" passes, while
// "", "/a", "a//b", "a/../b" and any key with a backslash are refused.
bool SafeKey(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= matters for a trailing slash: for "a/" start becomes 2, equal to the size, and one
    // more pass finds the empty last segment and refuses the key.
    while (start <= key.size()) {
        std::size_t end = key.find('/', start);
        std::string_view part =
            key.substr(start, end == std::string_view::npos ? key.size() - start : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

// The result refers into j, so the document must outlive it. Both checks rely on Fail not
// returning, since the iterator is used right after them.
const std::string& RequireString(const Json& j, const char* field, ReadContext& ctx) {
    auto it = j.find(field);
    if (it == j.end()) ctx.Fail(fmt::format("missing \"{}\"", field));
    if (!it->is_string()) {
        ReadContext::Scope s(ctx, field);
        ctx.Fail("expected a string");
    }
    return it->get_ref<const std::string&>();
}

// Walks the document's fields, not the type's, so a registered field that the document leaves out
// keeps the value the object was made with. An unknown name is only a warning, but a value of the
// wrong shape can fail the whole document.
void ReadFields(Object& target, const TypeInfo& type, const Json& fields, ReadContext& ctx) {
    ReadContext::Scope scope(ctx, "fields");
    if (!fields.is_object())
        ctx.Fail(fmt::format("expected an object, found {}", fields.type_name()));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        ReadContext::Scope f(ctx, it.key());
        const FieldInfo* info = nullptr;
        for (const auto& fi : type.fields)
            if (fi.name == it.key()) info = &fi;
        if (!info) {
            ctx.Warn(fmt::format("{} has no serialised field of this name; ignored", type.name));
            continue;
        }
        info->read(target, it.value(), ctx);
    }
}

// Declared ahead because MakeNode and ReadNode call each other, once per level of the tree.
void ReadNode(GameObject& go, const Json& node, ReadContext& ctx);

std::unique_ptr<GameObject> MakeNode(const Json& node, ReadContext& ctx) {
    if (!node.is_object())
        ctx.Fail(fmt::format("expected an object node, found {}", node.type_name()));
    // Whether the object gets a RectTransform must be known when it is made, so the component list
    // is scanned ahead. A malformed list or entry is passed over here and reported by ReadNode.
    bool ui = false;
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
        for (const auto& c : *comps)
            if (c.is_object() && c.value("type", "") == "RectTransform") ui = true;
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
        ReadContext::Scope s(ctx, "name");
        FieldCodec<std::string>::Read(*it, name, ctx);
    }
    auto go = GameObject::MakeDetachedForRuntime(std::move(name), ui);
    ReadNode(*go, node, ctx);
    return go;
}

// Fills an object that is still detached from any scene, parent before children. Ids are declared
// along the way, and references between objects can wait for RunFixups, which Read calls after the
// whole tree is built.
void ReadNode(GameObject& go, const Json& node, ReadContext& ctx) {
    if (auto it = node.find("id"); it != node.end())
        ctx.DeclareId(RequireString(node, "id", ctx), &go);
    if (auto it = node.find("active"); it != node.end()) {
        ReadContext::Scope s(ctx, "active");
        bool active = true;
        FieldCodec<bool>::Read(*it, active, ctx);
        TemplateCloner::SetActiveSelfDetached(go, active);
    }
    if (auto it = node.find("tag"); it != node.end()) {
        ReadContext::Scope s(ctx, "tag");
        std::string tag;
        FieldCodec<std::string>::Read(*it, tag, ctx);
        go.SetTag(tag);
    }
    if (auto it = node.find("layer"); it != node.end()) {
        ReadContext::Scope s(ctx, "layer");
        int layer = 0;
        FieldCodec<int>::Read(*it, layer, ctx);
        go.SetLayer(layer);
    }
    if (auto comps = node.find("components"); comps != node.end()) {
        ReadContext::Scope s(ctx, "components");
        if (!comps->is_array()) ctx.Fail("expected a list");
        for (std::size_t i = 0; i < comps->size(); ++i) {
            ReadContext::Scope ci(ctx, fmt::format("[{}]", i));
            const Json& c = (*comps)[i];
            if (!c.is_object()) ctx.Fail("expected a component object");
            const std::string& typeName = RequireString(c, "type", ctx);
            const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
            if (!type || type->kind != TypeInfo::Kind::Component)
                ctx.Fail(fmt::format("unknown component type '{}'", typeName));
            Component* comp = nullptr;
            // The object already has its transform, so such an entry configures that one instead
            // of attaching another.
            if (typeName == "Transform" || typeName == "RectTransform") {
                comp = go.transform();
            } else {
                comp = TemplateCloner::AttachDetached(
                    go, TypeRegistry::Instance().CreateComponent(typeName));
            }
            if (c.contains("id")) ctx.DeclareId(RequireString(c, "id", ctx), comp);
            if (auto en = c.find("enabled"); en != c.end()) {
                ReadContext::Scope es(ctx, "enabled");
                bool enabled = true;
                FieldCodec<bool>::Read(*en, enabled, ctx);
                // On a component that is not a Behaviour the flag is still read and checked, but
                // has no effect.
                if (auto* b = dynamic_cast<Behaviour*>(comp)) b->SetEnabled(enabled);
            }
            if (auto f = c.find("fields"); f != c.end()) ReadFields(*comp, *type, *f, ctx);
        }
    }
    if (auto kids = node.find("children"); kids != node.end()) {
        ReadContext::Scope s(ctx, "children");
        if (!kids->is_array()) ctx.Fail("expected a list");
        for (std::size_t i = 0; i < kids->size(); ++i) {
            ReadContext::Scope ci(ctx, fmt::format("[{}]", i));
            // Each child is complete with its own subtree before it is attached, and children keep
            // the document's order.
            TemplateCloner::AttachChildDetached(go, MakeNode((*kids)[i], ctx));
        }
    }
}

// Gives the asset's display name: "popups/Popup_Settings" becomes "Popup_Settings", and a key
// without a slash is used whole.
std::string LastSegment(const std::string& key) {
    auto slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

}  // namespace

AssetLibrary& AssetLibrary::Instance() {
    static AssetLibrary library;
    return library;
}

// The cache is asked before the key is checked, so an object stored through Add is found even
// under a key that is no valid path. Failures leave no entry behind: the next call tries again and
// logs again.
Object* AssetLibrary::Load(std::string_view key) {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
    if (!SafeKey(key)) {
        Debug::LogError(
            fmt::format("Asset key '{}' is not a relative path inside the assets folder", key));
        return nullptr;
    }
    std::string k(key);
    auto doc = Resources::LoadJson(k);
    if (!doc) {
        Debug::LogError(fmt::format("Asset '{}' was not found or is not JSON", k));
        return nullptr;
    }
    return Read(k, *doc);
}

ObjectTemplate* AssetLibrary::LoadTemplate(std::string_view key) {
    Object* o = Load(key);
    auto* t = dynamic_cast<ObjectTemplate*>(o);
    // A null from Load was already logged there, so only an asset of another kind is reported
    // here.
    if (o && !t) Debug::LogError(fmt::format("Asset '{}' is not an object template", key));
    return t;
}

// If the key is already loaded, the document is ignored and the existing object returned. The key
// is not checked as a path, since no file is opened for it.
Object* AssetLibrary::LoadFromJson(const std::string& key, const nlohmann::json& document) {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
    return Read(key, document);
}

template <class Keep>
auto AssetLibrary::ReadDataAsset(const std::string& key, const nlohmann::json& doc,
                                 const std::string& type, ReadContext& ctx, Keep keep) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    if (!info || info->kind != TypeInfo::Kind::DataAsset) {
        ReadContext::Scope s(ctx, "type");
        ctx.Fail(fmt::format("unknown data-asset type '{}'", type));
    }
    auto made = info->create();
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (!asset) ctx.Fail(fmt::format("'{}' is not a data-asset type", type));
    asset->SetName(LastSegment(key));
    // keep takes over ownership, yet asset is used until the end, so keep must hold the object
    // somewhere that outlives this call's work: in the cache or in the returned pointer.
    auto kept = keep(std::move(made));
    if (auto f = doc.find("fields"); f != doc.end()) ReadFields(*asset, *info, *f, ctx);
    // Fixups come before OnLoaded so that the hook sees the asset with its references filled in.
    ctx.RunFixups();
    asset->OnLoaded();
    return kept;
}

std::unique_ptr<Object> AssetLibrary::ReadUncachedDataAsset(const std::string& key,
                                                            std::string_view text) {
    ReadContext ctx(key, this);
    // With exceptions turned off, bad JSON gives a discarded value, which the next line turns into
    // the same kind of failure as a document that is not an object.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) ctx.Fail("the document must be a JSON object");
    const std::string& type = RequireString(doc, "type", ctx);
    return ReadDataAsset(key, doc, type, ctx, [](std::unique_ptr<Object> made) { return made; });
}

Object* AssetLibrary::Read(const std::string& key, const nlohmann::json& doc) {
    ReadContext ctx(key, this);
    try {
        if (!doc.is_object()) ctx.Fail("the document must be an object");
        const std::string& type = RequireString(doc, "type", ctx);
        if (type == kTemplateType) {
            auto tmpl = std::make_unique<ObjectTemplate>();
            tmpl->SetName(LastSegment(key));
            ObjectTemplate* raw = tmpl.get();
            // Cached before reading so that documents may refer to each other in a cycle.
            cache_[key] = std::move(tmpl);
            auto root = doc.find("root");
            if (root == doc.end()) ctx.Fail("missing \"root\"");
            ReadContext::Scope s(ctx, "root");
            // The template is already in the cache at this point, so a document loaded while the
            // nodes are read can get it before its root is set.
            raw->SetRoot(MakeNode(*root, ctx));
            ctx.RunFixups();
            return raw;
        }
        // Cached before its fields are read, so that assets may refer to each other in a cycle.
        return ReadDataAsset(key, doc, type, ctx, [&](std::unique_ptr<Object> made) {
            Object* raw = made.get();
            cache_[key] = std::move(made);
            return raw;
        });
    } catch (const AssetFormatError& e) {
        // Takes back the entry made before reading, so that a half-read object is not served
        // later. Nothing happens if the failure came before the entry was made.
        cache_.erase(key);
        Debug::LogError(e.what());
    } catch (const std::exception& e) {
        cache_.erase(key);
        // Other exceptions, such as those of the JSON library, do not name the asset, so the key
        // is added here.
        Debug::LogError(fmt::format("Asset '{}' could not be read: {}", key, e.what()));
    }
    return nullptr;
}

// Replaces whatever the key held; the earlier object is destroyed and pointers to it end with it.
// A null asset still makes IsLoaded true, while Load returns null and ForEachLoaded skips it.
Object* AssetLibrary::Add(const std::string& key, std::unique_ptr<Object> asset) {
    Object* raw = asset.get();
    cache_[key] = std::move(asset);
    return raw;
}

// The visitor must not unload the asset it is given or clear the library, as the loop still stands
// on that map entry.
void AssetLibrary::ForEachLoaded(
    const std::function<void(const std::string& key, Object& asset)>& visit) const {
    for (const auto& [key, asset] : cache_)
        if (asset) visit(key, *asset);
}

bool AssetLibrary::IsLoaded(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

// Destroys the library's object, so pointers handed out for this key must no longer be used. An
// unknown key is ignored, and a later Load reads the document anew.
void AssetLibrary::Unload(std::string_view key) {
    if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
}

void AssetLibrary::Clear() {
    cache_.clear();
}

// ---- hooks used by the field codecs ----

Object* LoadAssetForReference(ReadContext& ctx, const std::string& key) {
    // References load through the library that is reading the document, so its cache resolves
    // cycles; the shared instance serves contexts without one.
    AssetLibrary* lib = ctx.Library() ? ctx.Library() : &AssetLibrary::Instance();
    return lib->Load(key);
}

// Null for a null object as well as for an asset that is not a template.
GameObject* TemplateRootOf(Object* object) {
    auto* t = dynamic_cast<ObjectTemplate*>(object);
    return t ? t->root() : nullptr;
}

}  // namespace pev::engine
