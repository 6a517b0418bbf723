#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "foundation/player_data/i_has_on_changed_event.h"
#include "foundation/save/i_encryptor.h"
#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_key_setting.h"
#include "foundation/save/save_writer.h"
#include "platform/base/event.h"
#include "platform/base/file_system.h"
#include "platform/engine/debug.h"

namespace pev {

namespace data_handler_detail {
// Ensures the PD folder; false (and a logged error) when it cannot be created. The first
// time a folder is ensured in the run, temp files left by killed writes are swept from it.
bool EnsureFolder(const std::string& folder);
// The path for a short file name, or empty (memory only, with a logged error) for a name
// that is not a plain file name: a name must never lead out of the PD folder.
std::string PathFor(std::string_view fileName);
}  // namespace data_handler_detail

// Knows one model's save file: loads the model (or builds its defaults when there is no
// usable file), and saves the whole model again on every OnChanged it raises.
//
// A concrete handler names itself (its log lines start with that name) and builds the
// defaults of a new player; it may add subscriptions (SubscribeModel) and changes right
// after the defaults exist (OnDefaultDataCreated).
//
// A file that exists but cannot be read, decrypted or parsed is logged as an error naming
// the file, kept aside as name + ".bad" (numbered when older bad copies exist; so a wrong
// key or a damaged disk never costs the only copy), and the model starts from its
// defaults. When it can be neither moved nor copied, the model lives in memory only for
// the run so that the file is never written over. Writes replace the file atomically.
// Main thread only: the setter that raised the change serialises the model; the save
// writer thread encrypts and writes it.
template <class T>
class DataHandler {
    static_assert(std::derived_from<T, IHasOnChangedEvent<T>>,
                  "a persisted model raises OnChanged(updatedData, oldData)");

  public:
    static constexpr const char* kReadSuccessful = " | Read successful.";
    static constexpr const char* kWriteSuccessful = " | Write successful.";

    // Once per run for each model type: the PD folder has been ensured (for this data
    // folder; tests and tools that switch data folders get the new one ensured too).
    struct CreatedPdDirectory {
        static inline bool IsPdDirectoryCreated = false;
        static inline std::string Folder;
    };

    // An empty file name gives a memory-only handler: it loads defaults and never writes.
    explicit DataHandler(std::string_view fileName)
        : FilePath(fileName.empty() ? std::string() : data_handler_detail::PathFor(fileName)),
          Encryptor(std::make_shared<PevEncryptor>(SaveKeySetting::Value())) {
        const std::string folder = SaveFile::FolderPath();
        if (!CreatedPdDirectory::IsPdDirectoryCreated || CreatedPdDirectory::Folder != folder) {
            if (data_handler_detail::EnsureFolder(folder)) {
                CreatedPdDirectory::IsPdDirectoryCreated = true;
                CreatedPdDirectory::Folder = folder;
            }
        }
        // Before any model of the folder loads, an interrupted save group is completed.
        SaveWriter::Instance().Recover(folder, Encryptor);
    }
    // A handler going away leaves its file written (its outcome is no longer reported).
    virtual ~DataHandler() {
        life_.reset();
        if (!FilePath.empty()) SaveWriter::Instance().WaitFor(FilePath);
    }
    DataHandler(const DataHandler&) = delete;
    DataHandler& operator=(const DataHandler&) = delete;

    // The model: once loaded, the same object for every later call (no second read, no
    // second subscription). Never null.
    virtual std::shared_ptr<T> Load() {
        if (_data) return _data;
        if (!FilePath.empty()) SaveWriter::Instance().WaitFor(FilePath);
        if (!FilePath.empty() && SaveFile::Exists(FilePath) && ReadFromFile()) return _data;
        _data = CreateDefaultData();
        SubscribeModel(_data);
        OnDefaultDataCreated();
        return _data;
    }

    // Serialises the whole model and hands the text to the save writer, which encrypts it
    // and replaces the file off the main thread. When the write is done (reported on the
    // main thread): on success logs "<handler> | Write successful.", makes `data` the
    // managed model and raises OnDataSaved; on failure logs an error and keeps the model it
    // managed before (the caller's object keeps its values; the next change writes
    // everything again). A newer change before the write replaces it: only the latest state
    // is written and reported.
    virtual void Save(std::shared_ptr<T> data) {
        if (FilePath.empty() || memoryOnly_) return;
        std::string text;
        try {
            if (!data) throw std::invalid_argument("no model to save");
            text = json::Serialize(*data);
        } catch (const std::exception& e) {
            ReportWriteFailed(e.what());
            return;
        }
        std::weak_ptr<char> life = life_;
        SaveWriter::Instance().Enqueue(
            FilePath, std::move(text), Encryptor,
            [this, life, data = std::move(data)](const Result<void>& written) {
                if (life.expired()) return;
                if (!written) {
                    ReportWriteFailed(written.Error());
                    return;
                }
                engine::Debug::Log(std::string(Name()) + kWriteSuccessful);
                _data = data;
                onDataSaved_.Invoke(*data);
            });
    }

