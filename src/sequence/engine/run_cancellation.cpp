/*
 * Rethrows the stored failure to learn its type; without a cancellation request on the token, even
 * an OperationCanceledException counts as a real failure.
 */
#include "sequence/engine/run_cancellation.h"

namespace pev {

bool IsCancellationOfRun(const std::exception_ptr& failure, const tasks::CancellationToken& token) {
    if (!failure || !token.IsCancellationRequested()) return false;
    try {
        std::rethrow_exception(failure);
    } catch (const tasks::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace pev
