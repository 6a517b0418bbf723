// A tester's play script: the parser either gives the commands or the first fault, never
// throws, and names a line of the text. Every command it gives holds arguments the runner can
// take: a line of the text, no negative count or time, a level counted from 1.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz/fuzz_support.h"
#include "qa/script/script_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pev;
    fuzz::Init();
    const auto text = fuzz::AsText(data, size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    try {
        const ParsedScript parsed = ParseScript(text);
        if (parsed.error) {
            PEV_FUZZ_CHECK(parsed.error->line >= 1 && parsed.error->line <= lines,
                           "the fault names no line of the text");
            PEV_FUZZ_CHECK(!parsed.error->reason.empty(), "a fault without a reason");
            return 0;
        }
        int previous = 0;
        for (const ScriptCommand& command : parsed.commands) {
            PEV_FUZZ_CHECK(command.line > previous && command.line <= lines,
                           "commands out of line order: " + command.text);
            previous = command.line;
            PEV_FUZZ_CHECK(command.timeout > 0, "a timeout of no time: " + command.text);
            PEV_FUZZ_CHECK(!command.frames || *command.frames >= 0,
                           "negative frames: " + command.text);
            PEV_FUZZ_CHECK(command.seconds >= 0, "negative seconds: " + command.text);
            PEV_FUZZ_CHECK(command.itemKind >= 0, "a negative kind: " + command.text);
            if (command.kind == ScriptCommand::Kind::Load) {
                PEV_FUZZ_CHECK(command.level >= 1, "a level below 1: " + command.text);
            }
        }
    } catch (const std::exception& e) {
        fuzz::Fail(__FILE__, __LINE__, std::string("exception escaped: ") + e.what());
    }
    return 0;
}