    const std::shared_ptr<T>& Data() const { return _data; }
    // True when the unreadable file could not be kept aside: nothing is written this run.
    bool MemoryOnly() const { return memoryOnly_; }

    // Raised after each successful write, with the model written.
    EventSink<T&> OnDataSaved() { return onDataSaved_.AsSink(); }

    // The handler's class name, without namespace: the start of its log lines.
    virtual std::string_view Name() const = 0;

  protected:
    // A new player's model. Values set here through setters are not written: nothing is
    // subscribed yet.
    virtual std::shared_ptr<T> CreateDefaultData() = 0;

    // Saves the model on each of its changes. Handlers whose model holds objects with events
    // of their own add those subscriptions here.
    virtual void SubscribeModel(const std::shared_ptr<T>& model) {
        std::weak_ptr<T> weak = model;
        subscriptions_.Add(model->OnChanged([this, weak](T&, const T&) {
            if (auto current = weak.lock()) Save(current);
        }));
    }

    // Runs after the defaults were built and subscribed; changes made here are written.
    virtual void OnDefaultDataCreated() {}

    // Runs on a model just read from its file, before it is subscribed: values the game
    // cannot work with are mended here (and logged); the mend is written with the next change.
    virtual void OnFileRead(T& /*model*/) {}

    // Reads the file into a new model, keeps it and subscribes it. On failure the file is
    // kept aside as ".bad" and false is returned, with the model left unset.
    bool ReadFromFile() {
        auto model = std::make_shared<T>();
        auto read = SaveFile::ReadInto(FilePath, *Encryptor, *model);
        if (!read) {
            KeepBadFile(read.Error());
            return false;
        }
        for (const auto& warning : read->warnings) {
            LogReadWarning(warning);
        }
        OnFileRead(*model);
        _data = model;
        SubscribeModel(_data);
        engine::Debug::Log(std::string(Name()) + kReadSuccessful);
        return true;
    }

    void LogReadWarning(const std::string& warning) const {
        engine::Debug::LogWarning(fmt::format("{} | {}: {}", Name(), FilePath, warning));
    }

    void SetData(std::shared_ptr<T> data) { _data = std::move(data); }
    SubscriptionBag& Subscriptions() { return subscriptions_; }

    // Full path of the model's file; empty for a memory-only handler.
    std::string FilePath;
    std::shared_ptr<IEncryptor> Encryptor;

  private:
    void ReportWriteFailed(const std::string& reason) const {
        engine::Debug::LogError(
            fmt::format("{} | Write failed for {}: {}", Name(), FilePath, reason));
    }

    // The unreadable bytes must survive: moved aside, else copied aside, else the file is
    // left alone and this model is never written in this run.
    void KeepBadFile(const std::string& reason) {
        auto kept = SaveFile::KeepBadFile(FilePath);
        if (kept && kept->moved) {
            engine::Debug::LogError(fmt::format(
                "{} | The save file {} cannot be used ({}). It is kept as {} and the data "
                "starts from its defaults.",
                Name(), FilePath, reason, kept->path));
        } else if (kept) {
            engine::Debug::LogError(fmt::format(
                "{} | The save file {} cannot be used ({}) and could not be moved; it is copied "
                "to {} and the data starts from its defaults.",
                Name(), FilePath, reason, kept->path));
        } else {
            memoryOnly_ = true;
            engine::Debug::LogError(fmt::format(
                "{} | The save file {} cannot be used ({}) and could neither be moved nor "
                "copied aside ({}). The data starts from its defaults and is kept in memory "
                "only for this run; the file is left as it is.",
                Name(), FilePath, reason, kept.Error()));
        }
    }

    std::shared_ptr<T> _data;
    bool memoryOnly_ = false;
    // Outcomes of writes reach the handler only while it lives.
    std::shared_ptr<char> life_ = std::make_shared<char>();
    Event<T&> onDataSaved_;
    SubscriptionBag subscriptions_;
};

}  // namespace pev
