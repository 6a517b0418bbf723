/*
 * Looks up a key's text, fits a count or values into it and writes it to the object's text
 * component. OnEnable does the first fill and the UpdateText overloads show the text anew. Both go
 * through UpdateTextInternal, which applies the format key and marks the fill as done only when it
 * finds a rich text component. A plain text component is reached only by the delayed call in
 * OnEnable.
 */
#include "foundation/localization/localization.h"

#include <algorithm>
#include <cmath>

#include "foundation/engine_extensions/behaviour_extensions.h"
#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/base/text_util.h"
#include "platform/engine/debug.h"

namespace pev {

namespace {

// The rich text component of an object: a text that is not the plain kind.
engine::Text* FindRichText(const engine::GameObject& gameObject) {
    // The query for engine::Text also returns plain texts, so these are skipped by their dynamic
    // type.
    for (engine::Text* text : gameObject.GetComponents<engine::Text>()) {
        if (!dynamic_cast<engine::PlainText*>(text)) return text;
    }
    return nullptr;
}

}  // namespace

// "{0} life / {0} lives" gives "{0} life" and "{0} lives". A text with no slash, or with two,
// leaves both forms absent.
Localization::SingularOrPlural::SingularOrPlural(std::string_view text) {
    if (!CanBeSplit(text)) return;
    const std::size_t at = text.find(Separator);
    Singular = std::string(text::Trim(text.substr(0, at)));
    Plural = std::string(text::Trim(text.substr(at + 1)));
}

bool Localization::SingularOrPlural::IsApplicable() const {
    return Singular && Plural && !text::IsEmptyOrWhiteSpace(*Singular) &&
           !text::IsEmptyOrWhiteSpace(*Plural);
}

std::string Localization::SingularOrPlural::TryApply(int amount, std::string defaultText) const {
    return IsApplicable() ? *Choose(amount) : std::move(defaultText);
}

std::string Localization::SingularOrPlural::TryApply(double amount, std::string defaultText) const {
    return IsApplicable() ? *Choose(amount) : std::move(defaultText);
}

const std::optional<std::string>& Localization::SingularOrPlural::Choose(int amount) const {
    return amount == 1 ? Singular : Plural;
}

const std::optional<std::string>& Localization::SingularOrPlural::Choose(double amount) const {
    // The tolerance grows with the amount but is at least 1e-6, so 1.0000005 counts as one and
    // 1.01 does not.
    const bool one = std::abs(1.0 - amount) < 1e-6 * std::max(1.0, std::abs(amount));
    return one ? Singular : Plural;
}

bool Localization::SingularOrPlural::CanBeSplit(std::string_view text) {
    return std::count(text.begin(), text.end(), Separator) == 1;
}

std::string Localization::LocalizedText() const {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(localizedTextKey);
}

void Localization::UpdateText() {
    // A count passed earlier stays in force: after UpdateText(3), a plain refresh shows the form
    // for 3 again.
    if (_param) {
        UpdateText(*_param);
        return;
    }
    UpdateTextInternal(LocalizedText());
}

void Localization::UpdateText(int amount) {
    _param = amount;
    const std::string text = LocalizedText();
    if (!_grammaticalCount.IsApplicable()) _grammaticalCount = SingularOrPlural(text);
    // With the forms "{0} life" and "{0} lives", a count of 3 shows "3 lives". Without two usable
    // forms the whole text is formatted.
    const std::string chosen = _grammaticalCount.TryApply(amount, text);
    UpdateTextInternal(FormatOrKeep(chosen, [amount](const std::string& form) {
        return StringExtensions::Format(form, amount);
    }));
}

void Localization::UpdateText(const std::vector<std::string>& values) {
    ShowFormatted([&](const std::string& text) { return StringExtensions::Format(text, values); });
}

void Localization::ArabicText(engine::GameObject* gameObject, const std::string& text) {
    if (!gameObject) return;
    if (engine::Text* target = FindRichText(*gameObject)) target->SetText(text);
}

void Localization::OnEnable() {
    // Keeps a text that was already shown, for instance by UpdateText before this enable, from
    // being overwritten.
    if (_updatedOnce) return;
    const std::string text = LocalizedText();
    _grammaticalCount = SingularOrPlural(text);
    UpdateTextInternal(text);
    // The flag can only have been set by the call above, so it tells whether a rich text was
    // found.
    if (_updatedOnce) return;
    // No rich text here: a plain text component gets the text a little later.
    auto* plain = GetComponent<engine::PlainText>();
    if (!plain) return;
    // Set before the delay starts, so that enabling again within it does not schedule a second
    // fill.
    _updatedOnce = true;
    // The text is formatted now and handed over, so a later change of key or format does not alter
    // what appears. The component is held by a Ref and checked again, as it may be destroyed in
    // the meantime.
    BehaviourExtensions::RunDelayed(
        *this, kPlainTextDelay,
        [](engine::Ref<engine::PlainText>& target, std::string& shown) {
            if (auto* alive = target.Get()) alive->SetText(shown);
        },
        engine::Ref<engine::PlainText>(plain), WithFormatKey(text));
}

void Localization::ReportFormatMismatch(const FormatError& error) const {
    engine::Debug::LogError("Localization | The text of key \"" + localizedTextKey +
                            "\" does not fit its values: " + error.what());
}

// With formatKey set, "Level {0}" and a format of "7" give "Level 7".
std::string Localization::WithFormatKey(std::string text) const {
    if (!formatKey) return text;
    return FormatOrKeep(std::move(text), [this](const std::string& shown) {
        return StringExtensions::Format(shown, format);
    });
}

void Localization::UpdateTextInternal(std::string text) {
    engine::Text* target = RichText();
    if (!target) return;
    target->SetText(WithFormatKey(std::move(text)));
    _updatedOnce = true;
}

engine::Text* Localization::RichText() {
    // The found component is kept, which spares a search on each update.
    if (!richText_) richText_ = engine::Ref<engine::Text>(FindRichText(*gameObject()));
    return richText_.Get();
}

}  // namespace pev
