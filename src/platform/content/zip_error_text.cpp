/*
 * Turns a libzip error code into text through a short-lived error object.
 */
#include "platform/content/zip_error_text.h"

#include <zip.h>

namespace pev::content {

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied now, since zip_error_fini invalidates the returned pointer.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace pev::content
