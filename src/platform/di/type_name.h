#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace pev::di {

// Readable C++ names for error messages ("pev::SceneLoader", not a mangled name).
std::string Demangle(const char* mangledName);
std::string TypeName(std::type_index type);

template <class T>
const std::string& TypeName() {
    static const std::string name = Demangle(typeid(T).name());
    return name;
}

}  // namespace pev::di
