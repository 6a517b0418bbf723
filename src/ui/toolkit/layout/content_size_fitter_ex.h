#pragma once

#include "platform/engine/math/vector2.h"
#include "platform/engine/ui/content_size_fitter.h"

namespace pev {

// A content size fitter whose result stays within limits on each axis.
class ContentSizeFitterEx : public engine::ContentSizeFitter {
  public:
    engine::Vector2 sizeMin{0.0f, 0.0f};
    engine::Vector2 sizeMax{1920.0f, 1080.0f};

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  private:
    void Clamp(int axis);
};

}  // namespace pev
