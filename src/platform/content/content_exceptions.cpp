/*
 * Builds the message texts of the content exceptions and takes captured failures apart again. Each
 * constructor formats its text once for the base class and keeps the raw key, address or bundle
 * name for callers. InnerException and ExceptionText rethrow a captured exception_ptr locally to
 * learn its type, so neither lets that failure escape.
 */
#include "platform/content/content_exceptions.h"

#include "platform/engine/debug.h"

namespace pev::content {

InvalidKeyException::InvalidKeyException(const std::string& key, const std::string& detail)
    : ContentException(detail.empty() ? "No content is known under the key '" + key + "'."
                                      : "Content key '" + key + "': " + detail),
      key_(key) {}

RemoteProviderException::RemoteProviderException(const std::string& address,
                                                 const std::string& error, long responseCode)
    : ContentException("Unable to fetch " + address + ": " + error),
      address_(address),
      responseCode_(responseCode) {}

BundleRejectedException::BundleRejectedException(const std::string& bundle,
                                                 const std::string& reason)
    : ContentException("Bundle '" + bundle + "' rejected: " + reason), bundle_(bundle) {}

std::exception_ptr InnerException(std::exception_ptr error) {
    if (!error) return nullptr;
    try {
        // WithInner throws a type that also derives from std::nested_exception, so this catch
        // matches only wrapped failures; a plain one gives null.
        std::rethrow_exception(error);
    } catch (const std::nested_exception& nested) {
        return nested.nested_ptr();
    } catch (...) {
    }
    return nullptr;
}

std::string ExceptionText(std::exception_ptr error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return engine::Debug::ExceptionText(e);
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace pev::content
