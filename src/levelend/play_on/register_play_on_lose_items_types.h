#pragma once

namespace pev {

// The daily-event page and the contents of the play-on pages: lose items, the daily-event
// entry and the mission entries.
void RegisterPlayOnLoseItemsTypes();

}  // namespace pev
