#pragma once

#include <string>

#include <fmt/format.h>

namespace pev::test {

// A level document with every field the level format asks for; `items` is the JSON list of
// entries.
inline std::string LevelDocument(int number, int version = 1, int endTime = 60,
                                 const std::string& items = "[]") {
    return fmt::format(R"({{"type": "ScriptableLevelVared3A",
                          "fields": {{"LevelNumber": {}, "VersionNumber": {},
                                      "LevelEndTime": {}, "LevelItems": {}}}}})",
                       number, version, endTime, items);
}

}  // namespace pev::test
