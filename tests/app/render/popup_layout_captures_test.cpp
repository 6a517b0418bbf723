// Each shipped screen and popup of the composed game drawn at 540 x 960 under the virtual
// display: its picture is kept for review (PEV_CAPTURE_DIR, else render-captures/), and the
// test fails when a shown text's glyphs spill out of the box they sit in or lie over a
// button they are not part of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "app/scene_builders/level_scene_fixture.h"
#include "app/scene_builders/map_scene_builder.h"
#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/system_language.h"
#include "foundation/models/core_data_model.h"
#include "foundation/network_time/network_time_manager.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rendering/screen_capture.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/rendering/texture.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "platform/render/font_atlas.h"
#include "platform/render/presenter.h"
#include "platform/render/rich_text_layout.h"
#include "platform/render/text_layout_cache.h"
#include "platform/render/text_shaper.h"
#include "startup/levels/level_unlock_manager.h"
#include "ui/buttons/new_levels/new_levels.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

using engine::GameObject;
using engine::Vector3;

// Allowed slack in reference pixels: antialiased glyph edges and rounding of anchors.
constexpr float kSlack = 2.0f;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Overlaps(const Box& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > kSlack &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > kSlack;
    }
    bool Inside(const Box& o) const {
        return x0 >= o.x0 - kSlack && y0 >= o.y0 - kSlack && x1 <= o.x1 + kSlack &&
               y1 <= o.y1 + kSlack;
    }
    Box Clipped(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    void Add(Vector3 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

std::string PathBelow(const engine::Transform* t, const engine::Transform* root) {
    std::string path = t->gameObject()->name();
    for (auto* up = t->parent(); up && up != root; up = up->parent())
        path = up->gameObject()->name() + "/" + path;
    return path;
}

bool IsAncestor(const engine::Transform* maybe, const engine::Transform* of) {
    for (auto* up = of->parent(); up; up = up->parent())
        if (up == maybe) return true;
    return false;
}

// Overlaps and cuts that are meant, each with its reason. Keyed "<text path> <fault>".
const std::set<std::string>& KnownExceptions() {
    static const std::set<std::string> known = {};
    return known;
}

// A graphic fainter than this is a tint, not a surface: what lies under it shows through.
constexpr float kCoverAlpha = 0.25f;

std::string Describe(const Box& b) {
    std::ostringstream out;
    out << "[" << b.x0 << "," << b.y0 << " " << b.x1 << "," << b.y1 << "]";
    return out.str();
}

// One thing the check found: what is wrong, between which elements, and where they lie.
struct LayoutFault {
    std::string what;
    std::string where;
};

// What a shown layout gets wrong: "<text> cut by <box>" when the glyphs of a text spill out of
// the nearest enclosing element that draws a picture (the box a player sees it in), and
// "<text> over <button>" when they lie over a drawn button the text is not part of. Boxes are
// in the space of `root`, so the canvas's scale does not matter. What a scroll list's mask
// hides is not shown, and what it cuts counts only as far as it shows.
class LayoutCheck {
  public:
    LayoutCheck() { font_.Load(engine::Resources::AssetsDirectory()); }
    bool ready() const { return font_.loaded(); }

    static std::vector<std::string> Kinds(const std::vector<LayoutFault>& faults) {
        std::vector<std::string> kinds;
        for (const auto& f : faults) kinds.push_back(f.what);
        return kinds;
    }
    static std::string Report(const std::vector<LayoutFault>& faults) {
        std::string out;
        for (const auto& f : faults) out += "  " + f.what + "  " + f.where + "\n";
        return out;
    }

    // Where `text`'s glyphs are drawn, in the space of `root`.
    std::optional<Box> InkOf(const GameObject& root, engine::Text& text) {
        space_ = root.transform();
        return GlyphBox(text);
    }

    std::vector<LayoutFault> Faults(const GameObject& root) {
        space_ = root.transform();
        shown_.clear();
        std::vector<LayoutFault> faults;
        walkFaults_ = &faults;
        Walk(root, std::nullopt);
        walkFaults_ = nullptr;
        const engine::RectTransform* screenRect = space_->gameObject()->rectTransform();
        const std::optional<Box> screen =
            screenRect ? std::optional<Box>(RectBox(*screenRect)) : std::nullopt;
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            const Shown& text = shown_[i];
            if (!text.text || Hidden(i)) continue;
            const engine::Transform* t = text.text->transform();
            const std::string path = PathBelow(t, space_);
            if (const engine::RectTransform* frame = Frame(*text.text)) {
                const Box frameBox = RectBox(*frame);
                if (!text.box.Inside(frameBox))
                    faults.push_back(
                        {path + " cut by " + PathBelow(frame, space_),
                         "text " + Describe(text.box) + " frame " + Describe(frameBox)});
                if (SameColour(text.text->drawnColor(),
                               PanelColour(*frame->gameObject()->GetComponent<engine::Image>())))
                    faults.push_back({path + " same colour as " + PathBelow(frame, space_),
                                      "text " + Describe(text.box)});
            }
            for (const std::string& f : PlacementFaults(*text.text))
                faults.push_back({path + f, "text " + Describe(text.box)});
            for (std::size_t j = 0; j < shown_.size(); ++j) {
                const Shown& button = shown_[j];
                if (!button.button || Hidden(j)) continue;
                const engine::Transform* bt = button.button->transform();
                if (bt == t || IsAncestor(bt, t)) continue;
                if (!text.box.Overlaps(button.box)) continue;
                // Drawn before the text, a button is under it: the screen-wide tap area
                // behind a dialog, or one a panel drawn since covers where the text lies.
                if (j < i && ((screen && screen->Inside(button.box)) || OnPanelSince(j, i)))
                    continue;
                faults.push_back(
                    {path + " over " + PathBelow(bt, space_),
                     "text " + Describe(text.box) + " button " + Describe(button.box)});
            }
        }
        // Two shown texts over one another read as neither.
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            const Shown& under = shown_[i];
            if (!under.text || Hidden(i)) continue;
            for (std::size_t j = i + 1; j < shown_.size(); ++j) {
                const Shown& over = shown_[j];
                if (!over.text || Hidden(j) || !over.box.Overlaps(under.box)) continue;
                faults.push_back({PathBelow(over.text->transform(), space_) + " over " +
                                      PathBelow(under.text->transform(), space_),
                                  "text " + Describe(over.box) + " text " + Describe(under.box)});
            }
        }
        // A button drawn over another one hides part of it (a screen-wide tap area behind a
        // dialog is its background).
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            const Shown& under = shown_[i];
            // A button hidden whole under another button's picture is the worst of it.
            if (!under.button || Hidden(i, false) || (screen && screen->Inside(under.box)))
                continue;
            for (std::size_t j = i + 1; j < shown_.size(); ++j) {
                const Shown& over = shown_[j];
                if (!over.button || Hidden(j, false) || !over.box.Overlaps(under.box)) continue;
                const engine::Transform *ut = under.button->transform(),
                                        *ot = over.button->transform();
                if (IsAncestor(ut, ot) || IsAncestor(ot, ut)) continue;
                faults.push_back(
                    {PathBelow(ot, space_) + " over " + PathBelow(ut, space_),
                     "button " + Describe(over.box) + " button " + Describe(under.box)});
            }
        }
        std::vector<LayoutFault> unexpected;
        for (const auto& f : faults)
            if (!KnownExceptions().count(f.what)) unexpected.push_back(f);
        return unexpected;
    }

  private:
    // Text and panel alike to the eye: their relative luminances' contrast ratio is under
    // 1.6 (plain text wants several times that).
    static float Luminance(engine::Color c) {
        auto lin = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    }
    static bool SameColour(engine::Color a, engine::Color b) {
        const float la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f) < 1.6f;
    }
    // What a panel looks like behind a text: its tint times the mean of the opaque texels of
    // its picture's middle (sampled on a grid; the outline left out), or the tint alone for a
    // flat panel.
    static engine::Color PanelColour(const engine::Image& image) {
        engine::Color tint = image.drawnColor();
        const engine::Sprite* sprite = image.sprite();
        const engine::Texture2D* tex = sprite ? sprite->texture() : nullptr;
        if (!tex || tex->width() <= 0 || tex->height() <= 0) return tint;
        const engine::Rect r = sprite->rect();
        float sr = 0, sg = 0, sb = 0;
        int n = 0;
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                const engine::Color c =
                    tex->GetPixel(static_cast<int>(r.x + (0.25f + (i + 0.5f) / 16) * r.width),
                                  static_cast<int>(r.y + (0.25f + (j + 0.5f) / 16) * r.height));
                if (c.a < 0.5f) continue;
                sr += c.r, sg += c.g, sb += c.b;
                ++n;
            }
        if (n == 0) return tint;
        return {tint.r * sr / n, tint.g * sg / n, tint.b * sb / n, tint.a};
    }
    // Lines that end inside a word, and centred lines whose ink is off the rectangle's
    // centre by more than a screen pixel (two reference units at 540 x 960).
    std::vector<std::string> PlacementFaults(engine::Text& text) {
        std::vector<std::string> faults;
        const engine::RectTransform* rt = text.rectTransform();
        if (!rt) return faults;
        const engine::Rect r = rt->rect();
        const auto place = render::RichTextLayout::Place(font_, shaper_, text, r.width, r.height);
        for (const auto& line : place.lines) {
            const bool inside = line.end < place.shown.size() && place.shown[line.end] != U'\n' &&
                                place.shown[line.end] != U' ' && line.end > 0 &&
                                place.shown[line.end - 1] != U' ' &&
                                !render::RichTextLayout::CanBreakBetween(place.shown[line.end - 1],
                                                                         place.shown[line.end]);
            if (inside && !line.ellipsis) faults.push_back(" word broken");
            if (text.horizontalAlignment() == engine::HorizontalTextAlignment::Center &&
                line.x1 > line.x0 && std::abs((line.x0 + line.x1) * 0.5f - r.width * 0.5f) > 2.0f)
                faults.push_back(" not centred");
        }
        return faults;
    }
    // What is drawn, in the order it is drawn (a parent before its children, siblings in
    // order): texts with their glyphs, buttons that show a picture, and opaque panels that
    // hide what was drawn before them.
    struct Shown {
        Box box;
        engine::Text* text = nullptr;
        const engine::Button* button = nullptr;
        bool opaque = false;
        // An opaque panel that is a button's own picture.
        bool ofButton = false;
    };
    // `clip`: the rectangle the masks above leave visible, if any.
    void Walk(const GameObject& go, std::optional<Box> clip) {
        if (!go.activeInHierarchy()) return;
        if (const engine::RectTransform* rt = go.rectTransform()) {
            if (auto* mask = go.GetComponent<engine::RectMask2D>();
                mask && mask->isActiveAndEnabled())
                clip = clip ? clip->Clipped(RectBox(*rt)) : RectBox(*rt);
            // A button's own picture goes first: it hides what lies under it, not the button.
            if (auto* image = go.GetComponent<engine::Image>();
                image && image->isActiveAndEnabled() && image->drawnColor().a >= 0.9f &&
                (!image->sprite() || image->type() == engine::Image::Type::Sliced)) {
                if (auto box = Visible(RectBox(*rt), clip))
                    shown_.push_back({*box, nullptr, nullptr, true,
                                      go.GetComponent<engine::Button>() != nullptr});
            }
            if (auto* text = go.GetComponent<engine::Text>();
                text && text->isActiveAndEnabled() && text->drawnColor().a > 0.01f) {
                if (auto glyphs = GlyphBox(*text))
                    if (auto box = Visible(*glyphs, clip)) shown_.push_back({*box, text});
            }
            // A picture named but without pixels draws a flat rectangle.
            if (auto* image = go.GetComponent<engine::Image>();
                image && image->isActiveAndEnabled() && image->sprite() &&
                image->drawnColor().a > 0.01f) {
                const engine::Texture2D* tex = image->sprite()->texture();
                if (!tex || tex->width() <= 0 || tex->RawRGBA().empty())
                    walkFaults_->push_back({PathBelow(go.transform(), space_) +
                                                " draws no picture of " + image->sprite()->name(),
                                            Describe(RectBox(*rt))});
            }
            if (auto* button = go.GetComponent<engine::Button>();
                button && button->isActiveAndEnabled()) {
                // A button in view is wholly on the screen (the root's rectangle), as far as
                // the masks above it show it; pages beside the screen and rows a list scrolls
                // into view are left out.
                const engine::RectTransform* screen = space_->gameObject()->rectTransform();
                if (const auto shown = Visible(RectBox(*rt), clip);
                    screen && shown && shown->Overlaps(RectBox(*screen)) &&
                    !shown->Inside(RectBox(*screen)) && !InScrollView(go))
                    walkFaults_->push_back(
                        {PathBelow(go.transform(), space_) + " tap target off screen",
                         "button " + Describe(*shown) + " screen " + Describe(RectBox(*screen))});
                const engine::Graphic* g = button->targetGraphic();
                if (!g) g = go.GetComponent<engine::Graphic>();
                // An invisible or faint tap area shows nothing a text could hide.
                if (g && g->isActiveAndEnabled() && g->drawnColor().a >= kCoverAlpha)
                    if (auto box = Visible(RectBox(*rt), clip))
                        shown_.push_back({*box, nullptr, button});
            }
        }
        for (std::size_t i = 0; i < go.transform()->childCount(); ++i)
            Walk(*go.transform()->GetChild(i)->gameObject(), clip);
        if (go.rectTransform()) CellOverlaps(go);
    }
    // The part of `box` a mask leaves visible; none when it hides all of it.
    static std::optional<Box> Visible(const Box& box, const std::optional<Box>& clip) {
        if (!clip) return box;
        const Box part = box.Clipped(*clip);
        if (part.x1 - part.x0 <= kSlack || part.y1 - part.y0 <= kSlack) return std::nullopt;
        return part;
    }
    // The shown cells a layout group places never lie over one another.
    void CellOverlaps(const GameObject& go) {
        const auto* group = go.GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
        if (!group || !group->isActiveAndEnabled()) return;
        std::vector<const engine::RectTransform*> cells;
        for (std::size_t i = 0; i < go.transform()->childCount(); ++i) {
            const GameObject* child = go.transform()->GetChild(i)->gameObject();
            if (child->activeInHierarchy() && child->rectTransform())
                cells.push_back(child->rectTransform());
        }
        for (std::size_t a = 0; a < cells.size(); ++a)
            for (std::size_t b = a + 1; b < cells.size(); ++b) {
                const Box ba = RectBox(*cells[a]), bb = RectBox(*cells[b]);
                if (ba.Overlaps(bb))
                    walkFaults_->push_back(
                        {PathBelow(cells[b], space_) + " over " + PathBelow(cells[a], space_),
                         Describe(bb) + " " + Describe(ba)});
            }
    }
    static bool InScrollView(const GameObject& go) {
        for (auto* up = go.transform()->parent(); up; up = up->parent())
            if (up->gameObject()->GetComponent<engine::ScrollRect>()) return true;
        return false;
    }
    // Covered whole by an opaque panel drawn after it; with `byButtons` false, by one that is
    // not a button's picture.
    bool Hidden(std::size_t index, bool byButtons = true) const {
        for (std::size_t k = index + 1; k < shown_.size(); ++k)
            if (shown_[k].opaque && (byButtons || !shown_[k].ofButton) &&
                shown_[index].box.Inside(shown_[k].box))
                return true;
        return false;
    }
    // The text `text` lies on an opaque panel drawn after `under` and before it.
    bool OnPanelSince(std::size_t under, std::size_t text) const {
        for (std::size_t k = under + 1; k < text; ++k)
            if (shown_[k].opaque && shown_[text].box.Inside(shown_[k].box)) return true;
        return false;
    }
    Box RectBox(const engine::RectTransform& rt) const {
        const engine::Rect r = rt.rect();
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (float fx : {0.0f, 1.0f})
            for (float fy : {0.0f, 1.0f})
                box.Add(space_->InverseTransformPoint(
                    rt.TransformPoint({r.x + fx * r.width, r.y + fy * r.height, 0})));
        return box;
    }
    // The glyph quads as the renderer lays them out; none for an empty text.
    std::optional<Box> GlyphBox(engine::Text& text) {
        const engine::RectTransform* rt = text.rectTransform();
        if (!rt) return std::nullopt;
        const engine::Rect r = rt->rect();
        const auto& glyphs = layouts_.Get(font_, shaper_, text, r.width, r.height);
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& g : glyphs) {
            if (g.x1 <= g.x0 || g.y1 <= g.y0) continue;  // spaces
            box.Add(space_->InverseTransformPoint(rt->TransformPoint({r.x + g.x0, r.y + g.y0, 0})));
            box.Add(space_->InverseTransformPoint(rt->TransformPoint({r.x + g.x1, r.y + g.y1, 0})));
        }
        if (box.x1 < box.x0) return std::nullopt;
        return box;
    }
    // The nearest element above the text that draws a picture or a panel.
    const engine::RectTransform* Frame(const engine::Text& text) const {
        for (auto* up = text.transform()->parent(); up && up != space_; up = up->parent()) {
            auto* image = up->gameObject()->GetComponent<engine::Image>();
            if (image && image->isActiveAndEnabled() && image->drawnColor().a > 0.01f)
                return up->gameObject()->rectTransform();
        }
        return nullptr;
    }

    const engine::Transform* space_ = nullptr;
    std::vector<Shown> shown_;
    std::vector<LayoutFault>* walkFaults_ = nullptr;
    render::FontAtlas font_;
    render::TextShaper shaper_{font_.fonts()};
    render::TextLayoutCache layouts_;
};

