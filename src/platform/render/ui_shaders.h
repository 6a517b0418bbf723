#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math/color.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector2.h"

namespace pev::engine {
class Material;
}

namespace pev::render {

// The shaders the UI pass knows, by a material's shader name. A graphic without a material,
// or with an empty shader name, draws as `Default`.
// `Grayscale` draws the picture's luminance (Rec. 601 weights), tinted by the image's colour
// times the material's "_Color": a locked thing without its colours.
enum class UiShader { Default, TapToSeeMask, Grayscale, Unknown };
UiShader UiShaderOf(const engine::Material* material);
inline constexpr const char* kTapToSeeMaskShader = "UI/TapToSeeMask";
inline constexpr const char* kGrayscaleShader = "UI/Grayscale";
// The pixels (RGBA, 8 bits a channel) turned grey, alpha kept.
std::vector<std::uint8_t> GrayscaleOf(const std::vector<std::uint8_t>& rgba);

// A darkening quad with a soft round hole, in the rectangle's own units: the material's
// "_Color" (times `alpha`, the canvas groups' share) outside the hole, clear inside it.
// "_CircleScale" 100 leaves no hole (the whole rectangle darkened) and 0 opens the hole past
// the rectangle's corners; "_GradientMask" 0..1 widens the soft rim from none to a tenth of
// the shorter side.
struct TapToSeeMaskParams {
    engine::Color color;
    engine::Vector2 centre;
    float radius = 0.0f;   // where the rim starts (clear inside)
    float feather = 0.0f;  // the rim's width (fully dark beyond radius + feather)
};
TapToSeeMaskParams TapToSeeMaskOf(const engine::Material& material, const engine::Rect& rect,
                                  float alpha);
// The share of the colour drawn at `point` (0 inside the hole, 1 outside the rim).
float TapToSeeMaskCoverage(const TapToSeeMaskParams& mask, engine::Vector2 point);

}  // namespace pev::render
