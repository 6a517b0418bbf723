#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/result.h"
#include "platform/net/http_client.h"
#include "platform/sdk/user_report.h"

namespace pev::sdk {

// Talks to a user-report service over HTTP: the ping is "POST <endpoint>/projects/<id>/ping"
// with the JSON text "Ping", a report "POST <endpoint>/projects/<id>/reports" with the report
// as JSON, each attachment's bytes in Base64 under "data". Certificate checks stay on.
// Main thread only; completions come through the main context.
class UserReportHttpTransport {
  public:
    // Refuses an endpoint that is not "https://host..." or, for a loopback host only,
    // "http://host...", and one with a query or a fragment.
    static Result<std::unique_ptr<UserReportHttpTransport>> Make(const std::string& endpoint);

    const std::string& Endpoint() const { return endpoint_; }

    // Its answer is not waited for.
    void Ping(const std::string& projectIdentifier, double timeoutSeconds);
    std::shared_ptr<net::HttpOperation> Send(const UserReport& report, double timeoutSeconds,
                                             std::function<void(const net::HttpResponse&)> done);

  private:
    explicit UserReportHttpTransport(std::string endpoint);
    std::string ProjectUrl(const std::string& projectIdentifier, const char* action) const;

    std::string endpoint_;  // without a trailing '/'
    net::HttpClient http_;
};

}  // namespace pev::sdk
