/*
 * Ties a text label to the core model. Watch stores the model, draws the label once and then
 * subscribes, so that later flips of the test-user flag lead back to UpdateComponent. That method
 * sets the visibility and takes the words from the subclass's Label.
 */
#include "ui/toolkit/texts/test_user_debug_texts.h"

#include <algorithm>
#include <string>

#include "foundation/models/core_data_model.h"
#include "platform/base/composite_format.h"
#include "platform/engine/ui/text.h"
#include "startup/version/commit_hash_loader.h"

namespace pev {

void TestUserDebugText::Watch(std::shared_ptr<CoreDataModel> coreDataModel) {
    _coreDataModel = std::move(coreDataModel);
    if (!_coreDataModel) return;
    UpdateComponent(*_coreDataModel);
    _onChanged =
        _coreDataModel->OnChanged([this](CoreDataModel& updated, const CoreDataModel& old) {
            if (updated.IsTestUser() != old.IsTestUser()) UpdateComponent(updated);
        });
}

void TestUserDebugText::UpdateComponent(const CoreDataModel& model) {
    if (!tmpText) return;
    tmpText->SetEnabled(model.IsTestUser());
    tmpText->SetText(Label(model));
}

std::string CommitHashText::Label(const CoreDataModel&) const {
    if (!_commitHashLoader) return {};
    const std::string& hash = _commitHashLoader->CommitHash();
    // A negative length counts as 0, because the cast would otherwise turn it into a huge count.
    // With length 8 a 40-character hash gives its first 8 characters; a hash shorter than length
    // comes back whole.
    return hash.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

std::string CurrentLevelDebugText::Label(const CoreDataModel& model) const {
    return Format(kFormat, model.CurrentLevel());
}

}  // namespace pev
