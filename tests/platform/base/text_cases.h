#pragma once

#include <string>

#include "platform/base/number_text.h"

namespace pev::basetest {

// A culture that writes 1.234,5: the separators swapped against the invariant one.
inline Culture DecimalComma() {
    Culture c;
    c.name = "decimal-comma";
    c.decimalSeparator = ",";
    c.groupSeparator = ".";
    return c;
}

// One row of a table of texts: what the code wrote and what it should have written.
struct TextCase {
    std::string actual;
    const char* expected;
};

}  // namespace pev::basetest
