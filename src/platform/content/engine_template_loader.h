#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pev::content {

// Object templates through the content system. A template is an engine object that the
// asset library owns and other assets point at (a level's item list, a loop template), so a
// load gives the library's own object, not a copy: the handle's pointer does not own it and
// the object outlives every handle. Only files shipped in the assets folder can be read this
// way; a key whose file lies elsewhere (a downloaded bundle) fails with an error naming it.
void RegisterEngineTemplateLoader();

// The asset library's key of a file under the assets folder ("gameplay/items/Item_Apple" for
// <assets>/gameplay/items/Item_Apple.json); none for a file outside it.
std::optional<std::string> AssetLibraryKeyOf(const std::filesystem::path& file,
                                             const std::filesystem::path& assetsFolder);

}  // namespace pev::content
