/*
 * Implements a live event's address lookups over its dictionary, and the blank check and error log
 * that the GetDataAs template relies on.
 */
#include "live_events/schedule/live_event_data.h"

#include <utility>

#include "platform/base/composite_format.h"
#include "platform/base/text_util.h"
#include "platform/engine/debug.h"

namespace pev {

bool ILiveEventConfigData::IsBlank(const std::string& text) {
    return text::IsEmptyOrWhiteSpace(text);
}

void ILiveEventConfigData::LogReadFailed(const std::string& reason, const std::string& text) {
    engine::Debug::LogError(Format(kReadFailed, reason, text));
}

LiveEventData::LiveEventData(LiveEventDataKeyToAddressDictionary keyToAddress, std::string dataJson)
    : _keyToAddress(std::move(keyToAddress)), _dataJson(std::move(dataJson)) {}

const std::string* LiveEventData::GetAddressFor(const std::string& key) const {
    return _keyToAddress.Find(key);
}

std::vector<std::string> LiveEventData::AllAddresses() const {
    std::vector<std::string> addresses;
    // Addresses are not deduplicated: two keys that share one address yield it twice. An empty
    // dictionary gives an empty list, which the bundle downloader takes as nothing to fetch.
    for (const auto& [key, address] : _keyToAddress) addresses.push_back(address);
    return addresses;
}

}  // namespace pev
