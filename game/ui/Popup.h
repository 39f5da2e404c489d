#pragma once
// Base of every dialog: a full-screen panel under the popup manager's canvas, opened only
// through PopupManager::OpenPopup and reused (closing deactivates it, opening again shows
// the same object).
//
// Lifecycle: created (inactive) -> open (active, isClosing false) -> closing ("Close" clip,
// 0.5 s of real time) -> closed (inactive). Listeners added to onOpen / onClose /
// onCloseDone at run time last until the popup is next disabled, which happens before
// onCloseDone runs, so a caller that must act after a close listens to onClose.
//
// In the game scene a showing popup stops game time when isPause is set (and lets it run
// otherwise) and hides the sticks; both come back when the last popup has closed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Controls.h"
#include "game/ui/PopupID.h"

namespace engine {
class Animator;
}

namespace game {

class Popup : public engine::Component {
  public:
    // ---- template data
    PopupID popupID = PopupID::None;
    bool isPause = false;      // in the match, showing this popup stops game time
    bool isShowBanner = true;  // the banner follows the popup while it opens
    std::string openSound = "Popup";
    bool isPopupGameWin = false;  // the back key neither closes it nor reaches popups under it
    std::string btnClosePath;     // optional close button below the popup, bound on every show

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("popupID", &Popup::popupID);
        f.Field("isPause", &Popup::isPause);
        f.Field("isShowBanner", &Popup::isShowBanner);
        f.Field("openSound", &Popup::openSound);
        f.Field("isPopupGameWin", &Popup::isPopupGameWin);
        f.Field("btnClose", &Popup::btnClosePath);
    }

    static constexpr float kCloseSeconds = 0.5f;  // real time the "Close" clip is given

    engine::Weak<engine::Button> btnClose;  // found from btnClosePath when created

    // Invoked on every show, before the open animation.
    engine::Event<> onOpen;
    // Invoked when a close completes, while the popup is still active.
    engine::Event<> onClose;
    // Invoked after the popup has been deactivated.
    engine::Event<> onCloseDone;

    // The popup's animation controller (clips "Open" and "Close"), when it has one.
    engine::Animator* animator() const;

    bool skipClose() const { return skipClose_; }
    void setSkipClose(bool value) { skipClose_ = value; }
    bool isClosing() const { return isClosing_; }

    void Awake() override;
    void OnDisable() override;

    // Subclasses call the base first, then fill their content.
    virtual void OnShow();
    virtual void OnShowDone() {}
    // Starts closing; does nothing while skipClose or isClosing is set.
    virtual void Close();
    // Plays the "Close" clip only, without closing.
    void Hide();
    // 0.1 s of real time, then Close (the back key's second try).
    virtual engine::Routine IEClose();
    // 0.5 s of real time, then the close completes.
    virtual engine::Routine DestroyPopup();

  protected:
    // Finds a component on the object named `name` below the popup (inactive ones too).
    template <class T>
    T* Find(const std::string& name) const;

  private:
    void CompleteClose();

    engine::Weak<engine::Animator> animator_;
    bool skipClose_ = false;
    bool isClosing_ = false;
};

}  // namespace game

#include "game/ui/UiLookup.h"

template <class T>
T* game::Popup::Find(const std::string& name) const {
    return UiLookup::FindComponent<T>(*gameObject(), name);
}