// One window for the process, at the size the game's portrait screen is reviewed at; null
// when no display can be opened.
// It closes when the tests are over, before the process's statics go.
class CaptureWindowEnvironment : public ::testing::Environment {
  public:
    static render::Presenter* Get() {
        if (!tried_) {
            tried_ = true;
            presenter_ = std::make_unique<render::Presenter>();
            render::WindowOptions opts;
            opts.width = 540;
            opts.height = 960;
            opts.vsync = false;
            opts.hidden = true;
            if (!presenter_->Open(opts)) presenter_.reset();
        }
        return presenter_.get();
    }
    void TearDown() override { presenter_.reset(); }

  private:
    static inline bool tried_ = false;
    static inline std::unique_ptr<render::Presenter> presenter_;
};
[[maybe_unused]] const auto* const kCaptureWindowEnvironment =
    ::testing::AddGlobalTestEnvironment(new CaptureWindowEnvironment);

render::Presenter* CaptureWindow() {
    return CaptureWindowEnvironment::Get();
}

// The composed game in one language, with its screens drawn in the window: the labels' own
// texts in that language.
class CaptureStage : public test::LevelSceneFixture {
  protected:
    explicit CaptureStage(SystemLanguage language) : language_(language) {
        world->Scenes().RegisterScene(SceneNames::Map, &MapSceneBuilder::Build);
        LocalizationEditorClasses::LoadLocalization(language_);
    }
    ~CaptureStage() override { LocalizationEditorClasses::Unload(); }

