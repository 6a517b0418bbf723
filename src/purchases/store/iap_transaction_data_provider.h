/*
 * Ties the transaction model to the save system: the handler supplies an empty model as the
 * default data, and the provider creates that handler for one file name, taken from SaveFileNames
 * unless the caller passes another.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/save/data_handler.h"
#include "foundation/save/data_provider.h"
#include "foundation/save/save_file_names.h"
#include "purchases/store/iap_transaction_data_model.h"

namespace pev {

// A new player has granted nothing; nothing is written until the first grant.
class IAPTransactionDataHandler : public DataHandler<IAPTransactionDataModel> {
  public:
    static constexpr const char* kName = "IAPTransactionDataHandler";

    explicit IAPTransactionDataHandler(std::string_view fileName) : DataHandler(fileName) {}

    std::string_view Name() const override { return kName; }

  protected:
    std::shared_ptr<IAPTransactionDataModel> CreateDefaultData() override {
        return std::make_shared<IAPTransactionDataModel>();
    }
};

class IAPTransactionDataProvider : public DataProvider<IAPTransactionDataModel> {
  public:
    static constexpr const char* FILE_NAME = SaveFileNames::IAPTransactionData;

    explicit IAPTransactionDataProvider(std::string fileName = FILE_NAME);

  protected:
    // The constructor calls this too, and there C++ runs this class's version even if a subclass
    // overrides it.
    void PrepareDataHandler() override;

  private:
    std::string _fileName;
};

}  // namespace pev
