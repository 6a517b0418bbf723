/*
 * Makes a copy of the template under a given place, puts a message on it and starts its animation.
 * Both public methods lead to one private routine and differ only in a flag that says whether the
 * text is a localisation key. That routine checks its inputs, prepares the copy before it wakes,
 * fills in the text afterwards and animates last. No copy is remembered here, since each one
 * destroys itself when its animation ends.
 */
#include "foundation/fly_text/fly_text_provider.h"

#include <utility>
#include <vector>

#include "foundation/fly_text/fly_text.h"
#include "foundation/localization/localization.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/transform.h"

namespace pev {

FlyTextProvider::FlyTextProvider(engine::Ref<engine::GameObject> animationText)
    : _animationText(std::move(animationText)) {}

FlyText* FlyTextProvider::InstantiateAnimationText(engine::Transform* position,
                                                   const std::string& localization,
                                                   float scaleUpDuration, float scaleDownDuration,
                                                   float scaleSize) {
    return Instantiate(position, localization, true, scaleUpDuration, scaleDownDuration, scaleSize);
}

FlyText* FlyTextProvider::InstantiateAnimationPlainText(engine::Transform* position,
                                                        const std::string& text,
                                                        float scaleUpDuration,
                                                        float scaleDownDuration, float scaleSize) {
    return Instantiate(position, text, false, scaleUpDuration, scaleDownDuration, scaleSize);
}

FlyText* FlyTextProvider::Instantiate(engine::Transform* position, const std::string& text,
                                      bool isKey, float scaleUpDuration, float scaleDownDuration,
                                      float scaleSize) {
    // The instantiator arrives by field injection, not through the constructor, so a provider
    // built by hand has none and stops here.
    if (!_animationText || !_instantiator) {
        engine::Debug::LogError(kNoTemplate);
        return nullptr;
    }
    if (!position) {
        engine::Debug::LogError(Format(kNoPosition, text));
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = position;
    // The key goes in before the copy wakes, so its first fill already shows the message
    // instead of looking up the template's key; a plain text turns the fill off instead.
    options.beforeAwake = [&text, isKey](engine::GameObject& root,
                                         const std::vector<engine::Component*>&) {
        // A copy lacking either component is passed over silently here, because the checks after
        // instantiation report it.
        FlyText* flyText = root.GetComponent<FlyText>();
        if (!flyText || !flyText->Localization) return;
        if (isKey) {
            flyText->Localization->SetLocalizedTextKey(text);
        } else {
            flyText->Localization->SetEnabled(false);
        }
    };
    // The callback holds the text by reference, so it must run before this function returns.
    engine::GameObject* copy = _instantiator->InstantiatePrefab(*_animationText, options);
    FlyText* flyText = copy ? copy->GetComponent<FlyText>() : nullptr;
    if (!flyText) {
        engine::Debug::LogError(Format(kNoFlyText, _animationText->name()));
        // Only the animation removes a copy, and it cannot start without a FlyText, so the copy
        // would otherwise stay under its parent.
        if (copy) engine::Object::Destroy(copy);
        return nullptr;
    }
    if (pev::Localization* shown = flyText->Localization.Get()) {
        if (isKey) {
            shown->SetLocalizedTextKey(text);
            shown->UpdateText();
        } else {
            pev::Localization::ArabicText(shown->gameObject(), text);
        }
    } else {
        engine::Debug::LogWarning(Format(kNoLocalization, text));
    }
    // The animation ends by destroying the object, so callers must not keep the returned pointer
    // beyond that time.
    flyText->ScaleAnimation(scaleUpDuration, scaleDownDuration, scaleSize);
    return flyText;
}

}  // namespace pev
