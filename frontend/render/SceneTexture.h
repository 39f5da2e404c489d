#pragma once
// The 3D scene drawn at a fraction of the screen's size into a texture, then stretched
// over the screen as one textured quad with smooth filtering and no blending: one
// texture read per screen pixel, where framebuffer blits took two copies (a resolve
// into a plain framebuffer, then the scaled one).
#include "frontend/render/ShaderProgram.h"

namespace frontend {

class SceneTexture {
  public:
    SceneTexture() = default;
    ~SceneTexture();
    SceneTexture(const SceneTexture&) = delete;
    SceneTexture& operator=(const SceneTexture&) = delete;

    // Needs a current GL context; false (with a log line) when the driver refuses.
    // `samples` above 0 draws multisampled and resolves into the texture.
    bool Create(int width, int height, int samples);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }
    // True when the texture has the window's pixel format (blue, green, red, alpha), which
    // the software renderer fills several times faster than RGBA.
    bool WindowFormat() const { return windowFormat_; }
    // Binds the framebuffer the scene draws into, with a viewport of the texture's size.
    void Bind() const;
    // Resolves (when multisampled) and draws the texture over the whole of `fbo` (0:
    // the window), whose size is given; leaves `fbo` bound.
    void DrawTo(unsigned fbo, int width, int height);

  private:
    void Release();
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool windowFormat_ = false;
    unsigned fbo_ = 0;  // the texture's
    unsigned texture_ = 0;
    unsigned depth_ = 0;
    unsigned msaaFbo_ = 0;  // only when multisampled
    unsigned msaaColor_ = 0;
    unsigned vao_ = 0;
    ShaderProgram program_;
};

}  // namespace frontend
