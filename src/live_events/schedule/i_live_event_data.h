#pragma once

#include <exception>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/base/json_fields.h"

namespace pev {

// The content side of a live event: its named content addresses.
class ILiveEventAssetData {
  public:
    virtual ~ILiveEventAssetData() = default;
    // The address stored for the key; null when the key is absent.
    virtual const std::string* GetAddressFor(const std::string& key) const = 0;
    // A new list of every address, in the dictionary's order.
    virtual std::vector<std::string> AllAddresses() const = 0;
};

// The settings side of a live event: a JSON text the feature reads as its own type.
class ILiveEventConfigData {
  public:
    static constexpr const char* kReadFailed =
        "LiveEventData | The live event's data could not "
        "be read ({0}), the default is used: {1}";

    virtual ~ILiveEventConfigData() = default;

    // `defaultValue` for a blank text; otherwise the text read into a new T. A text that cannot
    // be read also gives `defaultValue`, with a logged error naming the text: one malformed
    // remote document must not stop whoever asks (the start-up reads it while it builds).
    template <class T>
    T GetDataAs(T defaultValue) const {
        return GetDataAs<T>(std::move(defaultValue), nullptr);
    }
    // The same, read by `parser` when it is given.
    template <class T>
    T GetDataAs(T defaultValue, const std::function<T(const std::string&)>& parser) const {
        const std::string& text = DataJson();
        if (IsBlank(text)) return defaultValue;
        try {
            if (parser) return parser(text);
            T value{};
            auto read = json::DeserializeInto(text, value);
            if (read) return value;
            LogReadFailed(read.Error(), text);
        } catch (const std::exception& e) {
            LogReadFailed(e.what(), text);
        } catch (...) {
            LogReadFailed("unknown error", text);
        }
        return defaultValue;
    }

  protected:
    virtual const std::string& DataJson() const = 0;

  private:
    static bool IsBlank(const std::string& text);
    static void LogReadFailed(const std::string& reason, const std::string& text);
};

// One live event: its settings and its content.
class ILiveEventData : public ILiveEventConfigData, public ILiveEventAssetData {};

}  // namespace pev
