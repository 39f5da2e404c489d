#pragma once
// How a frog body is drawn. The game never reads these; the renderer builds the body's
// mesh from them, so each skin's look is tuned in content alone.
#include <string>

#include "engine/core/Math.h"

namespace game {

struct CharactorSkinLook {
    engine::Color body{0.3f, 0.7f, 0.9f, 1.0f};
    engine::Color belly{0.9f, 0.95f, 0.8f, 1.0f};
    engine::Color accent{0.2f, 0.4f, 0.6f, 1.0f};   // colour of the pattern
    engine::Color feature{0.9f, 0.8f, 0.2f, 1.0f};  // colour of the head feature
    engine::Color eye{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color pupil{0.08f, 0.08f, 0.1f, 1.0f};
    engine::Color cheek{1.0f, 0.55f, 0.6f, 1.0f};
    std::string pattern = "none";       // none, spots, stripes, patches, band
    std::string featureShape = "none";  // a crest, horns, a hat ... on the head
    int eyes = 2;                       // 2 or 3
    float eyeSize = 1.0f;               // relative
    float width = 1.0f;                 // relative body width
    float height = 1.0f;                // relative body height

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("body", &CharactorSkinLook::body);
        f.Field("belly", &CharactorSkinLook::belly);
        f.Field("accent", &CharactorSkinLook::accent);
        f.Field("feature", &CharactorSkinLook::feature);
        f.Field("eye", &CharactorSkinLook::eye);
        f.Field("pupil", &CharactorSkinLook::pupil);
        f.Field("cheek", &CharactorSkinLook::cheek);
        f.Field("pattern", &CharactorSkinLook::pattern);
        f.Field("featureShape", &CharactorSkinLook::featureShape);
        f.Field("eyes", &CharactorSkinLook::eyes, {0, 8});
        f.Field("eyeSize", &CharactorSkinLook::eyeSize, {0, 10});
        f.Field("width", &CharactorSkinLook::width, {0, 100});
        f.Field("height", &CharactorSkinLook::height, {0, 100});
    }
};

}  // namespace game
