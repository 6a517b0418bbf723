#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_fields.h"
#include "startup/remote_data/path_data.h"

namespace pev {

// The log texts of the service-data initializers, in one place.
struct ServiceDataTexts {
    static constexpr const char* kInitializedLocal = "Initialized {0} (local).";
    static constexpr const char* kInitializedRemote = "Initialized {0} (remote).";
    static constexpr const char* kLocalIsUpToDate = "Initialized {0} (local is up to date).";
    static constexpr const char* kFailedToParseLocal = "Failed to parse local data: '{0}'";
    static constexpr const char* kFailedToParseRemote = "Failed to parse remote data ({0}): '{1}'";

    static constexpr const char* kUnsafeCacheName =
        "ServiceDataInitializer | The cache file name '{0}' of {1} is not a plain file name; "
        "the cache is not used.";
    static constexpr const char* kMalformedCache =
        "ServiceDataInitializer | The cache file '{0}' of {1} is not usable: {2}";
    static constexpr const char* kMissingDefault =
        "ServiceDataInitializer | The built-in default '{0}' of {1} is missing.";
    static constexpr const char* kMalformedDefault =
        "ServiceDataInitializer | The built-in default '{0}' of {1} is not usable: {2}";
    static constexpr const char* kCacheWriteFailed =
        "ServiceDataInitializer | Could not write the cache file '{0}' of {1}: {2}";
    static constexpr const char* kFieldWarning = "ServiceDataInitializer | {0}: {1}";
    static constexpr const char* kNoDataAtAll =
        "ServiceDataInitializer | {0} has neither local nor remote data; its defaults are used.";
    static constexpr const char* kNoRemoteConfig =
        "RemoteServiceDataInitializer | {0} has no remote configuration; it settles with local "
        "data.";
    static constexpr const char* kSettlementFailed =
        "RemoteServiceDataInitializer | Taking the remote copy of {0} failed; it settles with "
        "what it has.";
    static constexpr const char* kOnInitializedFailed =
        "RemoteServiceDataInitializer | A listener of {0} failed on settlement.";

    // The failure kinds named in "Failed to parse remote data ({0})".
    static constexpr const char* kParseErrorType = "JsonParseError";
    static constexpr const char* kTypeErrorType = "JsonTypeError";
};

// The file and text side of the service-data initializers, shared by every data type.
// Nothing here throws; every failure is reported through the result and, where the caller
// cannot know better, a log line.
class ServiceDataStorage {
  public:
    // The outcome of parsing one copy's text.
    struct ParsedText {
        enum class Kind { Document, NoDocument, Failed };
        Kind kind = Kind::Failed;
        json::Json value;
        std::string failureType;
        std::string failureMessage;
    };

    // The whole cache file, or nothing when it is absent, unreadable or its name is unsafe
    // (the last one logged as an error).
    static std::optional<std::string> ReadCache(const PathData& pathData,
                                                const std::string& typeName);
    // The built-in default text; an absent one is logged as an error.
    static std::optional<std::string> ReadBuiltIn(const PathData& pathData,
                                                  const std::string& typeName);
    // Replaces the cache file as a whole (a crash leaves the old or the new text, never a
    // mix); a failure is logged as an error and answers false.
    static bool WriteCache(const PathData& pathData, std::string_view text,
                           const std::string& typeName);

    // A JSON text: a document, no document (the text "null"), or a failure with its kind.
    static ParsedText Parse(std::string_view text);
    // A text that is JSON but not a document of the data set's shape.
    static ParsedText WrongKind(std::string message);
    static void LogFieldWarnings(const std::string& typeName,
                                 const std::vector<std::string>& warnings);
};

}  // namespace pev