    // Draws the frame, keeps its picture and checks the shown texts of `roots`; with
    // `coversOnly`, only for what lies over what.
    void Shoot(const std::string& screen, const std::vector<GameObject*>& roots,
               bool coversOnly = false) {
        const std::string name = screen + "_" + std::string(SystemLanguageName(language_));
        SCOPED_TRACE(name);
        world->RunFrame();
        CaptureWindow()->RenderFrame();
        const char* dir = std::getenv("PEV_CAPTURE_DIR");
        const std::filesystem::path folder = dir && *dir ? dir : "render-captures";
        std::filesystem::create_directories(folder);
        // Hundreds of pictures a run: the quick encoding, for files about as small.
        EXPECT_TRUE(engine::ScreenCapture::WriteScreenshotTo((folder / (name + ".png")).string(),
                                                             engine::PngCompression::Fast));
        ASSERT_FALSE(roots.empty());
        for (GameObject* root : roots) {
            ASSERT_NE(root, nullptr);
            auto faults = check_.Faults(*root);
            if (coversOnly)
                std::erase_if(faults, [](const LayoutFault& f) {
                    return f.what.find(" over ") == std::string::npos;
                });
            EXPECT_TRUE(faults.empty()) << screen << " in " << SystemLanguageName(language_) << " ("
                                        << root->name() << "):\n"
                                        << LayoutCheck::Report(faults);
        }
        // A character no font has draws a box: the language's texts need every glyph.
        for (const std::string& m : log.Messages())
            EXPECT_NE(m.rfind("Font: no glyph for", 0), 0u)
                << screen << " in " << SystemLanguageName(language_) << ": " << m;
    }
    // Every root canvas of the scene: a screen with whatever is open on it.
    void ShootScreen(const std::string& name, bool coversOnly = false) {
        std::vector<GameObject*> roots;
        for (engine::Canvas* c : engine::Canvas::ActiveCanvases())
            if (c->isRootCanvas()) roots.push_back(c->gameObject());
        Shoot(name, roots, coversOnly);
    }
    // The popup on top, once it has opened.
    void ShootPopup(const std::string& popup) {
        ASSERT_TRUE(world->RunUntil([&] { return TopIs(popup); }, 600)) << popup;
        world->RunSeconds(1.0);  // the pop-in and the views' own tweens
        Shoot(popup, {Popups()->ActivePopupObjectInScene()});
    }
    void Open(const std::string& popup) {
        Popups()->OpenPopup(popup);
        ShootPopup(popup);
    }
    bool CloseAll() {
        Popups()->CloseAllPopups();
        const bool closed =
            world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300);
        EXPECT_TRUE(closed) << "the popups did not close";
        world->RunSeconds(0.5);
        return closed;
    }
    void ToMap(int level) {
        UseShippedLevel(level);
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(level);
        world->Scenes().LoadScene(SceneNames::Map);
        ASSERT_TRUE(world->RunUntil([&] { return OnTheMap(); }, 300));
        world->RunSeconds(1.0);
    }
    bool OnTheMap() { return world->Scenes().GetActiveScene().name() == SceneNames::Map; }
    void ToLevel(int level) {
        Project().Resolve<CoreDataModel>()->SetCurrentLevel(level);
        UseShippedLevel(level);
        LoadUntilPlay(SceneNames::Game);
        world->RunSeconds(1.0);
    }
    int Errors() const {
        return log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception);
    }

    const SystemLanguage language_;
    LayoutCheck check_;
};

// Every screen is checked in each shipped language.
class PopupLayoutCapturesTest : public CaptureStage,
                                public ::testing::WithParamInterface<SystemLanguage> {
  protected:
    PopupLayoutCapturesTest() : CaptureStage(GetParam()) {}
    void SetUp() override {
        if (!CaptureWindow()) GTEST_SKIP() << "No display could be opened: window captures skipped";
        ASSERT_TRUE(check_.ready());
    }

    // The level button of the map opens the level-play popup of the level's edition.
    void OpenLevelPlayFromTheMap(const std::string& popup, const std::string& capture) {
        ASSERT_TRUE(engine::UiTestDriver::Tap("MapCanvas/Windows/Page_Map/LevelButton"));
        ASSERT_TRUE(world->RunUntil([&] { return TopIs(popup); }, 600)) << popup;
        world->RunSeconds(1.0);
        Shoot(capture, {Popups()->ActivePopupObjectInScene()});
    }
    // A coin bar turns a page per press of its close button and declines on its last one.
    void DeclineCoinBar(const std::string& popup) {
        for (int press = 0; press < 4 && !HasFailure(); ++press) {
            TapOn(popup, "CloseButton");
            if (world->RunUntil([&] { return !TopIs(popup); }, 60)) return;
        }
        ADD_FAILURE() << popup << " was not declined";
    }
};

// The check itself, on a small window of panels, labels and buttons.
class PopupLayoutCheckTest : public ::testing::Test {
  protected:
    PopupLayoutCheckTest() { window->rectTransform()->SetSizeDelta({1080, 1920}); }

    static GameObject* Node(const char* name, engine::Transform* parent, engine::Vector2 size,
                            engine::Vector2 at) {
        GameObject* go = GameObject::CreateUI(name, parent);
        go->rectTransform()->SetSizeDelta(size);
        go->rectTransform()->SetAnchoredPosition(at);
        return go;
    }
    static GameObject* Panel(const char* name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 at, engine::Color color = {1, 1, 1, 1}) {
        GameObject* go = Node(name, parent, size, at);
        go->AddComponent<engine::Image>()->SetColor(color);
        return go;
    }
    static GameObject* TapArea(const char* name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 at, engine::Color color) {
        GameObject* go = Panel(name, parent, size, at, color);
        go->AddComponent<engine::Button>();
        return go;
    }
    static engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 at) {
        auto* text = Node(name, parent, size, at)->AddComponent<engine::Text>();
        text->SetText("Label");
        text->SetFontSize(40);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        return text;
    }
    std::vector<std::string> Found() {
        world.RunFrame();
        return LayoutCheck::Kinds(check.Faults(*window));
    }

    test::EngineWorld world;
    LayoutCheck check;
    GameObject* window = GameObject::CreateUI("Window");
};

// A label beside a button over it, one spilling out of its panel and one in its panel's colour
// are caught; a button's own label and a label hidden under a panel drawn later are not.
TEST_F(PopupLayoutCheckTest, CatchesOverlapsAndCutsOfShownTextsOnly) {
    ASSERT_TRUE(check.ready());
    GameObject* panel =
        Panel("Panel", window->transform(), {600, 600}, {0, 0}, {0.15f, 0.2f, 0.35f, 1});
    // White on a white card: unreadable.
    GameObject* card = Panel("Card", panel->transform(), {300, 100}, {0, 200});
    Label("Hint", card->transform(), {300, 100}, {0, 0});
    GameObject* button =
        TapArea("Button", panel->transform(), {300, 100}, {0, -200}, {0.3f, 0.7f, 0.3f, 1});
    Label("Own", button->transform(), {300, 100}, {0, 0});
    Label("Beside", panel->transform(), {300, 100}, {0, -170});
    Label("Spill", panel->transform(), {300, 100}, {0, 300});
    Label("Covered", panel->transform(), {200, 100}, {0, 100});
    Panel("Cover", panel->transform(), {300, 200}, {0, 100});
    EXPECT_EQ(Found(), (std::vector<std::string>{"Panel/Card/Hint same colour as Panel/Card",
                                                 "Panel/Beside over Panel/Button",
                                                 "Panel/Spill cut by Panel"}));
}

// A list's mask hides the rows scrolled out of it and cuts the ones half in view; a label
// outside the mask still counts as cut by the list.
TEST_F(PopupLayoutCheckTest, WhatAListsMaskHidesIsNotShown) {
    ASSERT_TRUE(check.ready());
    GameObject* list =
        Panel("List", window->transform(), {600, 400}, {0, 0}, {0.15f, 0.2f, 0.35f, 1});
    GameObject* viewport = Node("Viewport", list->transform(), {600, 300}, {0, 0});
    viewport->AddComponent<engine::RectMask2D>();
    GameObject* content = Node("Content", viewport->transform(), {600, 900}, {0, -300});
    Label("InView", content->transform(), {300, 100}, {0, 300});
    Label("HalfInView", content->transform(), {300, 100}, {0, 150});
    Label("ScrolledOut", content->transform(), {300, 100}, {0, -300});
    // A button of a row scrolled out lies over nothing shown.
    TapArea("Hidden", content->transform(), {300, 100}, {0, -300}, {0.3f, 0.7f, 0.3f, 1});
    Label("BelowTheMask", list->transform(), {300, 100}, {0, -240});
    EXPECT_EQ(Found(), (std::vector<std::string>{"List/BelowTheMask cut by List"}));
}

// A faint tap area over a label, and the screen-wide tap area behind a dialog, hide nothing;
// a smaller tap area under a label, or a solid one over it, does.
TEST_F(PopupLayoutCheckTest, FaintAndScreenWideTapAreasCoverNothing) {
    ASSERT_TRUE(check.ready());
    TapArea("Backdrop", window->transform(), {1080, 1920}, {0, 0}, {0, 0, 0, 0.35f});
    Label("Name", window->transform(), {300, 100}, {0, 700});
    GameObject* cell = Node("Cell", window->transform(), {300, 100}, {0, 300});
    Label("Count", cell->transform(), {300, 100}, {0, 0});
    TapArea("Popover", cell->transform(), {300, 100}, {0, 0}, {1, 1, 1, 0.08f});
    GameObject* solidCell = Node("SolidCell", window->transform(), {300, 100}, {0, 0});
    Label("Count", solidCell->transform(), {300, 100}, {0, 0});
    TapArea("Lid", solidCell->transform(), {300, 100}, {0, 0}, {0.3f, 0.7f, 0.3f, 0.6f});
    TapArea("Chip", window->transform(), {300, 100}, {0, -300}, {0, 0, 0, 0.35f});
    Label("OnChip", window->transform(), {300, 100}, {0, -300});
    EXPECT_EQ(Found(),
              (std::vector<std::string>{"SolidCell/Count over SolidCell/Lid", "OnChip over Chip"}));
}

// A button wholly under another one is caught as well as one partly under it; one under a
// panel drawn later is hidden, not covered.
TEST_F(PopupLayoutCheckTest, AButtonUnderAnotherIsCaughtEvenWhenWhollyHidden) {
    ASSERT_TRUE(check.ready());
    TapArea("First", window->transform(), {160, 160}, {0, 400}, {0.3f, 0.7f, 0.3f, 1});
    TapArea("Second", window->transform(), {160, 160}, {0, 400}, {0.7f, 0.3f, 0.3f, 1});
    TapArea("Third", window->transform(), {160, 160}, {0, 300}, {0.3f, 0.3f, 0.7f, 1});
    TapArea("Covered", window->transform(), {160, 160}, {0, -400}, {0.3f, 0.7f, 0.3f, 1});
    Panel("Sheet", window->transform(), {400, 400}, {0, -400}, {0.15f, 0.2f, 0.35f, 1});
    EXPECT_EQ(Found(), (std::vector<std::string>{"Second over First", "Third over First",
                                                 "Third over Second"}));
}

// Two shown labels whose glyphs overlap by more than a screen pixel are caught; neighbours
// whose glyphs touch, and a label under one a mask or a panel hides, are not.
TEST_F(PopupLayoutCheckTest, ShownTextsOverOneAnotherAreCaught) {
    ASSERT_TRUE(check.ready());
    GameObject* panel =
        Panel("Panel", window->transform(), {1000, 1800}, {0, 0}, {0.15f, 0.2f, 0.35f, 1});
    engine::Text* probe = Label("Probe", panel->transform(), {300, 100}, {-300, 800});
    world.RunFrame();
    const std::optional<Box> ink = check.InkOf(*window, *probe);
    ASSERT_TRUE(ink.has_value());
    const float width = ink->x1 - ink->x0;
    ASSERT_GT(width, 20.0f);
    // The same label again, its glyphs beginning where the first one's end, less `into`.
    auto after = [&](const char* name, float y, float into) {
        Label((std::string(name) + "Left").c_str(), panel->transform(), {300, 100}, {-300, y});
        Label(name, panel->transform(), {300, 100}, {-300 + width - into, y});
    };
    after("Overprint", 600, 4.0f);
    after("Touching", 300, 0.0f);
    after("WithinAPixel", 0, 1.5f);
    // Under a label: one a list's mask has scrolled out of view, one a panel hides.
    GameObject* viewport = Node("Viewport", panel->transform(), {600, 200}, {0, -300});
    viewport->AddComponent<engine::RectMask2D>();
    Label("ScrolledOut", viewport->transform(), {300, 100}, {0, -150});
    Label("OverTheList", panel->transform(), {300, 100}, {0, -450});
    Label("Covered", panel->transform(), {300, 100}, {0, -650});
    GameObject* lid =
        Panel("Lid", panel->transform(), {400, 200}, {0, -650}, {0.3f, 0.2f, 0.1f, 1});
    Label("OnTheLid", lid->transform(), {300, 100}, {0, 0});
    EXPECT_EQ(Found(), (std::vector<std::string>{"Panel/Overprint over Panel/OverprintLeft"}));
}

