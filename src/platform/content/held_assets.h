#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <utility>

namespace pev::content {

// The loaded assets that load handles hold, by (file, type), with the count of handles holding
// each: a second load of a held asset gives the very same object, and the asset goes when its
// last handle is released. Main thread only, so it has no lock.
class HeldAssets {
  public:
    using Id = std::pair<std::string, std::type_index>;

    bool Contains(const Id& id) const { return held_.count(id) != 0; }
    // The asset held for `id`, made by `make` when none is; counts one more holder.
    std::any Acquire(const Id& id, const std::function<std::any()>& make);
    // One holder fewer; the last one lets the asset go.
    void Release(const Id& id);
    std::size_t Count() const { return held_.size(); }

  private:
    struct Held {
        std::any asset;
        int refs = 0;
    };
    std::map<Id, Held> held_;
};

}  // namespace pev::content
