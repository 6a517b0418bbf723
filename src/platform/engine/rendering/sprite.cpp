/*
 * Builds sprites in code or finishes loaded ones, and brings their values into range. Create() and
 * OnLoaded() both settle the rectangle first and then end in Validate(), which logs and corrects
 * rather than failing. Warnings about sprites with no pixels are kept to one per name through a
 * process-wide set.
 */
#include "platform/engine/rendering/sprite.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/engine/debug.h"

namespace pev::engine {

namespace {

std::set<std::string, std::less<>>& ReportedWithoutImage() {
    static std::set<std::string, std::less<>> names;
    return names;
}

}  // namespace

bool Sprite::hasImage() const {
    const Texture2D* t = texture_.Get();
    return t && t->HasPixels();
}

bool Sprite::ReportIfWithoutImage() const {
    if (hasImage()) return true;
    // insert() reports whether the name was new, so a second sprite of the same name stays silent
    // until ResetWithoutImageReports().
    if (ReportedWithoutImage().insert(name()).second)
        Debug::LogWarning("Sprite without image: " + name());
    return false;
}

void Sprite::ResetWithoutImageReports() {
    ReportedWithoutImage().clear();
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto s = std::make_unique<Sprite>();
    s->texture_ = Ref<Texture2D>(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    s->rectSet_ = true;
    // The name is set before Validate() so that its messages can identify the sprite.
    if (texture) s->SetName(texture->name());
    s->Validate();
    return s;
}

void Sprite::OnLoaded() {
    // A document without a rectangle covers the whole texture.
    if (!rectSet_ && texture_)
        rect_ = Rect(0, 0, static_cast<float>(texture_->width()),
                     static_cast<float>(texture_->height()));
    Validate();
}

void Sprite::Validate() {
    // bounds() divides by this value, so zero must not remain.
    if (pixelsPerUnit_ <= 0.0f) {
        Debug::LogError(
            fmt::format("Sprite '{}': pixels per unit must be above 0 (was {}); using 100", name(),
                        pixelsPerUnit_));
        pixelsPerUnit_ = 100.0f;
    }
    if (rect_.width < 0 || rect_.height < 0) {
        Debug::LogError(
            fmt::format("Sprite '{}': negative rectangle size; using its absolute size", name()));
        // Only the size changes sign; x and y stay. This comes before the bounds check, which
        // relies on the far edges not lying before the near ones.
        rect_.width = std::abs(rect_.width);
        rect_.height = std::abs(rect_.height);
    }
    if (Texture2D* t = texture_.Get()) {
        const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
        if (rect_.x < 0 || rect_.y < 0 || rect_.xMax() > w || rect_.yMax() > h) {
            Debug::LogError(fmt::format(
                "Sprite '{}': rectangle ({}, {}, {}, {}) lies outside its {} x {} texture; "
                "clamped to it",
                name(), rect_.x, rect_.y, rect_.width, rect_.height, t->width(), t->height()));
            // Clamping the near corner first keeps x0 <= w and y0 <= h, as std::clamp needs for
            // the far corner. On a 64 x 64 texture, (50, -10, 30, 40) has far edges 80 and 30 and
            // becomes (50, 0, 14, 30). A rectangle wholly outside ends with a zero width or
            // height.
            const float x0 = std::clamp(rect_.x, 0.0f, w), y0 = std::clamp(rect_.y, 0.0f, h);
            const float x1 = std::clamp(rect_.xMax(), x0, w), y1 = std::clamp(rect_.yMax(), y0, h);
            rect_ = Rect(x0, y0, x1 - x0, y1 - y0);
        }
    }
}

}  // namespace pev::engine
