/*
 * Judges quoted includes by the folders that the including and the included file lie in. ReadRules
 * turns the CMake lists into a Rules value, which must be complete before Check runs. Check walks
 * src/ and tests/, gives a file its Place through Locate, turns an include into a path below the
 * root with Resolve, places that path the same way and lets Judge compare the two. A non-empty
 * reason becomes a Violation, which Describe formats as text.
 */
#include "layering_check.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace pev::layering {
namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The words of a CMake call's argument list, comments dropped.
std::vector<std::string> Words(const std::string& args) {
    std::vector<std::string> words;
    std::istringstream lines(args);
    std::string line;
    while (std::getline(lines, line)) {
        // Without a '#', find gives npos and substr keeps the whole line. The cut is per line: "a
        // b # c" gives a and b, and the next line is read afresh.
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::string word;
        while (in >> word) words.push_back(word);
    }
    return words;
}

// The argument lists of every call of `command` (calls do not nest parentheses here).
std::vector<std::vector<std::string>> Calls(const std::string& text, const std::string& command) {
    std::vector<std::vector<std::string>> calls;
    // The command must come first on its line, so a call commented out with '#' does not match.
    // The name goes into the pattern unescaped and must hold no regex characters. The second group
    // ends at the first closing parenthesis, so a comment inside the list must not contain one
    // either.
    const std::regex call("(^|\\n)\\s*" + command + "\\s*\\(([^)]*)\\)");
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
        calls.push_back(Words((*it)[2].str()));
    return calls;
}

// Both pev::input and pev_input give input; a word with neither prefix, such as PUBLIC, gives an
// empty string, meaning no module.
std::string ModuleOf(const std::string& word) {
    if (word.rfind("pev::", 0) == 0) return word.substr(5);
    if (word.rfind("pev_", 0) == 0) return word.substr(4);
    return {};
}

// Where a file stands in the layering.
struct Place {
    enum class Kind { Platform, Game, App, Support, Unknown } kind = Kind::Unknown;
    std::string name;  // module or subsystem
    int order = -1;    // index of a subsystem
    bool test = false;
};

std::vector<std::string> Parts(const std::string& relative) {
    std::vector<std::string> parts;
    for (const auto& part : fs::path(relative)) parts.push_back(part.string());
    return parts;
}

// Works on the text of the path alone, so it can place an include whose file does not exist.
// src/platform/input/x.h is Platform with the name input if the rules know that module; a return
// before the kind is set leaves it Unknown.
Place Locate(const std::string& relative, const Rules& rules) {
    Place place;
    const auto parts = Parts(relative);
    if (parts.size() < 2) return place;
    place.test = parts[0] == "tests";
    if (parts[0] != "src" && !place.test) return place;
    const std::string& top = parts[1];
    if (top == "platform") {
        if (parts.size() < 3) return place;
        place.name = parts[2];
        if (rules.platformDeps.count(place.name)) place.kind = Place::Kind::Platform;
        return place;
    }
    place.name = top;
    if (top == "app") {
        place.kind = Place::Kind::App;
        return place;
    }
    if (place.test && top == "support") {
        place.kind = Place::Kind::Support;
        return place;
    }
    // The position in PEV_SUBSYSTEMS is the rank that Judge compares: in the list a b c, b gets
    // order 1.
    const auto it = std::find(rules.subsystems.begin(), rules.subsystems.end(), top);
    if (it == rules.subsystems.end()) return place;
    place.kind = Place::Kind::Game;
    place.order = static_cast<int>(it - rules.subsystems.begin());
    return place;
}

// Folds '..' steps without touching the disk, so src/a/../b/x.h is judged as src/b/x.h.
std::string Relative(const fs::path& path, const fs::path& root) {
    return path.lexically_normal().lexically_relative(root).generic_string();
}

// An include is looked up beside the file, then from src/ (and, for tests, from tests/).
// One that is found nowhere is judged by its spelling, as a path from src/.
std::string Resolve(const fs::path& file, const std::string& include, const fs::path& root,
                    bool test) {
    std::vector<fs::path> candidates{file.parent_path() / include, root / "src" / include};
    if (test) candidates.push_back(root / "tests" / include);
    for (const auto& candidate : candidates)
        if (fs::exists(candidate)) return Relative(candidate, root);
    // front() is valid because the pattern in Check demands at least one character between the
    // quotes. A missing support/x.h becomes tests/support/x.h; a missing json.hpp becomes
    // src/json.hpp, which has no place and is reported.
    const bool support = Parts(include).front() == "support";
    return Relative(root / (support ? "tests" : "src") / include, root);
}

