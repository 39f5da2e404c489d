/*
 * Drives the main menu: it finds the widgets of the screen by name, fills them from the User
 * profile and sends button presses on to popups or to the match. Awake binds the widgets and Start
 * wires them up, so Start relies on Bind having run. After that the screen is kept current by
 * three GameEvent subscriptions, for item changes and for the frog and weapon in use, which
 * OnDestroy takes back. One unlockable frog or weapon is offered at a time in one of two slots.
 * Build puts the whole scene together, camera and popups included.
 */
#include "game/ui/MenuScene.h"

#include <algorithm>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Audio.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/characters/CharactorData_SO.h"
#include "game/foundation/CollectionUtil.h"
#include "game/match/GameEvent.h"
#include "game/match/ItemType.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/User.h"
#include "game/profile/WeaponDataManager.h"
#include "game/ui/FlagManager.h"
#include "game/ui/FrogCellView.h"
#include "game/ui/FrogPreview.h"
#include "game/ui/GameScene.h"
#include "game/ui/Loader.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupMatching.h"
#include "game/ui/PopupSelectFrog.h"
#include "game/ui/PopupSelectMap.h"
#include "game/ui/ScreenBuilder.h"
#include "game/ui/UI_Theme.h"
#include "game/ui/UiLookup.h"
#include "game/ui/WeaponCellView.h"

