/*
 * Turns the state of a content handle into at most one error line under the caller's label. The
 * typed and untyped public forms both end in LogIfExceptionInternal.
 */
#include "foundation/content/load_handle_extensions.h"

#include <exception>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/exception_text.h"

namespace pev {
void LoadHandleExtensions::LogIfException(const content::AsyncOperationHandle<>& handle,
                                          const std::string& label) {
    LogIfExceptionInternal(handle, label);
}

void LoadHandleExtensions::LogIfExceptionInternal(const content::AsyncOperationHandle<>& handle,
                                                  const std::string& label) {
    using content::AsyncOperationStatus;
    // Comes first so that status and exception are read from a valid handle only.
    if (!handle.IsValid()) {
        engine::Debug::LogError(Format(kInvalidHandle, label));
        return;
    }
    const auto status = handle.Status();
    const auto failure = handle.OperationException();
    // An exception beside a Succeeded status is not reported; otherwise its text takes the place
    // of the plain failure line below.
    if (status != AsyncOperationStatus::Succeeded && failure) {
        engine::Debug::LogError(Format(kOperationException, label, engine::ExceptionText(failure)));
        return;
    }
    if (status == AsyncOperationStatus::Failed) {
        engine::Debug::LogError(Format(kFailedWithoutReason, label));
    }
}

}  // namespace pev
