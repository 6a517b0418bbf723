#include "foundation/content/load_handle_extensions.h"

#include <exception>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {
namespace {

std::string FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return engine::Debug::ExceptionText(e);
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

void LoadHandleExtensions::LogIfException(const content::AsyncOperationHandle<>& handle,
                                          const std::string& label) {
    LogIfExceptionInternal(handle, label);
}

void LoadHandleExtensions::LogIfExceptionInternal(const content::AsyncOperationHandle<>& handle,
                                                  const std::string& label) {
    using content::AsyncOperationStatus;
    if (!handle.IsValid()) {
        engine::Debug::LogError(Format(kInvalidHandle, label));
        return;
    }
    const auto status = handle.Status();
    const auto failure = handle.OperationException();
    if (status != AsyncOperationStatus::Succeeded && failure) {
        engine::Debug::LogError(Format(kOperationException, label, FailureText(failure)));
        return;
    }
    if (status == AsyncOperationStatus::Failed) {
        engine::Debug::LogError(Format(kFailedWithoutReason, label));
    }
}

}  // namespace pev
