/*
 * Base fixture that gives each test a reset engine and a fresh canvas, static builders for the
 * elements on it, and a loop to step frames. A derived SetUp has to call this one before it uses
 * canvasObj.
 */
#pragma once
// A 1080x1920 screen with one overlay canvas at scale 1, and helpers to add elements.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"

namespace engine {

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        Screen::SetSize(1080, 1920);
        canvasObj = MakeCanvas("Canvas", "Default", 0);
        canvas = canvasObj->GetComponent<Canvas>();
    }
    void TearDown() override {
        Engine::Reset();
        // The screen size is static, so it is put back for tests that don't use this fixture.
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    static GameObject* MakeCanvas(const char* name, const char* layer, int order) {
        GameObject* o = GameObject::Create(name);
        auto* c = o->AddComponent<Canvas>();
        c->sortingLayerName = layer;
        c->sortingOrder = order;
        o->AddComponent<RectTransform>();
        return o;
    }
    static RectTransform* Element(const char* name, Transform& parent, Vec2 anchor, Vec2 size) {
        GameObject* o = GameObject::CreateChild(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        // Both anchors on one point make sizeDelta the element's full size. A caller that moves
        // anchorMax afterwards gets a stretched element, whose sizeDelta is added to the span
        // between the anchors.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        return rt;
    }
    // An element with an image, so presses land on it.
    static RectTransform* Panel(const char* name, Transform& parent, Vec2 anchor, Vec2 size) {
        RectTransform* rt = Element(name, parent, anchor, size);
        rt->gameObject()->AddComponent<Image>();
        return rt;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::HeadlessFrame();
    }
    GameObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine
