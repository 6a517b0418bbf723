#pragma once

namespace pev {

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class AbstractButtonListener;
class MapButtonInOut;

// The parts every live event's map button has: a hidden root on the map canvas with its
// button, the progress bar, the unclaimed badge, the claim group, the timer group and the
// arrival icon with its in-out. The feature adds its own components to them.
struct MapFeatureButtonParts {
    engine::GameObject* root = nullptr;
    engine::Button* button = nullptr;
    engine::Image* fill = nullptr;
    engine::GameObject* badge = nullptr;
    engine::Text* badgeText = nullptr;
    engine::GameObject* claim = nullptr;
    engine::GameObject* timer = nullptr;
    engine::Text* timerText = nullptr;
    MapButtonInOut* inOut = nullptr;

    // The map canvas of the scene's pager; null (logged with `missing`) without one.
    static engine::RectTransform* MapCanvas(engine::GameObject& sceneContext, const char* missing);
    // A new UI child, shown or hidden.
    static engine::GameObject* Child(const char* name, engine::GameObject& parent, bool active);
    // The root is hidden before any component wakes: only the feature's controller shows it.
    static MapFeatureButtonParts Build(engine::RectTransform& canvas, const char* name,
                                       const char* timerName);
    // Listed with the map's buttons, so a locked map run locks it too.
    static void ListWithMapButtons(engine::GameObject& sceneContext,
                                   AbstractButtonListener* listener);

    // On the left edge of the canvas, `x` in and `y` from the middle.
    void AnchorLeft(float x, float y) const;
    // On the right edge of the canvas, `x` in (negative) and `y` from the middle.
    void AnchorRight(float x, float y) const;
    // A first child, so the button's texts lie above what the feature puts there.
    engine::GameObject* AddBackground() const;
    // The button's name across its upper half, in the player's language.
    void AddLabel(const char* text, const char* key) const;
    // The buttons are light: their texts are dark, centred and shrink to fit.
    static engine::Text* DarkText(engine::Text* text);
};

}  // namespace pev
