#pragma once

#include <exception>

#include "platform/tasks/cancellation_token.h"

namespace pev {

// Whether `failure` is a cancellation that the run's own token asked for: a delay or an
// element that gave up because the run was cancelled, which ends the run as cancelled
// rather than as broken.
bool IsCancellationOfRun(const std::exception_ptr& failure, const tasks::CancellationToken& token);

}  // namespace pev