namespace game {

PB_COMPONENT(MenuScene);

// The names Bind asks for; a widget renamed in the template has to be renamed here and in Bind.
const char* const MenuScene::kObjects[] = {
    "btnPlay",       "btnSelectFrog", "btnSelectWeapon",  "btnSetting", "btnMap",   "txtWinCount",
    "txtGlobalRank", "txtFrogCount",  "txtWeaponCount",   "txtMedal",   "frogCell", "weaponCell",
    "frogPreview",   "inputName",     "btnShowInputName", "imgFlag",    "txtRank",  "noticeMap"};
const int MenuScene::kObjectCount = sizeof(kObjects) / sizeof(kObjects[0]);

namespace {

constexpr int kMatchingFromPlay = 3;  // play count from which Play goes through matching

// Does nothing when the screen lacks the label, so callers need not test for it.
void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

void Show(const engine::Weak<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

// A missing object is logged and leaves an empty pointer. The rest of the class tests its pointers
// before use, so a screen without some widget still works apart from that part.
template <class T>
engine::Weak<T> Named(const engine::GameObject& root, const char* name) {
    T* found = UiLookup::FindComponent<T>(root, name);
    if (found == nullptr) engine::Log::Warning(std::string("MenuScene: the screen has no ") + name);
    return found;
}

engine::Weak<engine::GameObject> NamedObject(const engine::GameObject& root, const char* name) {
    engine::GameObject* found = UiLookup::Find(root, name);
    if (found == nullptr) engine::Log::Warning(std::string("MenuScene: the screen has no ") + name);
    return found;
}

// Takes out earlier listeners first, so a press runs exactly one action even if the button is
// bound again.
void Rebind(const engine::Weak<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get()) {
        b->onClick.RemoveAll();
        b->onClick.Add(std::move(action));
    }
}

}  // namespace

void MenuScene::Awake() {
    BaseScene::Awake();
    Bind();
}

void MenuScene::Bind() {
    const engine::GameObject& root = *gameObject();
    btnPlay = Named<engine::Button>(root, "btnPlay");
    btnSelectFrog = Named<engine::Button>(root, "btnSelectFrog");
    btnSelectWeapon = Named<engine::Button>(root, "btnSelectWeapon");
    btnSetting = Named<engine::Button>(root, "btnSetting");
    btnMap = Named<engine::Button>(root, "btnMap");
    txtWinCount = Named<engine::Text>(root, "txtWinCount");
    txtGlobalRank = Named<engine::Text>(root, "txtGlobalRank");
    txtFrogCount = Named<engine::Text>(root, "txtFrogCount");
    txtWeaponCount = Named<engine::Text>(root, "txtWeaponCount");
    txtMedal = Named<engine::Text>(root, "txtMedal");
    frogCellSlot = NamedObject(root, "frogCell");
    weaponCellSlot = NamedObject(root, "weaponCell");
    frogPreview = Named<FrogPreview>(root, "frogPreview");
    inputName = Named<engine::InputField>(root, "inputName");
    btnShowInputName = Named<engine::Button>(root, "btnShowInputName");
    imgFlag = Named<engine::Image>(root, "imgFlag");
    txtRank = Named<engine::Text>(root, "txtRank");
    noticeMap = NamedObject(root, "noticeMap");
    // Found by type rather than by name, and its absence is not logged.
    ui_Theme = root.GetComponentInChildren<UI_Theme>(true);
}

void MenuScene::Start() {
    BaseScene::Start();
    engine::Weak<MenuScene> self(this);
    // Turns a member function into a click action. The weak pointer makes a press that arrives
    // after the screen is gone do nothing.
    auto call = [self](void (MenuScene::*fn)()) {
        return [self, fn] {
            if (MenuScene* m = self.Get()) (m->*fn)();
        };
    };
    Rebind(btnPlay, call(&MenuScene::OnPlay));
    Rebind(btnSelectFrog, call(&MenuScene::OnSelectFrog));
    Rebind(btnSelectWeapon, call(&MenuScene::OnSelectWeapon));
    Rebind(btnSetting, call(&MenuScene::OnSetting));
    Rebind(btnMap, call(&MenuScene::OnMap));

    if (engine::GameObject* notice = noticeMap.Get()) {
        notice->SetActive(true);
        // The pulse goes between the scale at its start and 1.5, so the scale is put at 1 first.
        // It loops until OnMap hides the notice, and on real time, so a paused game does not stop
        // it.
        notice->transform().setLocalScale(engine::Vec3(1.0f));
        engine::TweenLocalScale(notice->transform(), 1.5f, 0.5f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetIgnoreTimeScale();
    }

    User& user = User::Instance();
    if (engine::InputField* field = inputName.Get()) {
        // The name is put in before the listener is added, so filling the field cannot be taken
        // for an edit by the player.
        field->SetText(user.UserName());
        field->onEndEdit.RemoveAll();
        field->onEndEdit.Add([](const std::string& text) { User::Instance().SetUserName(text); });
    }
    engine::Weak<engine::InputField> field = inputName;
    Rebind(btnShowInputName, [field] {
        engine::Audio::PlaySound("BtnClick");
        if (engine::InputField* f = field.Get()) f->ActivateInputField();
    });

    if (engine::Image* flag = imgFlag.Get()) {
        // Hidden until the country's sprite arrives, and it stays hidden when there is no
        // FlagManager. The answer may come after the menu has gone, so the callback holds the
        // image weakly.
        flag->gameObject()->SetActive(false);
        engine::Weak<engine::Image> weakFlag = imgFlag;
        if (FlagManager* flags = FlagManager::Instance())
            flags->GetMyCountryFlag([weakFlag](const std::string& sprite) {
                if (engine::Image* f = weakFlag.Get()) {
                    f->sprite = sprite;
                    f->gameObject()->SetActive(true);
                }
            });
    }

    SetText(txtRank, std::to_string(user.Rank()));
    SetText(txtWinCount, std::to_string(user.Item(ItemID::Win)));
    SetText(txtGlobalRank, std::to_string(user.GlobalRank()));

    // The cells must exist before the OnItemChanged call below, which may put the first offer into
    // one of them.
    MakeOfferCells();
    // Called by hand to fill the counters and pick the offer. The frog's id is passed because the
    // filter at the top of OnItemChanged lets frogs through.
    OnItemChanged(user.usingFrog(), 0);
    ChangeUsing(user.usingFrog());

    // Removed before being added, so a repeated Start does not leave two subscriptions. The
    // lambdas hold a plain this, which is why OnDestroy has to remove them.
    GameEvent::OnItemChanged.Remove(this);
    GameEvent::OnItemChanged.Add(this, [this](ItemID id, int val) { OnItemChanged(id, val); });
    GameEvent::ChangeUsingFrog.Remove(this);
    GameEvent::ChangeUsingFrog.Add(this, [this](ItemID id) { ChangeUsing(id); });
    GameEvent::ChangeUsingWeapon.Remove(this);
    GameEvent::ChangeUsingWeapon.Add(this, [this](ItemID id) { ChangeUsing(id); });
}

void MenuScene::OnDestroy() {
    GameEvent::OnItemChanged.Remove(this);
    GameEvent::ChangeUsingFrog.Remove(this);
    GameEvent::ChangeUsingWeapon.Remove(this);
    BaseScene::OnDestroy();
}

void MenuScene::MakeOfferCells() {
    // A slot's "CellAnchor" places the cell under the slot's caption.
    auto anchor = [](engine::GameObject& slot) -> engine::Transform& {
        // A slot without that child takes the cell directly.
        engine::GameObject* at = UiLookup::Find(slot, "CellAnchor");
        return (at ? *at : slot).transform();
    };
    // An existing cell is kept, so calling this again does not stack a second one in the slot.
    if (engine::GameObject* slot = frogCellSlot.Get(); slot != nullptr && !frogCell)
        frogCell = ItemCellView::EmitUnder<FrogCellView>(anchor(*slot));
    if (engine::GameObject* slot = weaponCellSlot.Get(); slot != nullptr && !weaponCell)
        weaponCell = ItemCellView::EmitUnder<WeaponCellView>(anchor(*slot));
}

// Refreshes the medal and ownership counters, then the offer. Other items return early, so the win
// count and rank keep the text Start gave them. The amount is ignored because totals are read from
// the profile.
void MenuScene::OnItemChanged(ItemID itemID, int /*val*/) {
    if (itemID != ItemID::FrogMedal && !ItemType::IsFrog(itemID) && !ItemType::IsWeapon(itemID))
        return;
    User& user = User::Instance();
    SetText(txtMedal, std::to_string(user.Item(ItemID::FrogMedal)));
    SetText(txtFrogCount, std::to_string(user.GetOwnedFrogs().size()));
    SetText(txtWeaponCount, std::to_string(user.GetOwnedWeapons().size()));

    const std::vector<ItemID> unlockable = user.CanUnlockItem();
    // Has to come before the random pick, which needs at least one item to choose from.
    if (unlockable.empty()) {
        Show(frogCellSlot, false);
        Show(weaponCellSlot, false);
        return;
    }
    if (std::find(unlockable.begin(), unlockable.end(), adsItem) != unlockable.end()) return;
    // Reached only when the former offer is no longer among the unlockable items, so earning
    // medals does not swap one valid offer for another.
    adsItem = CollectionUtil::GetRandom(unlockable);
    ShowOffer(adsItem);
}

void MenuScene::ShowOffer(ItemID item) {
    // Whatever is not a frog is treated as a weapon, so exactly one of the two slots is switched
    // on.
    const bool frog = ItemType::IsFrog(item);
    Show(frogCellSlot, frog);
    Show(weaponCellSlot, !frog);
    if (frog) {
        const CharactorData_SO* d = FrogDataManager::Instance().Get(item);
        // When the catalogue has no entry for the item, the cell is left as it was.
        if (FrogCellView* cell = frogCell.Get(); cell != nullptr && d != nullptr)
            cell->SetData(*d, AdLocation::FrogMenu, false, {}, false, true, true);
    } else {
        const WeaponData* w = WeaponDataManager::Instance().Get(item);
        if (WeaponCellView* cell = weaponCell.Get(); cell != nullptr && w != nullptr)
            cell->SetData(*w, AdLocation::WeaponMenu, false, {}, false, true, true);
    }
}

// Serves both the frog and the weapon event, so the id is ignored and both choices are read from
// the profile. The profile must already hold the new choice when the event is raised.
void MenuScene::ChangeUsing(ItemID) {
    const User& user = User::Instance();
    if (FrogPreview* preview = frogPreview.Get())
        preview->Init(user.usingFrog(), user.usingWeapon(), AnimationClipName::Idle, true);
}

void MenuScene::OnPlay() {
    engine::Audio::PlaySound("Keu");
    // With a play count of 2 the match starts directly; from 3 on the matching popup opens and
    // this method leaves the rest to it. If the popup cannot be opened, control falls through to
    // the direct start.
    if (User::Instance().Item(ItemID::PlayCount) >= kMatchingFromPlay) {
        PopupManager* popups = PopupManager::Instance();
        if (popups != nullptr && popups->OpenPopup(PopupID::PopupMatching) != nullptr) return;
        // Without the matching screen the match still has to start.
        engine::Log::Warning("MenuScene: no matching popup; the match starts at once");
    }
    // Comes before the scene change, while the menu is still up; ChangeScene then shows the
    // loading screen.
    GameScene::Prepare();
    Loader::ChangeScene(SceneName::GameScene);
}

void MenuScene::OnSelectFrog() {
    engine::Audio::PlaySound("BtnClick");
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupSelectFrog>(PopupID::PopupSelectFrog, [](PopupSelectFrog* p) {
            p->tab = PopupSelectFrog::Tab::Frog;
        });
}

void MenuScene::OnSelectWeapon() {
    engine::Audio::PlaySound("BtnClick");
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupSelectFrog>(PopupID::PopupSelectFrog, [](PopupSelectFrog* p) {
            p->tab = PopupSelectFrog::Tab::Weapon;
        });
}

void MenuScene::OnSetting() {
    engine::Audio::PlaySound("BtnClick");
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(PopupID::PopupSetting);
}

void MenuScene::OnMap() {
    // Stays hidden for the rest of this visit; Start switches it on again when the menu is next
    // opened.
    if (engine::GameObject* notice = noticeMap.Get()) notice->SetActive(false);
    engine::Audio::PlaySound("BtnClick");
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupSelectMap>(PopupID::PopupSelectMap,
                                          [](PopupSelectMap* p) { p->isNewComplete = false; });
}

void MenuScene::Build(engine::Scene& scene) {
    ScreenBuilder::AddRegistry(scene);
    engine::Camera* camera = ScreenBuilder::AddCamera("Main Camera", scene, true);
    PopupManager* popups = ScreenBuilder::AddPopups(scene);
    (void)popups;
    engine::GameObject* root = ScreenBuilder::Instantiate(kTemplate, scene);
    MenuScene* menu = root ? root->GetComponent<MenuScene>() : nullptr;
    // The lines below write to the menu without a test, so a bare MenuScene stands in when the
    // template is missing. It has none of the named widgets, and the null tests in its methods let
    // it run without them.
    if (menu == nullptr) {
        engine::Log::Error("MenuScene: the menu screen is missing");
        menu = engine::GameObject::Create("MenuScene", &scene)->AddComponent<MenuScene>();
    }
    menu->sceneName = SceneName::MenuScene;
    // The menu has a single camera, which takes both the UI and the game role.
    menu->UICamera = camera;
    menu->GameCamera = camera;
}

}  // namespace game
