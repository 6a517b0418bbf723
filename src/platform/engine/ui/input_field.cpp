/*
 * Edits a single string at its end and keeps the display in step with it. Keys gathered in Update
 * go through ProcessText, which filters them, and changes then reach Set, where the limit is
 * applied, the text shown and listeners told. Focus gates typing: a click or selection starts it,
 * while submitting, deselecting or disabling ends it.
 */
#include "platform/engine/ui/input_field.h"

#include <algorithm>

#include "platform/base/utf8.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/event_system.h"

namespace pev::engine {

namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

std::u32string ToCodePoints(std::string_view s) {
    std::u32string out;
    std::size_t pos = 0;
    while (pos < s.size()) {
        // A byte that does not decode is stepped over, so broken input is dropped and the loop
        // still ends.
        if (auto cp = utf8::DecodeNext(s, pos))
            out.push_back(*cp);
        else
            ++pos;
    }
    return out;
}

// The character a key types, or 0.
char32_t KeyChar(KeyCode k, bool shift) {
    // Counts from the first key of the range, so A to Z and Alpha0 to Alpha9 must stay consecutive
    // in KeyCode. C with shift gives 'A' + 2, which is 'C'. Shift has no effect on digits.
    const int v = static_cast<int>(k);
    if (v >= static_cast<int>(KeyCode::A) && v <= static_cast<int>(KeyCode::Z))
        return static_cast<char32_t>((shift ? U'A' : U'a') + (v - static_cast<int>(KeyCode::A)));
    if (v >= static_cast<int>(KeyCode::Alpha0) && v <= static_cast<int>(KeyCode::Alpha9))
        return static_cast<char32_t>(U'0' + (v - static_cast<int>(KeyCode::Alpha0)));
    if (k == KeyCode::Space) return U' ';
    return 0;
}

}  // namespace

void InputField::SetCharacterLimit(int n) {
    characterLimit_ = std::max(0, n);
    // Runs the present text through Set again, so a lower limit cuts it at once and tells the
    // listeners.
    Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = Ref<Text>(t);
    Show();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = Ref<Graphic>(g);
    Show();
}

void InputField::Set(std::string value, bool notify) {
    // The limit counts code points, not bytes: with a limit of 3, "añob" (5 bytes, 4 code points)
    // becomes "año".
    if (characterLimit_ > 0 && static_cast<int>(utf8::CodePointCount(value)) > characterLimit_) {
        std::u32string cps = ToCodePoints(value);
        cps.resize(static_cast<std::size_t>(characterLimit_));
        value = utf8::FromCodePoints(cps);
    }
    // Compared after the cut, so input whose extra characters are cut away back to the present
    // text raises no event.
    if (value == text_) {
        Show();
        return;
    }
    text_ = std::move(value);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* t = textComponent_.Get()) {
        // One star per code point; text_ itself keeps the real characters.
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
            t->SetText(std::string(utf8::CodePointCount(text_), '*'));
        else
            t->SetText(text_);
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

// Judges one character against the text typed so far, not the finished value, so a lone "-" passes
// as a number. ProcessText is the caller; text set through SetText is not filtered.
bool InputField::Allows(char32_t c, std::string_view current) const {
    if (c < 0x20 || c == 0x7F) return false;
    const std::size_t len = utf8::CodePointCount(current);
    switch (contentType_) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == U'-' && len == 0);
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == U'-' && len == 0) ||
                   (c == U'.' && current.find('.') == std::string_view::npos);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            // Everything above ASCII passes, so names may use accented letters and other scripts.
            return IsAsciiLetter(c) || c > 0x7F || c == U' ' || c == U'\'' || c == U'-';
        case ContentType::EmailAddress:
            return IsDigit(c) || IsAsciiLetter(c) ||
                   std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) !=
                       std::u32string_view::npos;
    }
    return false;
}

void InputField::RemoveLast() {
    if (text_.empty()) return;
    std::u32string cps = ToCodePoints(text_);
    // Takes off one code point, so a combining accent goes before the letter it sits on.
    cps.pop_back();
    Set(utf8::FromCodePoints(cps), true);
}

void InputField::ProcessText(std::string_view typed) {
    if (!focused_ || readOnly_ || !IsInteractable()) return;
    // Accepted characters gather here and are stored together, giving one change event for a run.
    // On an empty Standard field without a limit, "ab\bc" raises three: "ab", "a", "ac".
    std::string value = text_;
    bool changed = false;
    for (char32_t c : ToCodePoints(typed)) {
        if (c == U'\b') {
            // The gathered text must be stored first, because RemoveLast works on text_.
            if (changed) {
                Set(value, true);
                changed = false;
            }
            RemoveLast();
            value = text_;
            continue;
        }
        if (c == U'\n' || c == U'\r') {
            // Stored before submitting, so onSubmit receives the characters typed just ahead of
            // the return. Whatever follows the return is dropped.
            if (changed) Set(value, true);
            changed = false;
            Submit();
            return;
        }
        const bool ok =
            Allows(c, value) && (characterLimit_ == 0 ||
                                 static_cast<int>(utf8::CodePointCount(value)) < characterLimit_);
        // A refused character is skipped and the rest go on: "1a2" in an integer field adds "12".
        if (!ok) continue;
        utf8::Append(value, c);
        changed = true;
    }
    if (changed) Set(value, true);
}

void InputField::Submit() {
    // Raised while the field is still focused; the end of the edit follows.
    onSubmit.Invoke(text_);
    DeactivateInputField();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActive() || !IsInteractable()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again returns early and onEndEdit
    // is not raised twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    // A tap may reach this through both click and selection; the second call finds the field
    // focused and does nothing.
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void InputField::OnDisable() {
    // Disabling a focused field still raises onEndEdit with the text as it stands.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    if (readOnly_) return;
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    std::string typed;
    // The scan covers this stretch of KeyCode values, so a key that should type must lie inside it
    // and be known to KeyChar.
    for (int k = static_cast<int>(KeyCode::Backspace); k <= static_cast<int>(KeyCode::RightControl);
         ++k) {
        const KeyCode key = static_cast<KeyCode>(k);
        if (!Input::GetKeyDown(key)) continue;
        if (key == KeyCode::Backspace) {
            typed.push_back('\b');
        } else if (key == KeyCode::Return) {
            typed.push_back('\n');
        } else if (char32_t c = KeyChar(key, shift)) {
            utf8::Append(typed, c);
        }
    }
    // Keys pressed in one frame go in as one string, so several letters share a single change
    // event.
    if (!typed.empty()) ProcessText(typed);
}

}  // namespace pev::engine
