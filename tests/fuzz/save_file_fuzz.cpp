// A save file as found on disk: Base64, AES, UTF-8 and the JSON field reader into every saved
// model. Each input is tried twice: as the file's bytes, and as the plain text of a file the
// target encrypts first (so the fuzzer reaches the field reader past the cipher). A model read
// from a file writes back through the same path and reads back unchanged.
#include <cstdint>
#include <exception>
#include <string>

#include "foundation/models/analytics_data_model.h"
#include "foundation/models/concept_data_model.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/base/file_system.h"

namespace {

using namespace pev;

template <class T>
void ReadModel(const std::string& path, const IEncryptor& cipher, const char* name) {
    T model;
    auto read = SaveFile::ReadInto(path, cipher, model);
    if (!read) return;
    // The repair its handler makes of a damaged file.
    if constexpr (requires { model.MendAfterRead(); }) model.MendAfterRead();
    const std::string text = fuzz::CheckRoundTrip(model, name);
    // Written and read again through the file, the model is the same.
    const std::string again = path + ".again";
    PEV_FUZZ_CHECK(SaveFile::Write(again, model, cipher), std::string(name) + ": write failed");
    T reread;
    auto second = SaveFile::ReadInto(again, cipher, reread);
    PEV_FUZZ_CHECK(second, std::string(name) + ": its own save does not read: " + second.Error());
    PEV_FUZZ_CHECK(json::Serialize(reread) == text, std::string(name) + ": save changed it");
}

void ReadEveryModel(const std::string& path, const IEncryptor& cipher) {
    ReadModel<PlayerData>(path, cipher, "PlayerData");
    ReadModel<CoreDataModel>(path, cipher, "CoreDataModel");
    ReadModel<SettingsDataModel>(path, cipher, "SettingsDataModel");
    ReadModel<AnalyticsDataModel>(path, cipher, "AnalyticsDataModel");
    ReadModel<ConceptDataModel>(path, cipher, "ConceptDataModel");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    const PevEncryptor cipher(fuzz::kSaveKey);
    const std::string path = (fuzz::ScratchFolder() / "save.json").string();
    const std::string_view input = fuzz::AsText(data, size);
    try {
        PEV_FUZZ_CHECK(File::WriteAllText(path, input), "cannot write the input");
        ReadEveryModel(path, cipher);
        if (SaveFile::WriteText(path, input, cipher)) ReadEveryModel(path, cipher);
    } catch (const std::exception& e) {
        fuzz::Fail(__FILE__, __LINE__, std::string("exception escaped: ") + e.what());
    }
    return 0;
}
