#pragma once

#include <string>
#include <vector>

#include "foundation/player_data/consumable_data.h"

namespace pev {

// Makes a balance sheet read from a file one the economy can work with, and says what it
// changed (one text per repair, for the log):
// - a name held twice keeps its first entry, as every lookup does; the later entries are
//   dropped (one text names them all with their amounts), so no later write-back can let a
//   duplicate overwrite the real balance;
// - a negative amount becomes 0 (one text per item): a single negative entry would make
//   every transaction refuse, so wins would pay nothing and nothing could be spent.
std::vector<std::string> RepairLoadedBalances(ConsumableData& balances);

}  // namespace pev
