#pragma once

#include <memory>
#include <utility>

#include "foundation/save/data_handler.h"

namespace pev {

// Owns one model for the rest of the run. A concrete provider's constructor stores its file
// name and calls PrepareDataHandler(), which builds the concrete handler and hands it to
// InitData; from then on Model is the loaded (or new) model. The container binds the
// provider as a single non-lazy instance and the model to its Model.
template <class T>
class DataProvider {
  public:
    virtual ~DataProvider() = default;
    DataProvider(const DataProvider&) = delete;
    DataProvider& operator=(const DataProvider&) = delete;

    std::shared_ptr<T> Model;

    // Null for a memory-only provider.
    DataHandler<T>* GetDataHandler() const { return _dataHandler.get(); }

  protected:
    DataProvider() = default;

    virtual void PrepareDataHandler() = 0;

    void InitData(std::unique_ptr<DataHandler<T>> dataHandler) {
        _dataHandler = std::move(dataHandler);
        Model = _dataHandler->Load();
    }

    std::unique_ptr<DataHandler<T>> _dataHandler;
};

}  // namespace pev
