#pragma once
// An offscreen framebuffer whose pixels can be read back for a PNG: multisampled colour
// and depth resolved into a plain one, or with no samples a texture of the window's
// pixel format (where the driver has it) drawn into directly.
#include <cstdint>
#include <vector>

namespace frontend {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // False (with a log line) when the driver refuses the framebuffer.
    bool Create(int width, int height, int samples);
    void Bind() const;
    // Resolves the samples and returns RGBA rows top row first.
    std::vector<uint8_t> ReadPixels() const;
    // Resolves the samples and stretches the picture over `fbo` (0: the window) of the
    // given size, smoothly.
    void BlitTo(unsigned fbo, int width, int height) const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // True when the colour has the window's pixel format rather than RGBA.
    bool WindowFormat() const { return windowFormat_; }

  private:
    void Release();
    // Resolves the samples where there are any; the framebuffer holding the picture.
    unsigned Resolve() const;
    int width_ = 0;
    int height_ = 0;
    unsigned msaaFbo_ = 0;
    unsigned msaaColor_ = 0;
    unsigned msaaDepth_ = 0;
    unsigned resolveFbo_ = 0;
    unsigned resolveColor_ = 0;
    unsigned colorTexture_ = 0;  // single-sampled only
    bool windowFormat_ = false;
};

}  // namespace frontend
