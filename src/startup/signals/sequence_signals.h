#pragma once

#include <string>

namespace pev {

// Signal families of the map sequences.

struct ISequenceEvents {
    struct SequenceFinished {
        std::string SequenceName;
    };
};

struct ISequenceKillTrigger {
    struct OnSequenceKillTriggered {};
};

struct ISequenceElementKillTrigger {
    struct SequenceElementKill {};
};

}  // namespace pev
