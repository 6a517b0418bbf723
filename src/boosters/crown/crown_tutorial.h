#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"

namespace pev {

// The one-time crown explanation: shown on the streak's opening level until it has been seen
// once, then hidden for good. Before that, on other levels, it keeps its editor visibility.
class CrownTutorial : public engine::Behaviour {
  public:
    void TutorialAction();

  protected:
    void OnEnable() override { TutorialAction(); }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CrownManager> crownManager,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<CrownDataModel> crownDataModel);

    std::shared_ptr<CrownManager> _crownManager;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<CrownDataModel> _crownDataModel;
};

}  // namespace pev
