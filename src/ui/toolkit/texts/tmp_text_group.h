#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

namespace engine {
class Text;
}

// Gives several texts one font size: the size automatic sizing finds for the longest of
// them (the earlier one on equal lengths).
class TmpTextGroup : public engine::Behaviour {
  public:
    bool resizeOnStart = true;
    std::vector<engine::Ref<engine::Text>> tmpTexts;

    void Resize();
    void ResizeSingle(engine::Text* text);
    void AddTmpText(engine::Text* text);
    void ClearTmpTexts() { tmpTexts.clear(); }

  protected:
    void Start() override {
        if (resizeOnStart) Resize();
    }
};

}  // namespace pev
