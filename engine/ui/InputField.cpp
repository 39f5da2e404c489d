/*
 * Carries a text edit from focus to end. A click claims the focus shared by all fields, typing and
 * backspace build a new string and hand it to SetText, and ending the edit releases the focus
 * before onEndEdit runs. Text stored here first goes through KeepPrintable, which lets the
 * counting and deleting code assume well-formed UTF-8. ShowText then copies the result to the
 * child objects.
 */
#include "engine/ui/InputField.h"

#include <cstdint>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

PB_COMPONENT(InputField);

namespace {

// One weak reference serves all fields, so at most one has the focus.
Weak<InputField>& FocusedField() {
    static Weak<InputField> focused;
    return focused;
}

// Decodes one UTF-8 character at `i`; returns its length, or 0 for an invalid sequence.
std::size_t Decode(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2;
        cp = b0 & 0x1Fu;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3;
        cp = b0 & 0x0Fu;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4;
        cp = b0 & 0x07u;
    } else {
        return 0;
    }
    // A character cut off at the end of the input is rejected before its missing bytes are read.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by length. C0 80 decodes to 0 in two bytes, below the minimum of 0x80, so it
    // is refused.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

bool Printable(std::uint32_t cp) {
    return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) && cp != 0x2028 && cp != 0x2029 &&
           cp != 0xFEFF;
}

}  // namespace

std::string InputField::KeepPrintable(std::string_view utf8, int limit) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::uint32_t cp = 0;
        const std::size_t n = Decode(utf8, i, cp);
        if (n == 0) {
            // Skipping a single byte lets decoding pick up again at the next valid character.
            ++i;
            continue;
        }
        if (Printable(cp)) {
            // Dropped characters do not use up the limit, because only kept ones are counted.
            if (limit > 0 && count >= limit) break;
            out.append(utf8.substr(i, n));
            ++count;
        }
        i += n;
    }
    return out;
}

int InputField::CharacterCount(std::string_view utf8) {
    int count = 0;
    // Continuation bytes are skipped, so the count is exact for valid UTF-8 only.
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

InputField* InputField::Focused() {
    return FocusedField().Get();
}

void InputField::ClearFocus() {
    FocusedField().Reset();
}

// Brings text set before waking under the same filter and limit, without raising an event.
void InputField::Awake() {
    text = KeepPrintable(text, characterLimit);
    ShowText();
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text = KeepPrintable(value, characterLimit);
    ShowText();
}

void InputField::SetText(const std::string& value) {
    const std::string v = KeepPrintable(value, characterLimit);
    // The comparison uses the filtered value, so input that differs only in dropped characters
    // raises nothing.
    if (v == text) return;
    text = v;
    ShowText();
    onValueChanged.Invoke(text);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    InputField* current = Focused();
    if (current == this) return;
    // The old field must end its edit while it still holds the focus, or its onEndEdit would be
    // skipped.
    if (current != nullptr) current->DeactivateInputField();
    FocusedField() = this;
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // The focus goes first, so a handler that disables or deactivates this field does not end the
    // edit a second time.
    FocusedField().Reset();
    onEndEdit.Invoke(text);
}

void InputField::TypeText(std::string_view utf8) {
    if (!isFocused()) return;
    const int room = characterLimit > 0 ? characterLimit - CharacterCount(text) : 0;
    // KeepPrintable reads a limit of 0 as unlimited, so a full field has to stop here. With a
    // limit of 5 and "abc" stored, room is 2.
    if (characterLimit > 0 && room <= 0) return;
    const std::string add = KeepPrintable(utf8, room);
    if (!add.empty()) SetText(text + add);
}

void InputField::Backspace() {
    if (!isFocused() || text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a multi-byte character goes as a
    // whole.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    SetText(text.substr(0, end));
}

void InputField::PlatformEditEnd(const std::string& value) {
    if (!isFocused()) return;
    // The text must be stored before the edit ends, as onEndEdit passes on the stored text.
    SetText(value);
    DeactivateInputField();
}

void InputField::OnPointerClick() {
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::ShowText() {
    if (gameObject() == nullptr) return;
    // Only direct children are searched, and they are matched by object name.
    for (Transform* child : transform().children()) {
        GameObject* o = child->gameObject();
        if (o->name() == "Text") {
            if (auto* label = o->GetComponent<Text>()) label->text = text;
        } else if (o->name() == "Placeholder") {
            o->SetActive(text.empty());
        }
    }
}

}  // namespace engine
