#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/sdk/service_slot.h"

namespace pev::sdk {

// What a crash-reporting service refuses with (a local stand-in told to fail throws it).
class CrashReportingException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The crash-reporting service: text user metadata that every later report carries, and
// reports of failures. Main thread only.
class ICrashReporting : public ServiceSlot<ICrashReporting> {
  public:
    virtual ~ICrashReporting() = default;

    // Instance() is the service the game uses (ServiceSlot). When none was installed, a local
    // one writing to the data folder is created on first use, so the game always has one;
    // SetInstance(nullptr) goes back to the lazily created local service.

    // A key set again takes the new value. Throws CrashReportingException when refused.
    virtual void SetUserMetadata(const std::string& key, const std::string& value) = 0;
    virtual std::map<std::string, std::string> UserMetadata() const = 0;

    // One report of a failure with the metadata as it stands now: the exception's type name
    // (as the platform names it, "std::runtime_error"; "Exception" when only a logged text is
    // known), its message and the stack trace.
    virtual void ReportException(const std::string& type, const std::string& message,
                                 const std::string& stackTrace) = 0;
};

}  // namespace pev::sdk
