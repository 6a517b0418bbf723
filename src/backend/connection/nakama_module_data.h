#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_fields.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/field_codec.h"
#include "platform/server/client.h"

namespace pev {

// How to reach one game server. The shipped values sit on the two settings assets; a studio
// points a build at its own servers with a file of the data folder (see NakamaModuleDataSO).
struct NakamaModuleData {
    static const std::vector<std::string>& ValidSchemes();

    // Secure unless the host is this machine: plain http is refused anywhere else.
    std::string scheme = "https";
    std::string serverKey;
    std::string host;
    int port = 7350;
    bool isCloud = false;
    bool isInMaintenance = true;

    bool IsHttps() const { return scheme == "https"; }

    // A client of this server, or none (logged under `owner`, never with the server key) when
    // the settings are refused: an unknown scheme, plain http off this machine, no host or a
    // bad port.
    std::shared_ptr<server::IClient> CreateClient(
        const std::string& owner = "NakamaModuleData") const;

    // Takes `scheme`, `serverKey`, `host` and `port` from a JSON object, each key that is
    // present and of the right kind; false (with the reason) for a text that is no object.
    bool ApplyOverrides(const std::string& jsonText, std::string& error);

    PEV_JSON_FIELDS(NakamaModuleData, scheme, serverKey, host, port, isCloud, isInMaintenance)
};

// The settings asset of one server. Its data-folder file "backend/<asset name>.json" (a JSON
// object) overrides the asset's address key by key.
class NakamaModuleDataSO : public engine::DataAsset {
  public:
    std::optional<NakamaModuleData> data;

    // None without `data`; else the client of `data` with the data folder's overrides.
    std::shared_ptr<server::IClient> CreateClient() const;
    // The settings a client is made from: `data` with the overrides; none without `data`.
    std::optional<NakamaModuleData> EffectiveData() const;
    // "<data folder>/backend/<asset name>.json".
    std::string OverrideFilePath() const;
};

}  // namespace pev

// The asset's `data` may be left out of its document: then there is no server on that side.
template <>
struct pev::engine::FieldCodec<std::optional<pev::NakamaModuleData>> {
    static void Read(const Json& j, std::optional<pev::NakamaModuleData>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        pev::NakamaModuleData read;
        detail::ReadJsonModel(j, read, ctx);
        v = std::move(read);
    }
    static void Copy(const std::optional<pev::NakamaModuleData>& s,
                     std::optional<pev::NakamaModuleData>& d, CloneContext&) {
        d = s;
    }
};
