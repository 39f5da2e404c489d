/*
 * Init puts the row into its waiting state and starts two endless routines, one for the dots and
 * one for the spinner. SetData later fills in the participant and swaps the waiting content for
 * the active one, leaving the routines alone. Both call Bind first, so either may be the first
 * call on a row. Widgets are held weakly and checked at each use, so a layout lacking one loses
 * only that part.
 */
#include "game/ui/UserMatchingCell.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/ui/FlagManager.h"
#include "game/ui/ItemIcon.h"
#include "game/ui/UiBind.h"
#include "game/ui/UiLookup.h"

namespace game {

PB_COMPONENT(UserMatchingCell);

const std::array<engine::Quat, UserMatchingCell::kSpinnerSteps>& UserMatchingCell::quaternions() {
    // Built once, on the first call, and shared by all rows.
    static const std::array<engine::Quat, kSpinnerSteps> steps = [] {
        std::array<engine::Quat, kSpinnerSteps> q{};
        for (int i = 0; i < kSpinnerSteps; ++i)
            q[static_cast<std::size_t>(i)] = engine::QuatFromEulerDegrees(
                engine::Vec3(0.0f, 0.0f, -30.0f * static_cast<float>(i)));
        return q;
    }();
    return steps;
}

std::string UserMatchingCell::WaitingText(int step) {
    // Steps 0, 1, 2 give one, two and three dots, and step 3 is back to one.
    return "Waiting" + std::string(static_cast<std::size_t>(step % 3 + 1), '.');
}

void UserMatchingCell::Bind() {
    // The waiting label marks a bound row; if the layout has none, the lookups are repeated on
    // each call.
    if (txtWaiting.Get() != nullptr) return;
    const engine::GameObject& root = *gameObject();
    txtWaiting = UiLookup::FindComponent<engine::Text>(root, "txtWaiting");
    imgFlag = UiLookup::FindComponent<engine::Image>(root, "imgFlag");
    txtPlayerName = UiLookup::FindComponent<engine::Text>(root, "txtPlayerName");
    imgFrog = UiLookup::FindComponent<engine::Image>(root, "imgFrog");
    if (engine::GameObject* o = UiLookup::Find(root, "Active")) objActive = o;
    if (engine::GameObject* o = UiLookup::Find(root, "Waiting")) objWating = o;
    if (engine::GameObject* o = UiLookup::Find(root, "Spinner")) objRotate = o;
}

void UserMatchingCell::Init() {
    Bind();
    filled_ = false;
    gameObject()->SetActive(true);
    UiBind::Show(objActive, false);
    UiBind::Show(objWating, true);
    // A row initialised again would otherwise run two loops of each animation, both writing to the
    // same widgets.
    StopAllCoroutines();
    StartCoroutine(IE_Waiting(), "UserMatchingCell.Waiting");
    StartCoroutine(IE_Rotate(), "UserMatchingCell.Rotate");
}

void UserMatchingCell::SetData(const PlayerInfo& info) {
    Bind();
    filled_ = true;
    std::string flag;
    if (const FlagManager* flags = FlagManager::Instance()) flag = flags->GetCountryFlag(info.cc);
    if (engine::Image* image = imgFlag.Get()) {
        image->sprite = flag;
        // Without a flag manager, or with no flag for the country, the string is empty and the
        // image is hidden, so a reused row does not keep an old flag.
        image->gameObject()->SetActive(!flag.empty());
    }
    UiBind::SetText(txtPlayerName, info.name);
    if (engine::Image* image = imgFrog.Get()) image->sprite = ItemIcon::Of(info.frogID);
    UiBind::Show(objWating, false);
    UiBind::Show(objActive, true);
}

engine::Routine UserMatchingCell::IE_Waiting() {
    engine::WaitForSeconds step{kWaitingSeconds};
    for (int i = 0;; ++i) {
        UiBind::SetText(txtWaiting, WaitingText(i));
        co_await step;
    }
}

engine::Routine UserMatchingCell::IE_Rotate() {
    engine::WaitForSeconds step{kRotateSeconds};
    // The index wraps after 12, staying inside the table. Step 12 is a full turn and looks like
    // step 0, so the spinner rests for two steps there.
    for (int i = 0;; i = (i + 1) % kSpinnerSteps) {
        if (engine::GameObject* spinner = objRotate.Get())
            spinner->transform().setLocalRotation(quaternions()[static_cast<std::size_t>(i)]);
        co_await step;
    }
}

}  // namespace game
