#pragma once
// Keeps the bound draw and read framebuffers and the viewport while an offscreen pass
// (an icon, a preview) draws elsewhere, and puts them back when it goes out of scope.
#include "frontend/render/Gl.h"

namespace frontend {

class FramebufferKeeper {
  public:
    FramebufferKeeper() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
    }
    ~FramebufferKeeper() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    }
    FramebufferKeeper(const FramebufferKeeper&) = delete;
    FramebufferKeeper& operator=(const FramebufferKeeper&) = delete;

  private:
    GLint draw_ = 0;
    GLint read_ = 0;
    GLint viewport_[4] = {0, 0, 0, 0};
};

}  // namespace frontend
