#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/service_slot.h"

namespace pev::sdk {

// One name and its value: a device metadata item, a field or a dimension of a report.
struct UserReportNamedValue {
    std::string name;
    std::string value;

    bool operator==(const UserReportNamedValue&) const = default;
};

struct UserReportAttachment {
    std::string title;
    // A plain file name; the local store keeps the bytes under it.
    std::string fileName;
    std::string contentType;
    std::vector<std::uint8_t> data;

    bool operator==(const UserReportAttachment&) const = default;
};

// A problem report as the player sends it. It carries what the player wrote (an e-mail
// address, a description): no part of it goes to the log.
struct UserReport {
    // What the service collected when it made the report, among them "Platform" and "Version".
    std::vector<UserReportNamedValue> deviceMetadata;
    std::string projectIdentifier;
    std::string summary;
    std::vector<UserReportNamedValue> fields;
    std::vector<UserReportNamedValue> dimensions;
    std::vector<UserReportAttachment> attachments;

    // The value of a device metadata item; null when the report has none of that name.
    const std::string* FindDeviceMetadata(const std::string& name) const;

    bool operator==(const UserReport&) const = default;
};

// Where reports go.
struct UserReportingClientConfiguration {
    std::string projectIdentifier;
    // The service's address ("https://host[:port][/base]"); empty: the local store.
    std::string endpoint;
    // The longest a report's upload may take.
    double uploadTimeoutSeconds = 60;
};

// The user-report service (the contact form is its one user). Its answers come only from
// Update(), which the caller pumps once per frame, on the main thread; none ever comes inside
// the call that caused it. Main thread only.
class IUserReportService : public ServiceSlot<IUserReportService> {
  public:
    // The metadata names every report carries.
    static constexpr const char* kPlatformMetadata = "Platform";
    static constexpr const char* kVersionMetadata = "Version";

    using ReportCallback = std::function<void(UserReport report)>;
    using ProgressCallback = std::function<void(float progress)>;
    using ResultCallback = std::function<void(bool success, UserReport report)>;

    virtual ~IUserReportService() = default;

    // A new configuration with the service's defaults.
    virtual UserReportingClientConfiguration GetConfiguration() const = 0;
    // Tells the service the game runs: a POST of the JSON text "Ping". Its outcome is not
    // reported.
    virtual void Ping() = 0;
    // A new report with the device's metadata and the project identifier.
    virtual void CreateUserReport(ReportCallback callback) = 0;
    // Sends the report: progress from 0 to 1 while it uploads, then the result with the
    // report handed back.
    virtual void SendUserReport(UserReport report, ProgressCallback progress,
                                ResultCallback result) = 0;
    // Delivers the answers that are due.
    virtual void Update() = 0;
};

}  // namespace pev::sdk
