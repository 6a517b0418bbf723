/*
 * Holds the process-wide list of pointers to installers' static flags, which a reset writes
 * through and then empties.
 */
#include "app/installers/parent_container_installer.h"

#include <algorithm>
#include <vector>

namespace pev {
namespace {

std::vector<bool*>& InstalledFlags() {
    static std::vector<bool*> flags;
    return flags;
}

}  // namespace

namespace parent_container_detail {

void RememberInstalled(bool* flag) {
    auto& flags = InstalledFlags();
    // The same flag can come back after ResetForTests(), which clears it but leaves it listed.
    if (std::find(flags.begin(), flags.end(), flag) == flags.end()) flags.push_back(flag);
}

}  // namespace parent_container_detail

void ResetParentContainerInstallersForTests() {
    for (bool* flag : InstalledFlags()) *flag = false;
    InstalledFlags().clear();
}

}  // namespace pev
