/*
 * Maps a material to the shader kind the UI pass draws with, and does the arithmetic of the two
 * special kinds on the CPU. TapToSeeMaskOf turns material values and a rectangle into a circle
 * with a soft rim, which TapToSeeMaskCoverage then evaluates point by point.
 */
#include "platform/render/ui_shaders.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/rendering/material.h"

namespace pev::render {

namespace {
constexpr const char* kCircleScale = "_CircleScale";
constexpr const char* kGradientMask = "_GradientMask";
constexpr float kClosed = 100.0f;
constexpr float kMaxFeatherShare = 0.1f;
}  // namespace

UiShader UiShaderOf(const engine::Material* material) {
    if (!material) return UiShader::Default;
    const std::string& name = material->shaderName();
    if (name.empty() || name == "UI/Default") return UiShader::Default;
    if (name == kTapToSeeMaskShader) return UiShader::TapToSeeMask;
    if (name == kGrayscaleShader) return UiShader::Grayscale;
    return UiShader::Unknown;
}

std::vector<std::uint8_t> GrayscaleOf(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out(rgba);
    // Stops before an incomplete last pixel, whose bytes stay as copied.
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        const float y = 0.299f * out[i] + 0.587f * out[i + 1] + 0.114f * out[i + 2];
        // Adding 0.5 rounds to nearest: pure red gives 76.245, stored as 76.
        const auto grey = static_cast<std::uint8_t>(std::clamp(y + 0.5f, 0.0f, 255.0f));
        out[i] = out[i + 1] = out[i + 2] = grey;
    }
    return out;
}

TapToSeeMaskParams TapToSeeMaskOf(const engine::Material& material, const engine::Rect& rect,
                                  float alpha) {
    TapToSeeMaskParams mask;
    mask.color = material.GetColor(engine::Material::kColorProperty);
    mask.color.a *= alpha;
    mask.centre = {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const float gradient = std::clamp(material.GetFloat(kGradientMask), 0.0f, 1.0f);
    mask.feather =
        gradient * kMaxFeatherShare * std::min(std::fabs(rect.width), std::fabs(rect.height));
    // For a 200 by 100 rectangle with full gradient, feather is 10 and corner about 111.8. Scale
    // 100 gives radius -10, scale 50 about 50.9 and scale 0 about 111.8.
    const float open = 1.0f - std::clamp(material.GetFloat(kCircleScale) / kClosed, 0.0f, 1.0f);
    const float corner = 0.5f * std::hypot(rect.width, rect.height);
    // From a rim that ends before the centre (no hole) to one that starts past the corners.
    mask.radius = -mask.feather + open * (corner + mask.feather);
    return mask;
}

float TapToSeeMaskCoverage(const TapToSeeMaskParams& mask, engine::Vector2 point) {
    const float d = std::hypot(point.x - mask.centre.x, point.y - mask.centre.y);
    // A hard edge is handled apart to avoid dividing by zero; the radius test also darkens the
    // exact centre when there is no hole.
    if (mask.feather <= 0.0f) return d > mask.radius || mask.radius <= 0.0f ? 1.0f : 0.0f;
    const float t = std::clamp((d - mask.radius) / mask.feather, 0.0f, 1.0f);
    // Smoothstep flattens both ends of the rim: t = 0.25 gives about 0.16.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace pev::render
