// Fails when an include crosses the layering rules; see src/CMakeLists.txt for the rule.
//   pev_layering_check [ROOT]   (ROOT defaults to the current folder)

#include <exception>
#include <filesystem>
#include <iostream>

#include "layering_check.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : ".";
    try {
        const auto rules = pev::layering::ReadRules(root);
        int files = 0;
        const auto violations = pev::layering::Check(root, rules, &files);
        for (const auto& v : violations) std::cout << pev::layering::Describe(v) << "\n";
        if (!violations.empty()) {
            std::cout << "layering: " << violations.size() << " include(s) break the rules ("
                      << files << " files checked)\n";
            return 1;
        }
        std::cout << "layering: " << files << " files checked, no include breaks the rules\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "layering: " << e.what() << "\n";
        return 2;
    }
}
