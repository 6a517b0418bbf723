#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/math/color.h"

namespace pev::engine {

// A directional light shining along its transform's forward. The presenter lights the
// scene with the first enabled one (or a default from above when there is none).
class Light : public Behaviour {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float v) { intensity_ = v < 0.0f ? 0.0f : v; }
    // Added to every lit surface so faces turned away are not black.
    Color ambientColor() const { return ambient_; }
    void SetAmbientColor(Color c) { ambient_ = c; }

  private:
    friend void RegisterRenderingTypes();
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    Color ambient_{0.4f, 0.4f, 0.4f, 1.0f};
};

}  // namespace pev::engine
