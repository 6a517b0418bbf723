/*
 * Reads whole documents into memory, from disk or over HTTP. FetchDocument tries the address as a
 * file path first, then as a web address, and turns each failure it detects into a
 * RemoteProviderException carrying the original address.
 */
#include "platform/content/content_io.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/content/content_address.h"
#include "platform/content/content_exceptions.h"
#include "platform/net/http_client.h"

namespace pev::content {

namespace {

// A catalogue or stamp bigger than this is not one; it would only fill the memory.
constexpr std::int64_t kMaxCatalogBytes = std::int64_t{64} << 20;

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    // An empty file sets the fail state on s, not on in, so it yields an empty string rather than
    // nullopt.
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

std::string FetchDocument(const std::string& address, double timeoutSeconds) {
    if (auto path = ContentAddress::ToFilePath(address)) {
        auto text = ReadWholeFile(*path);
        if (!text) throw RemoteProviderException(address, "the file cannot be read");
        return *text;
    }
    if (!ContentAddress::IsHttp(address))
        throw RemoteProviderException(address, "not a file or web address");
    auto request = net::HttpRequest::Get(address, timeoutSeconds);
    // The limit is 64 << 20 = 67108864 bytes, set before the request starts.
    request.maxBodyBytes = kMaxCatalogBytes;
    auto response = net::HttpClient::Perform(request);
    if (!response.Succeeded())
        throw RemoteProviderException(address, response.error, response.responseCode);
    return response.body;
}

}  // namespace pev::content
