#pragma once
// Places a screen marker over a world object, or on the screen's border pointing at the
// object when it is off screen or behind the camera. Called every frame by the name label
// of each frog and by the marker of special food.
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class PellikUtil {
  public:
    // Moves targetRect (a marker on parentCanvas, which works in screen pixels) and says
    // whether the object is on screen.
    static void SetCanvasPos(const engine::Transform& transform, const engine::Vec3& offset,
                             const engine::Camera& gameCamera, const engine::Canvas& parentCanvas,
                             engine::RectTransform& targetRect, bool& parentOnScreen);

    // Puts `tip` (below `marker`) on the rim of its parent's rectangle, on the side that
    // faces away from the screen's centre: for a marker on the border, the object's side.
    static void PointTip(const engine::RectTransform& marker, engine::RectTransform& tip);

    struct Placement {
        engine::Vec3 position{0.0f};  // screen pixels; z is the depth when on screen, else 0
        bool onScreen = false;
    };
    // The placement rule alone: screenPoint is the camera's screen point of the object,
    // markerSize the marker's size in canvas units.
    static Placement Place(engine::Vec3 screenPoint, engine::Vec2 markerSize, float scaleFactor,
                           engine::Vec2 screenSize, engine::Vec2 referenceResolution);
};

}  // namespace game
