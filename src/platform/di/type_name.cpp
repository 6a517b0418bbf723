/*
 * Turns compiler type names into readable ones through the C++ ABI demangler, falling back to the
 * raw name when demangling fails.
 */
#include "platform/di/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace pev::di {

std::string Demangle(const char* mangledName) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangledName);
}

std::string TypeName(std::type_index type) {
    return Demangle(type.name());
}

}  // namespace pev::di
