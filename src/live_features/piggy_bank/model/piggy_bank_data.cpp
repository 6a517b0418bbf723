/*
 * Gives the saved bank state its setters and copy, ties the save file to its provider, and turns
 * steps and kinds into templates. A setter goes through SetField, which takes a Copy(), writes one
 * field, then raises the event with the model and that copy, so a listener can compare new with
 * old.
 */
#include "live_features/piggy_bank/model/piggy_bank_data.h"

#include <utility>

namespace pev {

Subscription PiggyBankDataModel::OnChanged(OnChangeHandler handler) {
    return onChanged_.Subscribe(std::move(handler));
}

// A newly saved field must be added here too, or listeners would see its default as the old value.
std::unique_ptr<PiggyBankDataModel> PiggyBankDataModel::Copy() const {
    auto copy = std::make_unique<PiggyBankDataModel>();
    copy->_playerStartingDate = _playerStartingDate;
    copy->_currentStep = _currentStep;
    copy->_currentStepProgress = _currentStepProgress;
    copy->_currentStepTempProgress = _currentStepTempProgress;
    copy->_stepStartLevel = _stepStartLevel;
    return copy;
}

void PiggyBankDataModel::SetPlayerStartingDate(std::int64_t value) {
    SetField(&PiggyBankDataModel::_playerStartingDate, value);
}
void PiggyBankDataModel::SetCurrentStep(std::int32_t value) {
    SetField(&PiggyBankDataModel::_currentStep, value);
}
void PiggyBankDataModel::SetCurrentStepProgress(std::int32_t value) {
    SetField(&PiggyBankDataModel::_currentStepProgress, value);
}
void PiggyBankDataModel::SetCurrentStepTempProgress(std::int32_t value) {
    SetField(&PiggyBankDataModel::_currentStepTempProgress, value);
}
void PiggyBankDataModel::SetStepStartLevel(std::int32_t value) {
    SetField(&PiggyBankDataModel::_stepStartLevel, value);
}

PiggyBankDataProvider::PiggyBankDataProvider(std::string fileName)
    : _fileName(std::move(fileName)) {
    // Runs after _fileName is set, since the handler is built from it. A virtual call in a
    // constructor stops at this class's own override.
    PrepareDataHandler();
}

void PiggyBankDataProvider::PrepareDataHandler() {
    InitData(std::make_unique<PiggyBankDataHandler>(_fileName));
}

namespace {

const engine::ObjectTemplate* PiggyTemplateAt(
    const std::vector<engine::Ref<const engine::ObjectTemplate>>& list, std::int32_t index) {
    // With three templates, 0 to 2 pass, while -1 and 3 give null.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

}  // namespace

const engine::ObjectTemplate* PiggyBankConfig::PiggyFor(std::int32_t step) const {
    return PiggyTemplateAt(PiggyBanks, step - 1);
}

const engine::ObjectTemplate* PiggyBankConfig::ParticleFor(std::int32_t kind) const {
    return PiggyTemplateAt(PiggyBankParticles, kind);
}

}  // namespace pev
