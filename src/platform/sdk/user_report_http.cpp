/*
 * Turns pings and reports into HTTP POSTs to one endpoint, which is checked once, when the
 * transport is made. Make() trims the address and hands it to CheckUserReportEndpoint, so Ping()
 * and Send() build on endpoint_ without checking it again. Both get their address from ProjectUrl
 * and pass the request to http_. Send() also takes a completion and returns the operation, through
 * which its caller can follow the upload.
 */
#include "platform/sdk/user_report_http.h"

#include <algorithm>
#include <cctype>

#include "platform/base/text_util.h"
#include "platform/sdk/user_report_local.h"

namespace pev::sdk {
namespace {

constexpr const char* kUserReportJson = "application/json";

// A project identifier as one path segment: everything but the unreserved characters is
// percent-encoded, so an identifier cannot reach another path.
std::string EncodeEndpointSegment(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: isalnum is undefined for negative values, and a negative c would
    // give a wrong index into kHex. '/' is 0x2F, so it becomes "%2F".
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

// 127.0.0.0/8 written as four decimal numbers.
bool IsLoopbackIpv4Host(const std::string& host) {
    int parts = 0;
    std::size_t start = 0;
    std::string first;
    // The bound is <= so that a trailing dot yields one more, empty part and is refused. After the
    // last part dot equals the size, start passes it and the loop ends.
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string part = host.substr(start, dot - start);
        // The length and digit tests come before stoi, which would throw on text without digits or
        // on a number too large for int.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(),
                         [](unsigned char c) { return std::isdigit(c); }) ||
            std::stoi(part) > 255)
            return false;
        if (parts++ == 0) first = part;
        start = dot + 1;
    }
    return parts == 4 && std::stoi(first) == 127;
}

bool IsLoopbackEndpointHost(const std::string& host) {
    return host == "localhost" || host == "[::1]" || IsLoopbackIpv4Host(host);
}

// The host of "scheme://[user@]host[:port][/path]", in lower case; empty when there is none.
std::string EndpointHostOf(const std::string& address) {
    const std::size_t start = address.find("://") + 3;
    std::string authority = address.substr(start, address.find('/', start) - start);
    authority =
        authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    // An IPv6 host has colons of its own, so it is cut at its bracket and not at the first colon.
    // The brackets stay, as in "[::1]".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        return close == std::string::npos ? std::string()
                                          : text::ToLowerInvariant(authority.substr(0, close + 1));
    }
    return text::ToLowerInvariant(authority.substr(0, authority.find(':')));
}

// Only https, or plain http to this machine, so a report never crosses a network unencrypted.
Result<void> CheckUserReportEndpoint(const std::string& endpoint) {
    const bool https = text::StartsWithIgnoreCase(endpoint, "https://");
    const bool http = text::StartsWithIgnoreCase(endpoint, "http://");
    const auto refused = [&](const char* why) {
        return pev::Fail("the endpoint '" + endpoint + "' is refused: " + why);
    };
    if (!https && !http) return refused("it is neither https:// nor http://");
    if (endpoint.find_first_of("?#") != std::string::npos)
        return refused("it has a query or a fragment");
    const std::string host = EndpointHostOf(endpoint);
    if (host.empty()) return refused("it has no host");
    if (http && !IsLoopbackEndpointHost(host))
        return refused("plain http goes only to a loopback host");
    return Ok();
}

}  // namespace

Result<std::unique_ptr<UserReportHttpTransport>> UserReportHttpTransport::Make(
    const std::string& endpoint) {
    std::string base = endpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (auto refused = CheckUserReportEndpoint(base); !refused) return Failure{refused.Error()};
    // The constructor is private, out of make_unique's reach.
    return std::unique_ptr<UserReportHttpTransport>(new UserReportHttpTransport(std::move(base)));
}

UserReportHttpTransport::UserReportHttpTransport(std::string endpoint)
    : endpoint_(std::move(endpoint)) {}

std::string UserReportHttpTransport::ProjectUrl(const std::string& projectIdentifier,
                                                const char* action) const {
    return endpoint_ + "/projects/" + EncodeEndpointSegment(projectIdentifier) + "/" + action;
}

void UserReportHttpTransport::Ping(const std::string& projectIdentifier, double timeoutSeconds) {
    net::HttpRequest request;
    request.method = net::HttpMethod::Post;
    request.url = ProjectUrl(projectIdentifier, "ping");
    request.contentType = kUserReportJson;
    request.body = "\"Ping\"";
    request.timeoutSeconds = timeoutSeconds;
    http_.Send(std::move(request));
}

std::shared_ptr<net::HttpOperation> UserReportHttpTransport::Send(
    const UserReport& report, double timeoutSeconds,
    std::function<void(const net::HttpResponse&)> done) {
    net::HttpRequest request;
    request.method = net::HttpMethod::Post;
    request.url = ProjectUrl(report.projectIdentifier, "reports");
    request.contentType = kUserReportJson;
    // Compact JSON with the attachments' bytes. Without the replace handler, dump would throw on
    // text that is not valid UTF-8.
    request.body = UserReportToJson(report, true)
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    request.timeoutSeconds = timeoutSeconds;
    return http_.Send(std::move(request), std::move(done));
}

}  // namespace pev::sdk
