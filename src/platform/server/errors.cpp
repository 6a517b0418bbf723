/*
 * Builds the what() texts of the exceptions a game-server call can end in, and recognises a
 * version conflict by the server's wording. Each constructor formats its text for the base class
 * and keeps the status, code or failure kind beside it, so callers can branch on values instead of
 * parsing text.
 */
#include "platform/server/errors.h"

namespace pev::server {

namespace {

// Searched for as a substring, so text around it does not matter, but other wording from the
// server would make IsVersionConflict answer false.
constexpr const char* kVersionCheckFailed = "Storage write rejected - version check failed.";

std::string ApiText(long status, int code, const std::string& message) {
    return "game server answered " + std::to_string(status) + " (code " + std::to_string(code) +
           "): " + message;
}

}  // namespace

// The base class is built before the members, so ApiText reads the message before it is moved into
// message_.
ApiResponseException::ApiResponseException(long statusCode, int grpcStatusCode, std::string message)
    : std::runtime_error(ApiText(statusCode, grpcStatusCode, message)),
      statusCode_(statusCode),
      grpcStatusCode_(grpcStatusCode),
      message_(std::move(message)) {}

bool ApiResponseException::IsVersionConflict() const {
    // The server tells a failed version check by its message; the code (3) alone is shared
    // with every malformed request.
    return grpcStatusCode_ == 3 && message_.find(kVersionCheckFailed) != std::string::npos;
}

const char* ToString(TransportFailure failure) {
    switch (failure) {
        case TransportFailure::NoConnection:
            return "no connection";
        case TransportFailure::TimedOut:
            return "timed out";
        case TransportFailure::Tls:
            return "TLS failure";
        case TransportFailure::Aborted:
            return "aborted";
    }
    // Reached only by a value outside the enumerators, since the switch returns for each of them.
    return "no connection";
}

TransportException::TransportException(TransportFailure failure, const std::string& detail)
    : std::runtime_error(std::string("game server not reached (") + ToString(failure) +
                         "): " + detail),
      failure_(failure) {}

const char* ToString(SessionFailure failure) {
    switch (failure) {
        case SessionFailure::NoSession:
            return "no session";
        case SessionFailure::OtherServer:
            return "session of another server";
    }
    return "no session";
}

SessionException::SessionException(SessionFailure failure, const std::string& detail)
    : std::runtime_error(std::string("call refused unsent (") + ToString(failure) + "): " + detail),
      failure_(failure) {}

}  // namespace pev::server
