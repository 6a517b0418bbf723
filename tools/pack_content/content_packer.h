#pragma once

#include <filesystem>
#include <string>

namespace pev::tools {

// Packs an assets folder into a downloadable catalogue: each top-level subfolder becomes a
// folder bundle of that name (files at the top level form the bundle "root"), copied under
// the output folder, with every file's size and SHA-256 and the bundle's file-list hash;
// every file is a key by its path without extension and, when unique, by its bare name.
// A "catalog.json" at the top of the input (as the shipped one) adds the keys, types and
// labels of its entries to the files they locate; it is not packed itself.
// Writes "<catalogName>.json" and its stamp "<catalogName>.hash" (the catalogue's SHA-256).
// False, with the reason in `error`, when the input cannot be read or the output written.
bool PackContent(const std::filesystem::path& assets, const std::filesystem::path& output,
                 const std::string& catalogName, std::string& error);

}  // namespace pev::tools
