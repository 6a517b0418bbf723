/*
 * Releases the shared operation through a handle; a second release through any copy logs an error
 * instead.
 */
#include "platform/content/async_operation_handle.h"

#include "platform/engine/debug.h"

namespace pev::content {

void AsyncOperationHandle<void>::Release() const {
    if (!IsValid()) {
        engine::Debug::LogError("Attempting to release an invalid content operation handle.");
        return;
    }
    op_->Release();
}

}  // namespace pev::content
