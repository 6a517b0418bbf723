#pragma once

#include "foundation/extensions/color_extensions.h"
#include "foundation/extensions/rocket_size_data.h"
#include "foundation/extensions/string_extensions.h"

// The earlier module's text, colour and rocket-size helpers under the module's own name
// (spelled as it was). Their operations behave as the current ones, so they are the same
// types: StringExtensions carries the earlier Encrypt, Decrypt and _encryptor as well.
namespace pev::extentions_assembly {

using StringExtensions = ::pev::StringExtensions;
using ColorExtensions = ::pev::ColorExtensions;
using RocketSizeData = ::pev::RocketSizeData;
using RocketSizeDataExtensions = ::pev::RocketSizeDataExtensions;

}  // namespace pev::extentions_assembly
