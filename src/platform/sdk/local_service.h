#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/service_record.h"

namespace pev::sdk {

// A local service's settings: the defaults of the asset "sdk/<name>" (assets/sdk/<name>.json),
// then each top-level key of the data folder's "sdk/<name>.json" over the default of that key.
// A data-folder file that is not a JSON object is one warning and changes nothing; a key read
// with the wrong type is one warning and keeps the default.
class ServiceSettings {
  public:
    explicit ServiceSettings(std::string name);

    const std::string& Name() const { return name_; }
    const nlohmann::json& Document() const { return document_; }
    // The data-folder file read (empty when there was none).
    const std::string& OverridePath() const { return overridePath_; }
    const nlohmann::json* Find(const std::string& key) const;

    // Each leaves `out` as it was when the key is absent or of another type (warned).
    void Read(const std::string& key, bool& out) const;
    void Read(const std::string& key, double& out) const;
    void Read(const std::string& key, int& out) const;
    void Read(const std::string& key, std::int64_t& out) const;
    void Read(const std::string& key, std::string& out) const;
    void Read(const std::string& key, std::vector<std::string>& out) const;
    // A text naming one of `choices` sets its value; another text is one warning that lists
    // the names.
    template <class E>
    void ReadChoice(const std::string& key, E& out,
                    std::initializer_list<std::pair<const char*, E>> choices) const {
        std::vector<const char*> names;
        for (const auto& choice : choices) names.push_back(choice.first);
        const int index = ChoiceIndex(key, names);
        if (index >= 0) out = (choices.begin() + index)->second;
    }
    // One warning naming the service and the key.
    void Warn(const std::string& key, const std::string& what) const;

  private:
    // The index of the key's text among `names`; -1 when absent or none of them (warned).
    int ChoiceIndex(const std::string& key, const std::vector<const char*>& names) const;

    std::string name_;
    nlohmann::json document_ = nlohmann::json::object();
    std::string overridePath_;
};

// The common part of the local stand-ins: their record and the way they answer later. Every
// answer runs on the main thread and never inside the call that caused it: after `seconds` of
// the frame loop's unscaled time (counted from the next frame, so time scale 0 does not stop
// it), or, for 0 or less, at the next drain of the main context. Answers still waiting when
// the service ends are dropped.
class LocalService {
  public:
    ServiceRecord& Record() { return record_; }
    const ServiceRecord& Record() const { return record_; }

  protected:
    explicit LocalService(const std::string& recordPath);
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    void Later(double seconds, std::function<void()> work);

    ServiceRecord record_;

  private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Runs `work` later on the main thread as LocalService::Later does, unless `alive` has gone.
void RunLater(double seconds, std::weak_ptr<int> alive, std::function<void()> work);

}  // namespace pev::sdk
