#pragma once

#include <string>

#include "platform/sdk/service_slot.h"

namespace pev::sdk {

// The app's page in the platform store (the rate-us flow).
class IStorePage : public ServiceSlot<IStorePage> {
  public:
    virtual ~IStorePage() = default;
    // Opens the store's page of that market address.
    virtual void Open(const std::string& marketUrl) = 0;
};

}  // namespace pev::sdk