TEST_P(PopupLayoutCapturesTest, TheMapAndItsPopups) {
    ToMap(5);
    ShootScreen("Map");
    // The pager's other two pages, each brought in by its tab.
    for (const char* page : {"Shop", "Rooms"}) {
        ASSERT_TRUE(engine::UiTestDriver::Tap(std::string("MapCanvas/BottomBar/Tab_") + page));
        world->RunSeconds(1.5);
        ShootScreen(std::string("Map_") + page);
    }
    ASSERT_TRUE(engine::UiTestDriver::Tap("MapCanvas/BottomBar/Tab_Map"));
    world->RunSeconds(1.5);
    // Below the crown's opening level its panel shows the lock; past it, the stages.
    OpenLevelPlayFromTheMap("Popup_LevelPlay", "Popup_LevelPlay_CrownLocked");
    CloseAll();
    Open("Popup_LifeShop");
    CloseAll();
    Open("Popup_SettingsMap");
    CloseAll();
    // The account and contact windows the settings lead to.
    for (const char* popup :
         {"Popup_SaveProgress", "Popup_SignInAreYouSure", "Popup_DeleteAccountAreYouSure",
          "Popup_SignInFail", "Popup_SignInSuccessful", "Popup_SignInDisconnect", "Popup_ContactUs",
          "Screen_ContactUsSubmiting", "Popup_ContactUsSuccess", "Popup_ContactUsUnsuccess"}) {
        Open(popup);
        CloseAll();
    }
    ToMap(16);
    OpenLevelPlayFromTheMap("Popup_LevelPlay", "Popup_LevelPlay_CrownOpen");
    CloseAll();
    ToMap(20);
    OpenLevelPlayFromTheMap("Popup_LevelPlay_Hard", "Popup_LevelPlay_Hard");
    CloseAll();
    ToMap(25);
    OpenLevelPlayFromTheMap("Popup_LevelPlay_SuperHard", "Popup_LevelPlay_SuperHard");
    CloseAll();
    EXPECT_EQ(Errors(), 0) << ::testing::PrintToString(log.Messages());
}

// Every feature button of the map shown at once, as when all their features run: none covers
// another or what the map shows beside them. They are shown without their features, which
// dress them (backgrounds, timers, counts) as they start: only what covers what is checked.
TEST_P(PopupLayoutCapturesTest, TheMapsFeatureButtonsAllAtOnce) {
    ToMap(16);
    for (const char* path :
         {"MapCanvas/CampaignThemeMapButton", "MapCanvas/RewardedCampaignMapButton",
          "MapCanvas/EndlessTreasureMapButton", "MapCanvas/StarReachMapButton",
          "MapCanvas/CrossPromoMapButton", "MapCanvas/WinStreakMapButton",
          "MapCanvas/BattlePassMapButton", "MapCanvas/PiggyBankMapButton",
          "MapCanvas/Windows/Page_Map/RemoveAdsCampaignMapButtonController/"
          "RemoveAdsCampaignButton"}) {
        GameObject* button = engine::UiTestDriver::Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->SetActive(true);
    }
    // The offers' button is the running offer's own; any of them stands in its place.
    GameObject* offers =
        engine::UiTestDriver::Find("MapCanvas/Windows/Page_Map/OffersMapButtonParent");
    ASSERT_NE(offers, nullptr);
    const engine::ObjectTemplate* offer =
        engine::AssetLibrary::Instance().LoadTemplate("ui/offers/OffersMapButton_Traditional");
    ASSERT_NE(offer, nullptr);
    offers->SetActive(true);
    ASSERT_NE(offer->Instantiate(offers->transform()), nullptr);
    world->RunSeconds(1.0);
    ShootScreen("Map_FeatureButtons");
}

TEST_P(PopupLayoutCapturesTest, TheLevelAndItsPopups) {
    ToLevel(8);
    ShootScreen("Level");
    ASSERT_TRUE(engine::UiTestDriver::Tap("LevelCanvas/LevelTopBar/PauseButton"));
    ShootPopup("Popup_Pause");
    CloseAll();
    Open("Popup_SettingsInGame");
    CloseAll();
    for (const char* buy : {"Popup_BuyFreeze", "Popup_BuyHourglass", "Popup_BuyMagnet",
                            "Popup_BuyMix", "Popup_BuyRocket", "Popup_BuyUndo"}) {
        Open(buy);
        CloseAll();
    }
}

TEST_P(PopupLayoutCapturesTest, TheLoseBarsAndTheRetryPopup) {
    // A new player's first loss hides the bars' close button; the free play-on is taken.
    Project().Resolve<PlayOnCommonDataModel>()->SetHasPlayerGetFreePlayOn(true);
    ToLevel(5);
    world->RunSeconds(level->LevelEndTime() + 1.0);
    ShootPopup("Bar_PlayOn_TimeOut");
    DeclineCoinBar("Bar_PlayOn_TimeOut");
    ShootPopup("Bar_PlayOn_TimeOut_Rewarded");
    TapOn("Bar_PlayOn_TimeOut_Rewarded", "CloseButton");
    ShootPopup("Popup_RetryLevel");
}

TEST_P(PopupLayoutCapturesTest, TheOutOfSpaceBar) {
    ToLevel(3);
    FillTheHolderBar();
    ShootPopup("Bar_PlayOn_OutOfMove");
}

TEST_P(PopupLayoutCapturesTest, TheWinScreen) {
    ToLevel(1);
    PlayUntilWin();
    ShootPopup("Screen_GameWin");
}

