#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "backend/session/nakama_system.h"
#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_key_setting.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "platform/engine/debug.h"
#include "platform/server/api_types.h"
#include "platform/tasks/task.h"

namespace pev {

namespace storage_detail {
// The class name without its namespaces ("CoreDataModel").
std::string ShortTypeName(const std::type_info& type);
// The data folder + "/Nkmbckp".
std::string BackupFolder();
void LogRead(const std::string& typeName);
void LogUnreachable(const std::string& typeName);
void LogWrote(const std::string& typeName);
}  // namespace storage_detail

// One player model mirrored as one storage object of the signed-in account (owner-only read
// and write) and kept in a local backup file of the save-file format.
template <class T>
class NakamaStorageAdapter {
  public:
    static constexpr const char* kBackupFolderName = "Nkmbckp";

    NakamaStorageAdapter(std::shared_ptr<NakamaSystem> nakamaSystem, std::string collection,
                         std::string key, std::string fileName)
        : _nakamaSystem(std::move(nakamaSystem)),
          _collection(std::move(collection)),
          _key(std::move(key)),
          _fileName(std::move(fileName)),
          _encryptor(SaveKeySetting::Value()) {}
    virtual ~NakamaStorageAdapter() = default;

    const std::string& Collection() const { return _collection; }
    const std::string& Key() const { return _key; }
    const std::string& FileName() const { return _fileName; }
    static std::string TypeName() { return storage_detail::ShortTypeName(typeid(T)); }
    std::string BackupPath() const { return storage_detail::BackupFolder() + "/" + _fileName; }

    // The object's id under the current session's user.
    server::StorageObjectId ObjectId() const {
        const auto& session = _nakamaSystem->Session();
        return {_collection, _key, session ? session->UserId() : std::string()};
    }

    // The object a write sends; `version` none writes unconditionally, "*" only when the
    // server holds none, any other only over that version.
    server::WriteStorageObject StorageObjectOf(
        T& data, std::optional<std::string> version = std::nullopt) const {
        return {_collection, _key, json::Serialize(data), std::move(version), 1, 1};
    }

    // The model a server object holds; none (logged) for a value that is not its JSON.
    std::shared_ptr<T> Parse(const server::StorageObject& object) const {
        auto model = std::make_shared<T>();
        auto read = json::DeserializeInto(object.value, *model);
        if (!read) {
            engine::Debug::LogError("NakamaStorageAdapter | " + TypeName() +
                                    " on the server is not readable: " + read.Error());
            return nullptr;
        }
        return model;
    }

    tasks::Task<std::shared_ptr<T>> GetDataFromHiroAsync() {
        std::vector<server::StorageObjectId> ids;
        ids.push_back(ObjectId());
        auto objects = co_await _nakamaSystem->Client()->ReadStorageObjectsAsync(
            _nakamaSystem->Session(), std::move(ids));
        if (objects.empty()) {
            storage_detail::LogUnreachable(TypeName());
            co_return nullptr;
        }
        auto model = Parse(objects.front());
        if (model) storage_detail::LogRead(TypeName());
        co_return model;
    }

    // The model's text is taken at the call; the model may change while the write runs.
    tasks::Task<> SyncLocalDataToHiroAsync(T& data) { return WriteObject(StorageObjectOf(data)); }

    void BackUpData(T& data) {
        try {
            Directory::Create(storage_detail::BackupFolder());
            auto written = SaveFile::Write(BackupPath(), data, _encryptor);
            if (!written) throw std::runtime_error(written.Error());
            engine::Debug::Log(_fileName + " | backup successful.");
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Some backup exception") + e.what());
        }
    }

    // `model` is the current one and is not read. None without a backup (no log line).
    std::shared_ptr<T> LoadBackUpData(const T& model) {
        (void)model;
        if (!File::Exists(BackupPath())) return nullptr;
        auto loaded = std::make_shared<T>();
        auto read = SaveFile::ReadInto(BackupPath(), _encryptor, *loaded);
        if (!read) {
            engine::Debug::LogException(
                std::runtime_error(_fileName + " | backup cannot load.." + read.Error()));
            return nullptr;
        }
        return loaded;
    }

  protected:
    std::shared_ptr<NakamaSystem> _nakamaSystem;

  private:
    tasks::Task<> WriteObject(server::WriteStorageObject object) {
        std::vector<server::WriteStorageObject> objects;
        objects.push_back(std::move(object));
        co_await _nakamaSystem->Client()->WriteStorageObjectsAsync(_nakamaSystem->Session(),
                                                                   std::move(objects));
        storage_detail::LogWrote(TypeName());
    }

    std::string _collection;
    std::string _key;
    std::string _fileName;
    PevEncryptor _encryptor;
};

}  // namespace pev
