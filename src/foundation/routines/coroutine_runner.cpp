#include "foundation/routines/coroutine_runner.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/debug.h"

namespace pev {

engine::Coroutine CoroutineRunner::TryStartCoroutine(engine::Routine routine) {
    try {
        return StartCoroutine(std::move(routine));
    } catch (const std::exception& e) {
        // Info level on purpose: callers go on without the routine.
        engine::Debug::Log(std::string(kStartFailed) + engine::Debug::ExceptionText(e), this);
        return engine::Coroutine();
    }
}

}  // namespace pev
