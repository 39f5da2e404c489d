#pragma once
// Opens every dialog by identifier. Popups live as children of the manager's object (its
// canvas), are made from the content registry's popup templates on first use and reused
// afterwards. The open callback receives the popup, typed, before it shows, so callers set
// its data there.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/foundation/Singleton.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupID.h"

namespace game {

class PopupManager : public Singleton<PopupManager> {
  public:
    // ---- scene data
    std::vector<PopupID> preInstantsPopups;  // made when the manager starts, in this order

    // Every instance known to the manager, in order of creation and of opening; an instance
    // is listed again each time it opens.
    std::vector<engine::Weak<Popup>> popups;
    bool isInit = false;

    static inline engine::Event<PopupID, Popup*> OnShowDone;
    static inline engine::Event<PopupID> OnCloseDoneEvent;

    void Start() override;

    // Opens popup `id` as a T. Nothing happens when it is already the showing popup (that
    // popup is returned). Returns nothing, with a log line, when no template has this id
    // or the template is not a T.
    template <class T = Popup>
    T* OpenPopup(PopupID id, std::function<void(T*)> onOpened = {}) {
        if (showingPopup() == id) return dynamic_cast<T*>(TopPopup());
        Popup* popup = FindOrCreate(id);
        if (popup == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(popup);
        if (typed == nullptr) {
            engine::Log::Error(std::string("PopupManager: popup ") + ToString(id) +
                               " is not of the type its opener expects");
            return nullptr;
        }
        BeginOpen(*popup);
        if (onOpened) onOpened(typed);
        FinishOpen(*popup);
        return typed;
    }

    // First instance with this id, or nothing.
    Popup* GetPopup(PopupID id) const;
    bool IsPopupActive(PopupID id) const;
    bool hasPopup() const;
    // The listed instances that exist and are active, in list order (duplicates included).
    std::vector<Popup*> GetOpeningPopups() const;
    // The most recently opened popup that is still open; None when nothing is open.
    PopupID showingPopup() const;

    // Closes the top popup (the last active child), unless it holds the back key.
    void CloseCurrentPopup();
    // Deactivates every open popup at once, without the close steps.
    void DisableAllPopup();

    // Closes the open instance of `id`, passing it to `beforeClose` first.
    template <class T = Popup>
    void OnClosePopup(PopupID id, std::function<void(T*)> beforeClose = {}) {
        Popup* popup = GetPopup(id);
        if (popup == nullptr || !popup->gameObject()->activeInHierarchy()) return;
        if (beforeClose)
            if (T* typed = dynamic_cast<T*>(popup)) beforeClose(typed);
        popup->Close();
    }

    // Called by a popup when its close completes.
    static void OnCloseDone(PopupID id);

  private:
    Popup* TopPopup() const;
    Popup* FindOrCreate(PopupID id);
    void BeginOpen(Popup& popup);
    void FinishOpen(Popup& popup);
};

}  // namespace game
