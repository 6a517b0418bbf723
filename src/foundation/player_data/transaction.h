#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "foundation/player_data/i_consumable_data.h"
#include "platform/engine/debug.h"

namespace pev {

// Data a transaction can stage and commit: the change operations of IConsumableData plus a
// write-back that takes a staged copy as a whole (ConsumableData::WriteBack).
template <class T>
concept TransactionData = std::derived_from<T, IConsumableData<T>> &&
    requires(T& real, const T& staged, const std::function<void(std::exception_ptr)>& onFailure) {
    real.WriteBack(staged, onFailure);
};

// The path of every grant and spend: the change is applied to a staged copy, the copy is
// validated (no balance may be negative, touched by the change or not), and only then are
// the staged balances written back in one step, with one change event on the real data.
// A transaction is made per operation, used once and dropped; the real data must outlive it.
template <TransactionData T>
class Transaction {
  public:
    static constexpr const char* kNotValidLog = "Transaction not valid data couldnt staging ";
    static constexpr const char* kExceptionLog = "Transaction exception!!!! ";

    explicit Transaction(T& data) : initialData(data), stagingData(data.Copy()) {}
    // `callBack` runs after validation, before the balances change: bookkeeping that must
    // precede the change events goes there.
    Transaction(T& data, std::function<void()> callBack)
        : initialData(data), stagingData(data.Copy()), _callBack(std::move(callBack)) {}

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool AddThenCommit(const T& changeSet) {
        return Stage([&] { stagingData.Add(changeSet); }) && Commit();
    }
    bool RemoveThenCommit(const T& changeSet) {
        return Stage([&] { stagingData.Remove(changeSet); }) && Commit();
    }
    bool SetThenCommit(const T& changeSet) {
        return Stage([&] { stagingData.Set(changeSet); }) && Commit();
    }

    // True when the staged values were written back. False leaves the real data as it was:
    // an invalid staged copy, a failing callback or a write-back that could not be prepared
    // write nothing. A listener failing after the balances landed is logged, and the commit
    // still counts, because the change is complete and the caller must not grant it twice.
    bool Commit() {
        try {
            if (!stagingData.IsValid()) {
                engine::Debug::Log(kNotValidLog);
                return false;
            }
            if (_callBack) _callBack();
            initialData.WriteBack(stagingData,
                                  [](std::exception_ptr failure) { LogFailure(failure); });
            return true;
        } catch (...) {
            LogFailure(std::current_exception());
            return false;
        }
    }

  private:
    template <class Operation>
    bool Stage(Operation&& operation) {
        try {
            operation();
            return true;
        } catch (...) {
            LogFailure(std::current_exception());
            return false;
        }
    }

    static void LogFailure(std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string(kExceptionLog) + engine::Debug::ExceptionText(e));
        } catch (...) {
            engine::Debug::LogError(std::string(kExceptionLog) + "unknown exception");
        }
    }

    T& initialData;
    T stagingData;
    std::function<void()> _callBack;
};

}  // namespace pev
