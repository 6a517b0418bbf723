#pragma once

#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/text.h"

namespace pev::engine {

// A one-line text entry. A tap focuses it (when interactable); while focused, typed text
// (the window layer's text input through ProcessText, or keys from Input: letters, digits,
// space, backspace, return; keys pressed in the same frame count in key order, so the
// window layer feeds real typing through ProcessText) is added at the end, filtered by the content
// type and cut at `characterLimit` (0: no limit). Return submits (onSubmit, then onEndEdit); losing
// focus ends the edit (onEndEdit). The text shows in `textComponent` (stars for passwords) and
// `placeholder` shows while it is empty.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    enum class ContentType {
        Standard,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut at the limit) and raises onValueChanged when it changed.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t) { contentType_ = t; }
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typed text for a focused, editable field: each character that the content type allows
    // is added while the limit allows; '\b' removes the last character, '\n' submits.
    void ProcessText(std::string_view typed);

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    friend void RegisterUiTypes();
    void Set(std::string value, bool notify);
    bool Allows(char32_t c, std::string_view current) const;
    void Submit();
    void RemoveLast();
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool readOnly_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace pev::engine
