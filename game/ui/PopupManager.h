#pragma once
// Opens every dialog by identifier. Popups live as children of the manager's object (its
// canvas), are made from the content registry's popup templates on first use and reused
// afterwards. The open callback receives the popup, typed, before it shows, so callers set
// its data there. The device's back key closes the top popup; the banner and the scene's
// theme decorations follow the open popups.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/foundation/Singleton.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupID.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace game {

class PopupManager : public Singleton<PopupManager> {
  public:
    // ---- scene data
    std::vector<PopupID> preInstantsPopups;  // made when the manager starts, in this order

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("preInstantsPopups", &PopupManager::preInstantsPopups);
    }

    // Every instance known to the manager, in order of creation and of opening; an instance
    // is listed again each time it opens.
    std::vector<engine::Weak<Popup>> popups;
    engine::Weak<engine::Canvas> canvas;
    bool isInit = false;

    static inline engine::Event<PopupID, Popup*> OnShowDone;
    static inline engine::Event<PopupID> OnCloseDoneEvent;

    void Awake() override;
    void Start() override;
    // The back key, after the frame's other hooks.
    void LateUpdate() override;

    // Opens popup `id` as a T. Nothing happens when it is already the showing popup (that
    // popup is returned). With no delay the popup has shown when this returns; with a
    // delay the loading popup shows meanwhile and the popup follows after `delay` seconds
    // of game time. Returns nothing, with one log line, when no template has this id or
    // the template is not a T.
    template <class T = Popup>
    T* OpenPopup(PopupID id, std::function<void(T*)> onOpened = {}, float delay = 0.0f) {
        if (showingPopup() == id) return dynamic_cast<T*>(TopPopup());
        Popup* popup = FindOrCreate(id);
        if (popup == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(popup);
        if (typed == nullptr) {
            engine::Log::Error(std::string("PopupManager: popup ") + ToString(id) +
                               " is not of the type its opener expects");
            return nullptr;
        }
        std::function<void(Popup*)> callback;
        if (onOpened) callback = [onOpened](Popup* p) { onOpened(static_cast<T*>(p)); };
        Open(*popup, std::move(callback), delay);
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
    // The popup canvas draws through `camera` (plane distance 2, layer "UI", order 20);
    // every popup is hidden.
    void OnSetupCamera(engine::Camera* camera);

    // Closes the open instance of `id`, passing it to `beforeClose` first.
    template <class T = Popup>
    void OnClosePopup(PopupID id, std::function<void(T*)> beforeClose = {}) {
        Popup* popup = GetPopup(id);
        if (popup == nullptr || !popup->gameObject()->activeInHierarchy()) return;
        if (beforeClose)
            if (T* typed = dynamic_cast<T*>(popup)) beforeClose(typed);
        popup->Close();
    }

    // Called by a popup when its close completes: the banner and theme follow.
    static void OnCloseDone(PopupID id);

    // The popup canvas's place among the canvases: a sorting layer of its own, so every
    // popup covers the whole match (its HUD, floating texts, name tags), whatever their order.
    static constexpr float kPlaneDistance = 2.0f;
    static constexpr const char* kSortingLayer = "Popup";
    static constexpr int kSortingOrder = 20;

  private:
    Popup* TopPopup() const;
    Popup* FindOrCreate(PopupID id);
    void Open(Popup& popup, std::function<void(Popup*)> onOpened, float delay);
    engine::Routine IE_Open(engine::Weak<Popup> popup, std::function<void(Popup*)> onOpened,
                            float delay);
    void Show(Popup& popup, std::function<void(Popup*)>& onOpened);
    engine::Routine IE_ShowDone(engine::Weak<Popup> popup, float clipSeconds);

    bool loadingShown_ = false;
};

}  // namespace game
