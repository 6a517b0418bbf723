#pragma once

#include <string>

namespace pev::engine {
class Object;
}

namespace pev {

// The text form of an engine object in log lines: "Name (Type)", or "null".
std::string ObjectText(const engine::Object* object);

}  // namespace pev
