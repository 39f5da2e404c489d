/*
 * Builds the matrix that scales a point first, then rotates it, then moves it.
 */
#include "frontend/scene/FrameDescription.h"

#include <glm/gtc/matrix_transform.hpp>

namespace frontend {

engine::Mat4 Transform::Matrix() const {
    return glm::translate(engine::Mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(engine::Mat4(1.0f), scale);
}

}  // namespace frontend
