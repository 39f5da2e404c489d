#include "engine/ui/UIEventSystem.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualStick.h"

namespace engine {
namespace {

struct Capture {
    Weak<Selectable> selectable;
    Weak<VirtualStick> stick;
};
std::map<int, Capture>& Captures() {
    static std::map<int, Capture> c;
    return c;
}

bool BlocksRaycasts(const Component& c) {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return true;
}

// Graphics of a canvas in drawing order (parents before children, earlier siblings first).
void CollectGraphics(GameObject& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto* g : o.GetComponents<Graphic>())
        if (g->isActiveAndEnabled() && g->raycastTarget) out.push_back(g);
    for (Transform* c : o.transform().children()) {
        if (c->gameObject()->GetComponent<Canvas>()) continue;  // nested canvases sort on their own
        CollectGraphics(*c->gameObject(), out);
    }
}

std::vector<Canvas*> CanvasesTopFirst() {
    std::vector<Canvas*> canvases;
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            for (Canvas* c : root->GetComponentsInChildren<Canvas>())
                if (c->isActiveAndEnabled()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        const int la = Canvas::SortingLayerIndex(a->sortingLayerName),
                  lb = Canvas::SortingLayerIndex(b->sortingLayerName);
        if (la != lb) return la > lb;
        return a->sortingOrder > b->sortingOrder;
    });
    return canvases;
}

// The topmost blocking graphic under the point, or nullptr.
Graphic* TopGraphic(const Vec2& screen) {
    for (Canvas* canvas : CanvasesTopFirst()) {
        std::vector<Graphic*> graphics;
        CollectGraphics(*canvas->gameObject(), graphics);
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            auto* rt = (*it)->GetComponent<RectTransform>();
            if (rt == nullptr || !rt->ScreenRect().Contains(screen)) continue;
            if (!BlocksRaycasts(**it)) continue;
            return *it;
        }
    }
    return nullptr;
}

}  // namespace

Selectable* UIEventSystem::HitTest(const Vec2& screen) {
    Graphic* g = TopGraphic(screen);
    if (g == nullptr) return nullptr;
    Selectable* s = g->gameObject()->GetComponentInParent<Selectable>();
    return s && s->IsInteractable() ? s : nullptr;
}

bool UIEventSystem::IsPointerOverUI(const Vec2& screen) {
    return TopGraphic(screen) != nullptr;
}

bool UIEventSystem::PointerDown(int pointerId, const Vec2& screen) {
    Capture cap;
    Graphic* g = TopGraphic(screen);
    if (g != nullptr) {
        if (Selectable* s = g->gameObject()->GetComponentInParent<Selectable>();
            s && s->IsInteractable())
            cap.selectable = s;
        // A stick's own graphic is not a blocker: fall through to the stick below.
        if (g->gameObject()->GetComponentInParent<VirtualStick>() == nullptr) {
            Captures()[pointerId] = cap;
            return true;
        }
    }
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            for (VirtualStick* stick : root->GetComponentsInChildren<VirtualStick>())
                if (stick->isActiveAndEnabled() && !stick->isHold() &&
                    stick->AcceptsScreenPoint(screen)) {
                    stick->PointerDown(screen);
                    cap.stick = stick;
                    Captures()[pointerId] = cap;
                    return true;
                }
    return false;
}

void UIEventSystem::PointerMove(int pointerId, const Vec2& screen) {
    auto it = Captures().find(pointerId);
    if (it == Captures().end()) return;
    if (VirtualStick* s = it->second.stick.Get()) s->PointerDrag(screen);
}

void UIEventSystem::PointerUp(int pointerId, const Vec2& screen) {
    auto it = Captures().find(pointerId);
    if (it == Captures().end()) return;
    Capture cap = it->second;
    Captures().erase(it);
    if (VirtualStick* s = cap.stick.Get()) s->PointerUp();
    if (Selectable* sel = cap.selectable.Get(); sel && HitTest(screen) == sel)
        sel->OnPointerClick();
}

void UIEventSystem::Reset() {
    Captures().clear();
}

}  // namespace engine
