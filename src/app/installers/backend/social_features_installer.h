#pragma once

#include <memory>

#include "platform/di/installer.h"

namespace pev {

class NakamaSystem;
namespace server {
class IClient;
}

// The global leaderboard: the win handler from level 20, the display name it carries.
class SocialFeaturesInstaller : public di::ComponentInstaller {
  public:
    static constexpr int kMinScore = 20;

    void InstallBindings(di::Container& Container) override;

    std::shared_ptr<server::IClient> _client;
    std::shared_ptr<NakamaSystem> _nakamaSystem;
};

}  // namespace pev
