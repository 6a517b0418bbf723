#pragma once

#include <stdexcept>
#include <string>

namespace pev::server {

// The server answered with an error: its HTTP status, the gRPC code and message of the body.
class ApiResponseException : public std::runtime_error {
  public:
    ApiResponseException(long statusCode, int grpcStatusCode, std::string message);

    long StatusCode() const { return statusCode_; }
    // -1 when the body carried no code.
    int GrpcStatusCode() const { return grpcStatusCode_; }
    const std::string& Message() const { return message_; }

    // A storage write refused because an object's version did not match.
    bool IsVersionConflict() const;

  private:
    long statusCode_;
    int grpcStatusCode_;
    std::string message_;
};

enum class TransportFailure {
    NoConnection,  // refused, unreachable, failed name look-up, reset
    TimedOut,      // the client's time-out ran out
    Tls,           // the secure connection could not be made or checked
    Aborted,       // the app quit or the client went away
};
const char* ToString(TransportFailure failure);

// No usable answer came back.
class TransportException : public std::runtime_error {
  public:
    TransportException(TransportFailure failure, const std::string& detail);
    TransportFailure Failure() const { return failure_; }

  private:
    TransportFailure failure_;
};

enum class SessionFailure {
    NoSession,    // the call needs a session and none was given
    OtherServer,  // the session was issued by another server (or names none)
};
const char* ToString(SessionFailure failure);

// The call was refused before anything was sent.
class SessionException : public std::runtime_error {
  public:
    SessionException(SessionFailure failure, const std::string& detail);
    SessionFailure Failure() const { return failure_; }

  private:
    SessionFailure failure_;
};

}  // namespace pev::server
