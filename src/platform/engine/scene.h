#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pev::engine {

class GameObject;
struct SceneData;

// A value handle of a scene. It stays readable (name, handle) after the scene has been
// unloaded; `IsLoaded` tells whether it is still there.
class Scene {
  public:
    Scene() = default;

    bool IsValid() const { return handle_ != 0; }
    bool isLoaded() const;
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    // Position in the build list; -1 for scenes outside it.
    int buildIndex() const { return buildIndex_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const;

    bool operator==(const Scene& o) const { return handle_ == o.handle_; }

    // Engine side.
    explicit Scene(const std::shared_ptr<SceneData>& data);
    std::shared_ptr<SceneData> Data() const { return data_.lock(); }

  private:
    std::weak_ptr<SceneData> data_;
    std::string name_;
    int handle_ = 0;
    int buildIndex_ = -1;
};

// What a scene holds; owned by the scene manager.
struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool live = false;    // built and activated: its objects get callbacks
    bool hidden = false;  // the holder of objects kept across scene loads
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace pev::engine
