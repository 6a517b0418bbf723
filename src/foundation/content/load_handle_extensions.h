#pragma once

#include <string>

#include "platform/content/async_operation_handle.h"

namespace pev {

// Logs the outcome of a content operation in one uniform way: an invalid handle, a failure
// with its exception, or a failure without one are errors under the caller's label; a
// success or a running operation logs nothing.
class LoadHandleExtensions {
  public:
    static constexpr const char* kInvalidHandle = "{0} | The content handle is not valid.";
    static constexpr const char* kOperationException =
        "{0} | The content operation raised an exception: {1}";
    static constexpr const char* kFailedWithoutReason =
        "{0} | The content operation failed without giving a reason.";

    static void LogIfException(const content::AsyncOperationHandle<>& handle,
                               const std::string& label);
    template <class T>
    static void LogIfException(const content::AsyncOperationHandle<T>& handle,
                               const std::string& label) {
        LogIfExceptionInternal(static_cast<const content::AsyncOperationHandle<>&>(handle), label);
    }

  private:
    static void LogIfExceptionInternal(const content::AsyncOperationHandle<>& handle,
                                       const std::string& label);
};

}  // namespace pev
