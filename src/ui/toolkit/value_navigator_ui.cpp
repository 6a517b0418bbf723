/*
 * Keeps an index into a list of strings and mirrors it in a text and two buttons. SelectPrev and
 * SelectNext go through Move, which wraps or clamps the index according to mode and then calls
 * UpdateUi. Code that changes the index or the list directly has to call UpdateUi itself.
 */
#include "ui/toolkit/value_navigator_ui.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"

namespace pev {

namespace {
// Reached when mode holds a number other than the two enumerators, which an enum with a fixed
// underlying type can do.
[[noreturn]] void ThrowBadMode() {
    throw std::out_of_range("ValueNavigatorUi | mode is neither Clamp nor Loop");
}
}  // namespace

void ValueNavigatorUi::SetValues(std::vector<std::string> newValues) {
    values = std::move(newValues);
    _index = 0;
    UpdateUi();
}

std::string ValueNavigatorUi::Value() const {
    // SetIndex stores its argument unchecked, so the range is tested here.
    if (_index < 0 || _index >= static_cast<int32_t>(values.size())) return {};
    return values[static_cast<std::size_t>(_index)];
}

void ValueNavigatorUi::SelectPrev() {
    Move(-1);
}

void ValueNavigatorUi::SelectNext() {
    Move(1);
}

void ValueNavigatorUi::Move(int32_t step) {
    const auto n = static_cast<int32_t>(values.size());
    switch (mode) {
        // The remainder keeps the sign in C++, hence the added n: with 3 values, -1 from index 0
        // gives (-1 % 3 + 3) % 3 = 2, and +1 from index 2 gives 0.
        case NavigationMode::Loop:
            // An empty list has nothing to wrap around (and no zero to divide by).
            _index = n == 0 ? 0 : ((_index + step) % n + n) % n;
            break;
        case NavigationMode::Clamp:
            // Empty is handled first because MaxIndex is then -1, and std::clamp needs a lower
            // bound no greater than the upper. With 3 values, +1 from index 2 stays at 2.
            _index = n == 0 ? 0 : std::clamp(_index + step, 0, MaxIndex());
            break;
        default:
            ThrowBadMode();
    }
    UpdateUi();
}

void ValueNavigatorUi::Select(const std::string& targetValue) {
    const auto it = std::find(values.begin(), values.end(), targetValue);
    if (it != values.end()) _index = static_cast<int32_t>(it - values.begin());
}

void ValueNavigatorUi::UpdateValues(const std::function<std::string(const std::string&)>& update) {
    // The test comes before the decrement, so the unsigned counter visits 2, 1, 0 for three values
    // and stops without using a wrapped index.
    for (auto i = values.size(); i-- > 0;) values[i] = update(values[i]);
    UpdateUi();
}

void ValueNavigatorUi::UpdateUi() {
    if (text) text->SetText(Value());
    bool prevOn = false;
    bool nextOn = false;
    switch (mode) {
        case NavigationMode::Loop:
            prevOn = nextOn = !values.empty();
            break;
        case NavigationMode::Clamp:
            // With 3 values, index 0 leaves only next on and index 2 only previous; a single value
            // turns both off, while Loop would keep both on.
            prevOn = !values.empty() && _index != 0;
            nextOn = !values.empty() && _index != MaxIndex();
            break;
        default:
            ThrowBadMode();
    }
    if (prevBtn) prevBtn->SetInteractable(prevOn);
    if (nextBtn) nextBtn->SetInteractable(nextOn);
}

}  // namespace pev
