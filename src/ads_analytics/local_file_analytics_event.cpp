/*
 * Writes analytics events to a local text file, one JSON object a line. SendEvent builds the line
 * with ToJsonLine, creates the folder if needed and opens the file for that one append, so no
 * handle stays open between events.
 */
#include "ads_analytics/local_file_analytics_event.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/composite_format.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"

namespace pev {

namespace {

// Builds an array of pairs, not an object, so entries that share a name are all kept.
template <class List>
nlohmann::json Pairs(const List& list) {
    auto out = nlohmann::json::array();
    for (const auto& [name, value] : list) out.push_back(nlohmann::json::array({name, value}));
    return out;
}

}  // namespace

LocalFileAnalyticsEvent::LocalFileAnalyticsEvent()
    : LocalFileAnalyticsEvent(
          (std::filesystem::path(engine::Application::persistentDataPath()) / kFileName).string()) {
}

LocalFileAnalyticsEvent::LocalFileAnalyticsEvent(std::string path) : path_(std::move(path)) {}

std::string LocalFileAnalyticsEvent::ToJsonLine(const EventData& eventData) {
    // ordered_json keeps the keys in the order they are set here; plain json would sort them by
    // name.
    nlohmann::ordered_json line;
    if (!eventData.EventName().empty()) line["name"] = eventData.EventName();
    if (!eventData.Token().empty()) line["token"] = eventData.Token();
    // The price is written only together with its currency.
    if (!eventData.IsoCurrencyCode().empty()) {
        line["currency"] = eventData.IsoCurrencyCode();
        line["price"] = eventData.LocalizedPrice();
    }
    if (const auto* lists = eventData.GetEventListsData()) {
        line["parameters"] = Pairs(lists->Parameters);
        line["longParameters"] = Pairs(lists->LongParameters);
        line["doubleParameters"] = Pairs(lists->DoubleParameters);
    }
    // Parameter texts come from anywhere; invalid UTF-8 is replaced, not thrown.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalFileAnalyticsEvent::SendEvent(const EventData& eventData) {
    const std::string line = ToJsonLine(eventData);
    // The error can be dropped here, because a folder that is still missing makes the open below
    // fail.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (out) out << line << '\n';
    if (!out) {
        // The next good write clears the flag, so a later run of failures is logged again, once.
        if (!failureLogged_) engine::Debug::LogError(Format(kWriteFailed, path_));
        failureLogged_ = true;
        return;
    }
    failureLogged_ = false;
}

}  // namespace pev