// Empty when `from` may include `to`, else why not.
std::string Judge(const Place& from, const Place& to, const std::string& target,
                  const Rules& rules) {
    using Kind = Place::Kind;
    // This test and the next come before the switch so that they bind the app too, whose case
    // below accepts everything. After them a Support target can only come from a test, so the
    // cases below let it pass.
    if (to.kind == Kind::Unknown)
        return target + " lies in no known layer (a folder missing from the CMake lists?)";
    if (to.kind == Kind::Support && !from.test) return "source code includes test support";
    switch (from.kind) {
        case Kind::Platform:
            // at() finds its key because Locate gives the Platform kind only to names in
            // platformDeps; both must get the same Rules.
            if (to.kind == Kind::Platform) {
                // A module's tests may drive it with the modules above it (the frame loop
                // runs frame tasks); they link the whole platform through the support.
                if (from.test || to.name == from.name ||
                    rules.platformDeps.at(from.name).count(to.name))
                    return {};
                return "platform module " + from.name + " includes " + to.name +
                       ", which is not below it in src/platform/CMakeLists.txt";
            }
            if (to.kind == Kind::Support) return {};
            if (to.kind == Kind::App) return "the platform includes the composition root (app/)";
            return "the platform includes game code";
        case Kind::Support:
            if (to.kind == Kind::Platform || to.kind == Kind::Support) return {};
            if (to.kind == Kind::App) return "test support includes the composition root (app/)";
            return "test support is shared with the platform tests and includes game code";
        case Kind::App:
            return {};
        case Kind::Game:
            if (to.kind == Kind::Support) return {};
            if (to.kind == Kind::Platform) {
                if (rules.gamePlatform.count(to.name)) return {};
                return "platform module " + to.name + " is for the app alone";
            }
            if (to.kind == Kind::App)
                return from.name + " includes the composition root (app/), which only app/ may";
            // Equal order means the same subsystem. Order 2 may include orders 0 to 2, while order
            // 3 is refused, for tests as well.
            if (to.order <= from.order) return {};
            return from.name + " includes " + to.name +
                   ", a later subsystem; only the composition root (app/) may (declare an "
                   "interface or a signal in the earlier one)";
        case Kind::Unknown:
            break;
    }
    return {};
}

bool IsSource(const fs::path& path) {
    static const std::set<std::string> kExtensions{".h", ".hpp", ".cpp", ".cc", ".inl"};
    return kExtensions.count(path.extension().string()) > 0;
}

}  // namespace

Rules ReadRules(const fs::path& root) {
    Rules rules;
    const auto gameList = root / "src" / "CMakeLists.txt";
    // The first word is the variable's name, the rest its values. assign replaces, so the last
    // matching set call decides.
    for (const auto& call : Calls(ReadFile(gameList), "set"))
        if (!call.empty() && call[0] == "PEV_SUBSYSTEMS")
            rules.subsystems.assign(call.begin() + 1, call.end());
    if (rules.subsystems.empty())
        throw std::runtime_error("no PEV_SUBSYSTEMS list in " + gameList.string());

    const auto platformList = root / "src" / "platform" / "CMakeLists.txt";
    const std::string text = ReadFile(platformList);
    for (const auto& call : Calls(text, "pev_platform_module")) {
        if (call.empty()) continue;
        // operator[] makes an entry even for a module without dependencies, which Locate needs to
        // know the module at all.
        auto& deps = rules.platformDeps[call[0]];
        for (const auto& word : call)
            if (const auto module = ModuleOf(word); !module.empty()) {
                // Modules are listed lowest first, so a dependency's own list is complete.
                deps.insert(module);
                // find, unlike operator[], adds no entry for a target that is not a module. If b
                // links pev::a and c links pev::b, c gets b and then a from b's finished set; with
                // c listed before b, it would miss a.
                const auto below = rules.platformDeps.find(module);
                if (below != rules.platformDeps.end())
                    deps.insert(below->second.begin(), below->second.end());
            }
    }
    if (rules.platformDeps.empty())
        throw std::runtime_error("no pev_platform_module calls in " + platformList.string());
    // Runs after the loop above because the lookup in platformDeps drops words that are no module,
    // such as PUBLIC.
    for (const auto& call : Calls(text, "target_link_libraries"))
        if (!call.empty() && call[0] == "pev_platform")
            for (const auto& word : call)
                if (const auto module = ModuleOf(word); rules.platformDeps.count(module))
                    rules.gamePlatform.insert(module);
    return rules;
}

std::vector<Violation> Check(const fs::path& root, const Rules& rules, int* filesChecked) {
    std::vector<Violation> violations;
    std::vector<fs::path> files;
    for (const char* top : {"src", "tests"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // The '#' must be the first non-blank character, so includes behind // and those in angle
    // brackets are left out. Preprocessor conditions are not evaluated: an include under #if
    // counts whatever the condition.
    const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int checked = 0;
    for (const auto& file : files) {
        const std::string relative = Relative(file, root);
        const Place from = Locate(relative, rules);
        if (from.kind == Place::Kind::Unknown) {
            // Test folders of development tools stand outside the layers; a source folder
            // must have a place.
            if (!from.test)
                violations.push_back({relative, 1, "",
                                      "the folder is neither a platform module in the CMake "
                                      "lists, the app, nor a subsystem of PEV_SUBSYSTEMS"});
            continue;
        }
        ++checked;
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, includeLine)) continue;
            const std::string include = match[1].str();
            const std::string target = Resolve(file, include, root, from.test);
            const std::string reason = Judge(from, Locate(target, rules), target, rules);
            if (!reason.empty()) violations.push_back({relative, number, include, reason});
        }
    }
    if (filesChecked) *filesChecked = checked;
    return violations;
}

// An empty include marks a misplaced file, so the include part is left out.
std::string Describe(const Violation& violation) {
    std::string text = violation.file + ":" + std::to_string(violation.line) + ": ";
    if (!violation.include.empty()) text += "#include \"" + violation.include + "\": ";
    return text + violation.reason;
}

}  // namespace pev::layering
