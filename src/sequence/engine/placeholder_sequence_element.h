#pragma once

#include <string>

#include "platform/di/injection.h"
#include "platform/tasks/frame_tasks.h"
#include "sequence/engine/new_sequence_element.h"

namespace pev {

// The map step of a feature that has not been built yet: it keeps the feature's place in
// the lists under its name, never has an action and completes at once. `Base` is the
// element base the real feature derives from; its constructor is taken over.
template <di::FixedString ElementName, class Base = NewSequenceElement>
class PlaceholderSequenceElement : public Base {
  public:
    static constexpr std::string_view kName = ElementName.View();

    using Base::Base;

    std::string Name() const override { return std::string(kName); }
    bool HasAction() override { return false; }
    tasks::FrameTask<> StartTaskAsync(tasks::CancellationToken) override {
        return tasks::FrameTasks::CompletedTask();
    }
};

}  // namespace pev
