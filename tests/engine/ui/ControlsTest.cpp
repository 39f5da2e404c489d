/*
 * Drives a button, a toggle, an input field and a slider as a player would, through
 * UIEventSystem's static pointer, text and key calls, and checks the state and listener calls that
 * follow. The fixture tests place one control on a 1080x1920 canvas at scale 1, so screen pixels
 * and canvas units are the same numbers. Results are checked straight after the event; only the
 * toggle's slide needs frames to run.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Controls.h"

namespace engine {
namespace {

class ControlsTest : public UiFixture {
  protected:
    // Goes through Panel rather than Element because a press needs an Image to land on. At anchor
    // (0.5, 0.5) the default size spans x 390..690 and y 900..1020.
    template <class T>
    T* Control(const char* name, Vec2 anchor, Vec2 size = {300, 120}) {
        return Panel(name, canvasObj->transform(), anchor, size)->gameObject()->AddComponent<T>();
    }
    const Vec2 centre{540, 960};
};

TEST_F(ControlsTest, ButtonClicksOnlyWhenReleasedOverItAndShowsItsState) {
    auto* button = Control<Button>("btnPlay", {0.5f, 0.5f});
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    UIEventSystem::PointerDown(0, centre);
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    EXPECT_FLOAT_EQ(button->StateScale(), button->pressedScale);
    UIEventSystem::PointerMove(0, Vec2(100, 100));
    EXPECT_EQ(button->currentState(), SelectionState::Normal) << "slid off: no longer pressed";
    UIEventSystem::PointerUp(0, Vec2(100, 100));
    EXPECT_EQ(clicks, 0) << "released elsewhere does not click";

    UIEventSystem::Tap(centre);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    EXPECT_EQ(button->currentState(), SelectionState::Disabled);
    EXPECT_EQ(button->StateColor(), button->disabledColor);
    EXPECT_FALSE(button->Press());
    UIEventSystem::Tap(centre);
    EXPECT_EQ(clicks, 1);

    // Scenes rebind their buttons: the old listeners must be gone.
    button->interactable = true;
    // The press below has to raise rebound alone, leaving clicks at 1.
    button->onClick.RemoveAll();
    int rebound = 0;
    button->onClick.Add([&] { ++rebound; });
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rebound, 1);
}

TEST_F(ControlsTest, ToggleFlipsNotifiesAndSlidesOnUnscaledTime) {
    auto* toggle = Control<Toggle>("tglMusic", {0.5f, 0.5f});
    GameObject* on = GameObject::CreateChild("On", toggle->transform());
    GameObject* off = GameObject::CreateChild("Off", toggle->transform());
    // The toggle is never handed these two objects, so it has to find them among its children,
    // though they were added after it.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool v) { changes.push_back(v); });

    Time::setTimeScale(0.0f);  // a paused match: the settings popup is open
    UIEventSystem::Tap(centre);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_FLOAT_EQ(toggle->slidePosition(), 0.0f) << "the knob starts from its old side";
    // 4/60 s is 0.067 s, or 0.44 of the slide; the wide bounds leave room for easing. On scaled
    // time the position would still be 0.
    Frames(4);  // 4/60 s of the 0.15 s slide
    EXPECT_GT(toggle->slidePosition(), 0.2f);
    EXPECT_LT(toggle->slidePosition(), 0.7f);
    // 14 frames make 0.23 s, past the slide's end, so the position must stop at exactly 1.
    Frames(10);
    EXPECT_FLOAT_EQ(toggle->slidePosition(), 1.0f);

    toggle->SetIsOn(true);
    EXPECT_EQ(changes.size(), 1u) << "setting the same state tells no one";
    // The silent setter also skips the slide: the position is 0 with no frame run in between.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(toggle->slidePosition(), 0.0f);
}

TEST(InputFieldText, KeepsPrintableCharactersUpToTheLimit) {
    struct Case {
        const char* in;
        // 0 means no limit, as the first row shows.
        int limit;
        const char* out;
    };
    // Literals are split after \x7f and \xff because a hex escape takes in every hex digit that
    // follows, and b and c are hex digits.
    const Case cases[] = {
        {"Ana", 0, "Ana"},
        {"A\tn\na\r", 0, "Ana"},  // control characters and line breaks
        {"a\x7f"
         "b",
         0, "ab"},                                            // delete
        {"Zo\xc3\xab", 0, "Zo\xc3\xab"},                      // two-byte character kept whole
        {"\xc3\xab\xc3\xab\xc3\xab", 2, "\xc3\xab\xc3\xab"},  // limit counts characters
        {"ab\xff"
         "c",
         0, "abc"},               // invalid byte dropped
        {"ab\xe2\x82", 0, "ab"},  // cut-off sequence dropped
        {"\xc0\xaf", 0, ""},      // overlong form is not a character
        {"\xc2\x85x", 0, "x"},    // C1 control (next line)
        {"abcdef", 4, "abcd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputField::KeepPrintable(c.in, c.limit), c.out) << "input: " << c.in;
}

TEST_F(ControlsTest, InputFieldTakesTypingWhileFocusedAndEndsItsEditOnce) {
    auto* field = Control<InputField>("inputName", {0.5f, 0.5f});
    GameObject* label = GameObject::CreateChild("Text", field->transform());
    label->AddComponent<Text>();
    GameObject* placeholder = GameObject::CreateChild("Placeholder", field->transform());
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });

    UIEventSystem::TextInput("ignored");
    EXPECT_EQ(field->text, "") << "typing without focus goes nowhere";
    UIEventSystem::Tap(centre);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(UIEventSystem::IsTyping());
    UIEventSystem::TextInput("Zo\xc3\xab\n");
    UIEventSystem::TextInput("Beth");
    // The line break is dropped, leaving 3 characters in 4 bytes, so the limit of 5 has room for
    // two letters of Beth.
    EXPECT_EQ(field->text,
              "Zo\xc3\xab"
              "Be");
    UIEventSystem::KeyPress(UiKey::Backspace);
    UIEventSystem::KeyPress(UiKey::Backspace);
    EXPECT_EQ(field->text, "Zo\xc3\xab");
    // Both bytes of \xc3\xab must go together; removing one would leave a broken sequence.
    UIEventSystem::KeyPress(UiKey::Backspace);
    EXPECT_EQ(field->text, "Zo") << "backspace removes a whole character";
    EXPECT_EQ(label->GetComponent<Text>()->text, "Zo");
    EXPECT_FALSE(placeholder->activeSelf());

    UIEventSystem::Tap(Vec2(50, 50));  // elsewhere
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Zo"});
    field->DeactivateInputField();
    EXPECT_EQ(ended.size(), 1u) << "an edit ends once";

    // A browser's own text box hands over the finished text (still filtered).
    field->ActivateInputField();
    // The text handed over replaces the old one instead of being appended: Zo becomes Mila, and
    // the edit ends with the second onEndEdit call.
    field->PlatformEditEnd("Mi\tla");
    EXPECT_EQ(field->text, "Mila");
    EXPECT_EQ(ended.back(), "Mila");
    EXPECT_FALSE(field->isFocused());

    field->ActivateInputField();
    UIEventSystem::KeyPress(UiKey::Enter);
    // Each activation opens a new edit: the tap ended the first, PlatformEditEnd the second, Enter
    // the third, and hiding the object ends the fourth.
    EXPECT_EQ(ended.size(), 3u);
    field->ActivateInputField();
    field->gameObject()->SetActive(false);
    EXPECT_EQ(ended.size(), 4u) << "hiding the field ends its edit";
    EXPECT_FALSE(UIEventSystem::IsTyping());
}

TEST_F(ControlsTest, InteractableSliderFollowsTheDrag) {
    auto* slider = Control<Slider>("sldVolume", {0.5f, 0.5f}, {400, 60});
    UIEventSystem::PointerDown(0, Vec2(340, 960));  // left end
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // The bar is 400 wide around x 540, so it runs from 340 to 740, and 640 gives (640 - 340) /
    // 400 = 0.75. Beyond the right end the value is held at 1.
    UIEventSystem::PointerMove(0, Vec2(640, 960));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    UIEventSystem::PointerMove(0, Vec2(2000, 960));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    UIEventSystem::PointerUp(0, Vec2(2000, 960));
    slider->interactable = false;
    // This tap at the left end would set 0 if the slider still took presses.
    UIEventSystem::Tap(Vec2(340, 960));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "a display bar ignores presses";
}

}  // namespace
}  // namespace engine
