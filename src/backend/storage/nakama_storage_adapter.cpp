/*
 * Supplies the parts of the storage adapter that do not depend on the model type: the readable
 * type name, the backup folder and the log lines.
 */
#include "backend/storage/nakama_storage_adapter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/base/file_system.h"
#include "platform/engine/application.h"

namespace pev::storage_detail {

namespace {
constexpr const char* kLogPrefix = "NakamaStorageAdapter | GetDataFromHiroAsync -> ";
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, so it is released with std::free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto templateStart = name.find('<');
    // Searching backwards from the first '<' ignores scopes inside template arguments:
    // "a::B<c::D>" becomes "B<c::D>", and "pev::CoreDataModel" becomes "CoreDataModel".
    const auto lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
    return name;
}

std::string BackupFolder() {
    return Path::Combine(engine::Application::persistentDataPath(), "Nkmbckp");
}

void LogRead(const std::string& typeName) {
    engine::Debug::Log(kLogPrefix + typeName + " successfully read.");
}

void LogUnreachable(const std::string& typeName) {
    engine::Debug::LogError(kLogPrefix + typeName + " don't reachable.");
}

void LogWrote(const std::string& typeName) {
    engine::Debug::Log(kLogPrefix + typeName + " successfully wrote.");
}

}  // namespace pev::storage_detail
