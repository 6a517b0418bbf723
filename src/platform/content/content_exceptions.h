#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace pev::content {

// Base of every failure a content operation reports.
class ContentException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The key (or label) is in no catalogue, or not for the requested asset type.
class InvalidKeyException : public ContentException {
  public:
    explicit InvalidKeyException(const std::string& key, const std::string& detail = {});
    const std::string& Key() const { return key_; }

  private:
    std::string key_;
};

// A catalogue or bundle could not be fetched from its address.
class RemoteProviderException : public ContentException {
  public:
    RemoteProviderException(const std::string& address, const std::string& error,
                            long responseCode = 0);
    const std::string& Address() const { return address_; }
    long ResponseCode() const { return responseCode_; }

  private:
    std::string address_;
    long responseCode_;
};

// A fetched bundle failed its checks (size, hash, unsafe entry names, unreadable archive).
class BundleRejectedException : public ContentException {
  public:
    BundleRejectedException(const std::string& bundle, const std::string& reason);
    const std::string& Bundle() const { return bundle_; }

  private:
    std::string bundle_;
};

// `outer` with `inner` as its inner exception (std::nested_exception), as an exception_ptr.
template <class E>
std::exception_ptr WithInner(E outer, std::exception_ptr inner) {
    if (!inner) return std::make_exception_ptr(std::move(outer));
    try {
        std::rethrow_exception(inner);
    } catch (...) {
        try {
            std::throw_with_nested(std::move(outer));
        } catch (...) {
            return std::current_exception();
        }
    }
}

// The inner exception of a nested failure, or null.
std::exception_ptr InnerException(std::exception_ptr error);
// "message ---> inner message ..." for logs.
std::string ExceptionText(std::exception_ptr error);

}  // namespace pev::content
