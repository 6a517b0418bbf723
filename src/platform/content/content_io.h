#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pev::content {

// The whole file, bytes as they are; empty when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// A catalogue or stamp document from a file:// or http(s) address; throws
// RemoteProviderException when it cannot be had or is larger than a catalogue can be.
std::string FetchDocument(const std::string& address, double timeoutSeconds);

}  // namespace pev::content
