// Every popup of the shipped content on the screen shapes the game meets: a panel of a
// fixed size stays inside the screen's width and leaves some of the game above and below
// it, down to the squat tablet, where the canvas is shortest in its own units.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Content.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupPop.h"
#include "game/ui/UiLookup.h"
#include "tests/ui/CollectionFixture.h"

namespace game::testing {
namespace {

class PopupLayout : public CollectionFixture {
  protected:
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        CollectionFixture::TearDown();
    }
};

TEST_F(PopupLayout, FixedPanelsFitTheScreenWithRoomAboveAndBelow) {
    const struct { int w, h; } screens[] = {{540, 960}, {1080, 1920}, {1080, 2400}, {1536, 2048}};
    constexpr float kMostOfTheHeight = 0.9f;
    int checked = 0;
    for (Popup* templ : Content::GetPrefabList<Popup>()) {
        const auto* pop = templ->gameObject()->GetComponent<PopupPop>();
        if (pop == nullptr || pop->panel.empty()) continue;
        engine::GameObject* popup =
            engine::GameObject::Instantiate(*templ->gameObject(), &popups->transform());
        engine::GameObject* panel = UiLookup::Find(*popup, pop->panel);
        ASSERT_NE(panel, nullptr) << templ->gameObject()->name();
        const auto* rect = panel->GetComponent<engine::RectTransform>();
        // A panel stretched with the screen fills it by design.
        if (rect->anchorMin == rect->anchorMax) {
            ++checked;
            for (const auto& screen : screens) {
                engine::Screen::SetSize(screen.w, screen.h);
                const engine::Rect at = rect->ScreenRect();
                const std::string where = templ->gameObject()->name() + " at " +
                                          std::to_string(screen.w) + "x" + std::to_string(screen.h);
                EXPECT_LE(at.height, kMostOfTheHeight * static_cast<float>(screen.h)) << where;
                EXPECT_LE(at.width, static_cast<float>(screen.w)) << where;
            }
        }
        engine::GameObject::Destroy(popup);
    }
    EXPECT_GT(checked, 0) << "no popup of a fixed size found";
}

}  // namespace
}  // namespace game::testing
