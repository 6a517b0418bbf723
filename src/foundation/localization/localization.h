#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/extensions/string_extensions.h"
#include "foundation/localization/localized_behaviour.h"
#include "platform/base/number_text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"

namespace pev {

// Fills the text of its object from a key when it is first enabled; can insert values and
// choose a singular or plural form by a count. It writes into the object's rich text
// component (an engine::Text that is not a PlainText), or, when there is none, into a
// PlainText 0.2 s after being enabled.
class Localization : public LocalizedBehaviour {
  public:
    // A text with exactly one '/' holds a singular and a plural form ("{0} life/{0} lives").
    struct SingularOrPlural {
        static constexpr char Separator = '/';
        static constexpr std::array<char, 1> Separators{'/'};

        std::optional<std::string> Singular;
        std::optional<std::string> Plural;

        SingularOrPlural() = default;
        // Splits at the one '/' and trims both parts; otherwise both forms stay absent.
        explicit SingularOrPlural(std::string_view text);

        // Both forms present and neither empty nor white space only.
        bool IsApplicable() const;
        // The chosen form when applicable, else `defaultText`.
        std::string TryApply(int amount, std::string defaultText) const;
        std::string TryApply(double amount, std::string defaultText) const;
        // Singular for exactly 1, Plural otherwise (0 and 2 are plural).
        const std::optional<std::string>& Choose(int amount) const;
        // Singular when the amount is 1 within a relative 1e-6.
        const std::optional<std::string>& Choose(double amount) const;
        static bool CanBeSplit(std::string_view text);
    };

    static constexpr float kPlainTextDelay = 0.2f;

    // Serialised fields.
    std::string localizedTextKey;
    bool formatKey = false;  // insert `format` into {0} of the looked-up text
    std::string format;

    const std::string& LocalizedTextKey() const { return localizedTextKey; }
    void SetLocalizedTextKey(std::string key) { localizedTextKey = std::move(key); }

    // With a stored count, UpdateText(count); otherwise the key's text.
    void UpdateText();
    // Stores the count and shows its form, the count inserted into {0}.
    void UpdateText(int amount);
    // The key's text used as a composite format with these values.
    template <class A>
    requires(!std::is_same_v<A, int>) void UpdateText(const A& value) {
        ShowFormatted(
            [&](const std::string& text) { return StringExtensions::Format(text, value); });
    }
    template <class A, class B>
    void UpdateText(const A& a, const B& b) {
        ShowFormatted(
            [&](const std::string& text) { return StringExtensions::Format(text, a, b); });
    }
    template <class A, class B, class C>
    void UpdateText(const A& a, const B& b, const C& c) {
        ShowFormatted(
            [&](const std::string& text) { return StringExtensions::Format(text, a, b, c); });
    }
    void UpdateText(const std::vector<std::string>& values);

    // The key's text in the current language.
    std::string LocalizedText() const;
    // Re-arms the fill on the next enable.
    void ByPassUpdateOnce() { _updatedOnce = false; }
    bool UpdatedOnce() const { return _updatedOnce; }

    // Puts the text, as it is, into the rich text component of the object.
    static void ArabicText(engine::GameObject* gameObject, const std::string& text);

  protected:
    void OnEnable() override;

  private:
    template <class Fn>
    void ShowFormatted(Fn&& formatText) {
        std::string text = LocalizedText();
        UpdateTextInternal(FormatOrKeep(std::move(text), formatText));
    }
    // A text whose placeholders do not fit its values is a content fault: logged, and the
    // text is shown unformatted instead of failing the caller.
    template <class Fn>
    std::string FormatOrKeep(std::string text, Fn&& formatText) const {
        try {
            return formatText(text);
        } catch (const FormatError& e) {
            ReportFormatMismatch(e);
            return text;
        }
    }
    void ReportFormatMismatch(const FormatError& error) const;
    std::string WithFormatKey(std::string text) const;
    void UpdateTextInternal(std::string text);
    engine::Text* RichText();

    bool _updatedOnce = false;
    engine::Ref<engine::Text> richText_;
    SingularOrPlural _grammaticalCount;
    std::optional<int> _param;
};

}  // namespace pev
