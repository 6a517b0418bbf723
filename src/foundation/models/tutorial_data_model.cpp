/*
 * Keeps the list of finished tutorial names and reports additions and clearing with a snapshot of
 * the list before the change. Adding does not check for duplicates; DistinctShownTutorials removes
 * them when the handler saves.
 */
#include "foundation/models/tutorial_data_model.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace pev {

TutorialDataModel::TutorialDataModel(const TutorialDataModel& other)
    : IHasOnChangedEvent<TutorialDataModel>(), _shownTutorials(other._shownTutorials) {}

Subscription TutorialDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

bool TutorialDataModel::HasShownGivenTutorial(const std::string& tutorialName) const {
    return std::find(_shownTutorials.begin(), _shownTutorials.end(), tutorialName) !=
           _shownTutorials.end();
}

void TutorialDataModel::ShownTutorialsAdd(const std::string& item) {
    const TutorialDataModel old = Copy();
    _shownTutorials.push_back(item);
    onChanged_.Invoke(*this, old);
}

void TutorialDataModel::ShownTutorialsClear() {
    const TutorialDataModel old = Copy();
    _shownTutorials.clear();
    onChanged_.Invoke(*this, old);
}

// Raises no event, since it runs inside TutorialDataHandler::Save. For A, B, A the second A fails
// to insert and the result is A, B.
void TutorialDataModel::DistinctShownTutorials() {
    std::unordered_set<std::string> seen;
    std::vector<std::string> distinct;
    distinct.reserve(_shownTutorials.size());
    // The set takes its own copy of the name first, so moving the string out afterwards is
    // harmless.
    for (auto& name : _shownTutorials)
        if (seen.insert(name).second) distinct.push_back(std::move(name));
    _shownTutorials = std::move(distinct);
}

}  // namespace pev
