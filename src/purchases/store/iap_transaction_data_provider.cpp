/*
 * Gives the base provider a handler for the save file; the name is stored first because
 * PrepareDataHandler reads it.
 */
#include "purchases/store/iap_transaction_data_provider.h"

#include <utility>

namespace pev {

IAPTransactionDataProvider::IAPTransactionDataProvider(std::string fileName)
    : _fileName(std::move(fileName)) {
    PrepareDataHandler();
}

void IAPTransactionDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<IAPTransactionDataHandler>(_fileName));
}

}  // namespace pev
