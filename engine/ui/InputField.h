#pragma once
// A one-line text field. A tap on it (or ActivateInputField) gives it the focus; while
// focused, the window's typed text arrives through UIEventSystem::TextInput and the
// editing keys through UIEventSystem::KeyPress. Editing ends (onEndEdit with the text)
// on Enter, on a tap elsewhere, when the field is deactivated or disabled, or when a
// browser's own text box reports its editing-end with the whole text (PlatformEditEnd).
// Only printable characters are kept (no control characters or line breaks, invalid
// UTF-8 dropped) and at most characterLimit characters (0: no limit), counted as
// characters, not bytes.
// The field shows its text in a child Text named "Text" and, while empty, a child named
// "Placeholder"; the frontend draws a blinking caret after the text while focused.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class InputField : public Selectable {
  public:
    std::string text;
    int characterLimit = 0;  // 0: none
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    template <class F>
    static void DescribeFields(F& f) {
        Selectable::DescribeFields(f);
        f.Field("text", &InputField::text);
        f.Field("characterLimit", &InputField::characterLimit);
    }

    // Sets the text (filtered and limited); onValueChanged runs when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    // Focus: typing goes here. Activating one field ends the edit of another.
    void ActivateInputField();
    // Ends the edit (onEndEdit) when focused.
    void DeactivateInputField();
    bool isFocused() const { return Focused() == this; }
    static InputField* Focused();
    // Drops the focus without ending the edit (a reset of the whole run).
    static void ClearFocus();

    // Editing while focused (ignored otherwise): appends what is printable, up to the
    // limit; removes the last character.
    void TypeText(std::string_view utf8);
    void Backspace();
    // Enter: ends the edit.
    void Submit() { DeactivateInputField(); }
    // A browser's text box finished editing with this text: takes it and ends the edit.
    void PlatformEditEnd(const std::string& value);

    // The printable characters of utf8, at most `limit` of them (0: all).
    static std::string KeepPrintable(std::string_view utf8, int limit);
    static int CharacterCount(std::string_view utf8);

    void OnPointerClick() override;
    void Awake() override;
    void OnDisable() override;

  private:
    void ShowText();
};

}  // namespace engine
