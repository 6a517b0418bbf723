#pragma once

namespace pev {

void RegisterGiftStepTypes();

}  // namespace pev
