#pragma once

// PEV_QA_PANEL is 1 where the QA test panel is built (the CMake option of the same name; off
// in the release preset). Without it the game has no panel and no test users.
#ifndef PEV_QA_PANEL
#define PEV_QA_PANEL 0
#endif

namespace pev {

inline constexpr bool kQaPanelBuilt = PEV_QA_PANEL != 0;

}  // namespace pev
