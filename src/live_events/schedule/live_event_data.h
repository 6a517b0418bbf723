#pragma once

#include <string>
#include <vector>

#include "foundation/collections/serialized_dictionary.h"
#include "live_events/schedule/i_live_event_data.h"
#include "platform/base/json_fields.h"

namespace pev {

// Asset key to content address, stored as the two lists "keyData" and "valueData".
class LiveEventDataKeyToAddressDictionary : public SerializedDictionary<std::string, std::string> {
};

// One live event of a schedule document.
class LiveEventData : public ILiveEventData {
  public:
    LiveEventData() = default;
    LiveEventData(LiveEventDataKeyToAddressDictionary keyToAddress, std::string dataJson);

    const std::string* GetAddressFor(const std::string& key) const override;
    std::vector<std::string> AllAddresses() const override;

    const LiveEventDataKeyToAddressDictionary& KeyToAddress() const { return _keyToAddress; }

  protected:
    const std::string& DataJson() const override { return _dataJson; }

  private:
    LiveEventDataKeyToAddressDictionary _keyToAddress;
    // The feature's settings for this event, a JSON document carried as a string.
    std::string _dataJson;

  public:
    PEV_JSON_FIELDS(LiveEventData, _keyToAddress, _dataJson)
};

}  // namespace pev
