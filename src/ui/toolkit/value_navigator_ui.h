#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

namespace engine {
class Button;
class Text;
}  // namespace engine

enum class NavigationMode : std::int32_t { Clamp = 0, Loop = 1 };

// A previous/next selector over a list of strings. Its buttons are bound to SelectPrev and
// SelectNext in data. With no values nothing is shown, both buttons are off and the moves
// keep Index at 0.
class ValueNavigatorUi : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> prevBtn;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Text> text;
    NavigationMode mode = NavigationMode::Clamp;
    std::vector<std::string> values;

    const std::vector<std::string>& Values() const { return values; }
    // Replaces the list, goes back to the first value and refreshes.
    void SetValues(std::vector<std::string> newValues);
    // The value at Index; empty when there is none.
    std::string Value() const;
    int32_t Index() const { return _index; }
    // Does not refresh.
    void SetIndex(int32_t index) { _index = index; }
    int32_t MaxIndex() const { return static_cast<int32_t>(values.size()) - 1; }

    void SelectPrev();
    void SelectNext();
    // The first equal value (ordinal); an unknown value keeps Index. Does not refresh.
    void Select(const std::string& targetValue);
    // Replaces each value by update(value), from the last to the first, then refreshes.
    void UpdateValues(const std::function<std::string(const std::string&)>& update);
    void UpdateUi();

  protected:
    void OnEnable() override { UpdateUi(); }

  private:
    void Move(int32_t step);

    int32_t _index = 0;
};

}  // namespace pev
