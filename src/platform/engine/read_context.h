#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pev::engine {

class Object;
class AssetLibrary;

// A document that cannot be read: names the asset key and the field path.
class AssetFormatError : public std::runtime_error {
  public:
    AssetFormatError(std::string key, std::string path, const std::string& message);
    const std::string& Key() const { return key_; }
    const std::string& Path() const { return path_; }
    const std::string& Detail() const { return detail_; }

  private:
    std::string key_;
    std::string path_;
    std::string detail_;
};

// State of reading one asset document: where we are (for error messages), the local ids
// of its objects and components, and the references to resolve once everything exists.
class ReadContext {
  public:
    ReadContext(std::string assetKey, AssetLibrary* library)
        : key_(std::move(assetKey)), library_(library) {}

    const std::string& AssetKey() const { return key_; }
    AssetLibrary* Library() const { return library_; }

    std::string Path() const;
    [[noreturn]] void Fail(const std::string& message) const;
    void Warn(const std::string& message) const;

    // Marks a nested place in the document for the life of the scope ("children[2]").
    class Scope {
      public:
        Scope(ReadContext& ctx, std::string segment) : ctx_(ctx) {
            ctx_.path_.push_back(std::move(segment));
        }
        ~Scope() { ctx_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ReadContext& ctx_;
    };

    void DeclareId(const std::string& id, Object* object);
    Object* FindId(std::string_view id) const;
    // Runs after the whole document was read, with the path that was current when deferred.
    void Defer(std::function<void()> fixup);
    void RunFixups();

  private:
    std::string key_;
    AssetLibrary* library_;
    std::vector<std::string> path_;
    std::map<std::string, Object*, std::less<>> ids_;
    std::vector<std::pair<std::vector<std::string>, std::function<void()>>> fixups_;
};

// State of one clone: originals mapped to their copies, so that references inside the
// cloned hierarchy point into the clone.
class CloneContext {
  public:
    void Map(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace pev::engine
