#pragma once

#include <memory>

namespace pev {

// The two copies of a model a rule works on: the saved one and the display copy. A small
// seam of its own (not the save layer's DataProvider) so the life rules run on models that
// were never loaded from a file.
template <class T>
class IDataProvider {
  public:
    virtual ~IDataProvider() = default;
    virtual std::shared_ptr<T> Fetch() = 0;
    virtual std::shared_ptr<T> FetchUI() = 0;
};

}  // namespace pev
