/*
 * Declares a label base class and two subclasses that differ in the words they supply. Construct
 * receives the dependencies and passes the model to Watch, which does the first draw and
 * subscribes. The base keeps both the model and the subscription, so a subclass only has to
 * provide Label and call Watch.
 */
#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

class CommitHashLoader;
class CoreDataModel;
namespace engine {
class Text;
}

// A label only test users see. It follows the test-user flag of the core model and redraws
// only when that flag changes.
class TestUserDebugText : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> tmpText;

    void UpdateComponent(const CoreDataModel& model);
    // The model's callback captures this, so the subscription has to end no later than the
    // component does; OnDestroy calls this for that reason.
    void Dispose() { _onChanged.Reset(); }

  protected:
    void OnDestroy() override { Dispose(); }
    void Watch(std::shared_ptr<CoreDataModel> coreDataModel);
    // Called at each redraw, also when the label is being hidden, so it must cope with a model
    // whose test-user flag is off.
    virtual std::string Label(const CoreDataModel& model) const = 0;

    std::shared_ptr<CoreDataModel> _coreDataModel;

  private:
    Subscription _onChanged;
};

class CommitHashText : public TestUserDebugText {
  public:
    // Read at each redraw, so a new value shows only after the next UpdateComponent.
    int length = 8;

  protected:
    std::string Label(const CoreDataModel& model) const override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CommitHashLoader> commitHashLoader,
                   std::shared_ptr<CoreDataModel> coreDataModel) {
        // Stored before Watch, which draws at once: with the loader still null, Label would return
        // an empty text.
        _commitHashLoader = std::move(commitHashLoader);
        Watch(std::move(coreDataModel));
    }

    std::shared_ptr<CommitHashLoader> _commitHashLoader;
};

class CurrentLevelDebugText : public TestUserDebugText {
  public:
    static constexpr const char* kFormat = "Level {0}";

  protected:
    std::string Label(const CoreDataModel& model) const override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CoreDataModel> coreDataModel) {
        Watch(std::move(coreDataModel));
    }
};

}  // namespace pev
