#pragma once
// Base of every dialog: a full-screen panel under the popup manager's canvas, opened only
// through PopupManager::OpenPopup and reused (closing deactivates it, opening again shows
// the same object).
//
// Lifecycle: created (inactive) -> open (active, isClosing false) -> closing -> closed
// (inactive). Listeners added to onOpen / onClose / onCloseDone at run time last until the
// popup is next disabled, so a caller that must act after a close listens to onClose.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"
#include "game/ui/PopupID.h"

namespace game {

class Popup : public engine::Component {
  public:
    // ---- template data
    PopupID popupID = PopupID::None;
    bool isPause = false;      // in the match, showing this popup stops game time
    bool isShowBanner = true;  // the banner follows the popup while it opens
    std::string openSound = "Popup";
    bool isPopupGameWin = false;  // the back key neither closes it nor reaches popups under it
    engine::Weak<engine::Button> btnClose;  // optional; bound on every show

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("popupID", &Popup::popupID);
        f.Field("isPause", &Popup::isPause);
        f.Field("isShowBanner", &Popup::isShowBanner);
        f.Field("openSound", &Popup::openSound);
        f.Field("isPopupGameWin", &Popup::isPopupGameWin);
    }

    // Invoked on every show, before the popup fills itself.
    engine::Event<> onOpen;
    // Invoked when a close completes, while the popup is still active.
    engine::Event<> onClose;
    // Invoked after the popup has been deactivated.
    engine::Event<> onCloseDone;

    bool skipClose() const { return skipClose_; }
    void setSkipClose(bool value) { skipClose_ = value; }
    bool isClosing() const { return isClosing_; }

    // Subclasses call the base first, then fill their content.
    virtual void OnShow();
    virtual void OnShowDone() {}
    // Starts closing; does nothing while skipClose or isClosing is set.
    virtual void Close();

    void OnDisable() override;

  private:
    void CompleteClose();

    bool skipClose_ = false;
    bool isClosing_ = false;
};

}  // namespace game