// Every popup of the store, by the name it opens under, in the store's folder order.
std::vector<std::string> StorePopupNames() {
    std::vector<std::string> names;
    const auto folder = std::filesystem::path(engine::Resources::AssetsDirectory()) / "popups";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The map booted in one language, its popups opened over it one at a time: one boot serves
// all the popups of a language, as long as each closes again and leaves the map standing.
class StoreStage final : public CaptureStage {
  public:
    explicit StoreStage(SystemLanguage language) : CaptureStage(language) {}
    void TestBody() override {}

    SystemLanguage language() const { return language_; }
    // Past the tutorials' levels, with the crown's stages open.
    void Boot() {
        ToMap(16);
        // A validated network clock, as a connected player has: the coming-soon countdown
        // asks for a connection without one.
        if (auto* clock = NetworkTimeManager::Instance()) clock->isUsingNetworkTime = true;
        booted_ = OnTheMap();
    }
    bool Usable() { return booted_ && OnTheMap() && Popups()->ActivePopup() == nullptr; }

    // Opens `popup` over the map, checks it and closes it; the stage is unusable afterwards
    // when the popup would not close or took the map away.
    void CheckPopup(const std::string& popup) {
        log.Clear();
        const std::function<void()> undo = Prepare(popup);
        // Its pop-in is over when the manager says it has opened.
        bool opened = false;
        Subscription whenOpened = Popups()->PopupOpened().Subscribe(
            [&](Popup* p) { opened = opened || p == Popups()->GetPopupWithGiveName(popup); });
        Popups()->OpenPopup(popup);
        if (!world->RunUntil([&] { return opened && TopIs(popup); }, 600)) {
            ADD_FAILURE() << popup << " in " << SystemLanguageName(language_)
                          << " did not open; on top: " << TopName()
                          << "; logged: " << ::testing::PrintToString(log.Messages());
        } else {
            world->RunSeconds(0.5);  // the views' own tweens
            if (TopIs(popup))
                Shoot(popup, {Popups()->ActivePopupObjectInScene()});
            else
                ADD_FAILURE() << popup << " in " << SystemLanguageName(language_) << " gave way to "
                              << TopName() << " before it could be seen";
        }
        Popups()->CloseAllPopups();
        const bool closed =
            world->RunUntil([&] { return Popups()->ActivePopup() == nullptr; }, 300);
        EXPECT_TRUE(closed) << popup << " did not close; on top: " << TopName();
        world->RunFrames(2);
        booted_ = closed && OnTheMap();
        undo();
    }

  private:
    // What a popup needs beyond the booted map to show as a player meets it; the undoing.
    std::function<void()> Prepare(const std::string& popup) {
        if (popup == NewLevelsPopups::kComingSoon) {
            // Every level opened so far is unlocked and the next ones open in days: the clock
            // two days after the schedule's start.
            auto unlock = Project().Resolve<LevelUnlockManager>();
            auto core = Project().Resolve<CoreDataModel>();
            NetworkTimeManager* clock = NetworkTimeManager::Instance();
            if (!unlock || !core || !clock) {
                ADD_FAILURE() << "no level unlock schedule or game clock to open " << popup;
                return [] {};
            }
            const int unlockedWas = core->UnlockedLevel();
            clock->SetMockUtcNow(unlock->Config().InitialDateTime().ToUniversalTime() +
                                 TimeSpan::FromDays(2));
            unlock->UnlockLevels(unlock->Config());
            return [clock, core, unlockedWas] {
                clock->SetMockUtcNow(std::nullopt);
                core->SetUnlockedLevel(unlockedWas);
            };
        }
        return [] {};
    }
    std::string TopName() {
        Popup* top = Popups()->ActivePopup();
        return top ? top->name() : std::string("nothing");
    }
    bool booted_ = false;
};

class PopupStoreLayoutTest
    : public ::testing::TestWithParam<std::tuple<SystemLanguage, std::string>> {
  protected:
    static void TearDownTestSuite() { stage_.reset(); }
    void SetUp() override {
        if (!CaptureWindow()) GTEST_SKIP() << "No display could be opened: window captures skipped";
    }
    // The stage of the case's language, booted anew when the last case left it unusable.
    StoreStage* Stage() {
        const SystemLanguage language = std::get<0>(GetParam());
        if (stage_ && (stage_->language() != language || !stage_->Usable())) stage_.reset();
        if (!stage_) {
            stage_ = std::make_unique<StoreStage>(language);
            stage_->Boot();
            if (!stage_->Usable()) {
                stage_.reset();
                return nullptr;
            }
        }
        return stage_.get();
    }
    static inline std::unique_ptr<StoreStage> stage_;
};

// Each popup of the store over the map, in each language.
TEST_P(PopupStoreLayoutTest, ShowsEveryTextWholeAndUncovered) {
    StoreStage* stage = Stage();
    ASSERT_NE(stage, nullptr) << "the map did not boot in "
                              << SystemLanguageName(std::get<0>(GetParam()));
    stage->CheckPopup(std::get<1>(GetParam()));
}

}  // namespace
}  // namespace pev

namespace pev {
namespace {
INSTANTIATE_TEST_SUITE_P(
    Languages, PopupLayoutCapturesTest,
    ::testing::Values(SystemLanguage::English, SystemLanguage::Arabic, SystemLanguage::Chinese,
                      SystemLanguage::French, SystemLanguage::German, SystemLanguage::Italian,
                      SystemLanguage::Japanese, SystemLanguage::Korean, SystemLanguage::Portuguese,
                      SystemLanguage::Russian, SystemLanguage::Spanish, SystemLanguage::Turkish),
    [](const auto& info) { return std::string(SystemLanguageName(info.param)); });
}  // namespace
}  // namespace pev

namespace pev {
namespace {
INSTANTIATE_TEST_SUITE_P(
    Store, PopupStoreLayoutTest,
    ::testing::Combine(::testing::Values(SystemLanguage::English, SystemLanguage::Arabic,
                                         SystemLanguage::Chinese, SystemLanguage::French,
                                         SystemLanguage::German, SystemLanguage::Italian,
                                         SystemLanguage::Japanese, SystemLanguage::Korean,
                                         SystemLanguage::Portuguese, SystemLanguage::Russian,
                                         SystemLanguage::Spanish, SystemLanguage::Turkish),
                       ::testing::ValuesIn(StorePopupNames())),
    [](const auto& info) {
        return std::get<1>(info.param) + "_" +
               std::string(SystemLanguageName(std::get<0>(info.param)));
    });
}  // namespace
}  // namespace pev
