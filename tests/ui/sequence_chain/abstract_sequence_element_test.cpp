/*
 * Checks that an element's completion and no-action reports reach its listener in call order, and
 * that completion also logs the name of the element's object.
 */
#include "ui/sequence_chain/abstract_sequence_element.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/game_object.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

// Reports from inside StartElementSequence itself, so the test needs no frames to pass between
// starting and checking.
class ImmediateElement : public AbstractSequenceElement {
  public:
    bool complete = true;
    void StartElementSequence() override {
        if (complete) {
            OnSequenceElementCompleted();
        } else {
            OnSequenceElementNoAction();
        }
    }
};

TEST(AbstractSequenceElementTest, ReportsReachTheListenerAndCompletionIsLogged) {
    test::EngineWorld world;
    test::LogCapture log;
    auto* element = engine::GameObject::Create("Dialogue")->AddComponent<ImmediateElement>();
    std::vector<SequenceActions> reports;
    // Set before the first start, because the report arrives during that call.
    element->SetReportListener([&](SequenceActions a) { reports.push_back(a); });
    element->StartElementSequence();
    element->complete = false;
    element->StartElementSequence();
    EXPECT_EQ(reports,
              (std::vector<SequenceActions>{SequenceActions::Complete, SequenceActions::NoAction}));
    EXPECT_TRUE(log.ContainsExact("Complete event called on : Dialogue"));
}

}  // namespace
}  // namespace pev
