#pragma once
// An OpenGL ES 3.0 context without a window, for rendering frames to images on machines
// without a display (tests, `shot`). Tries Mesa's surfaceless platform first, then the
// default EGL display with a tiny pbuffer.
#include <memory>
#include <string>

namespace frontend {

class OffscreenContext {
  public:
    // Returns null (and logs one line) when no context can be had.
    static std::unique_ptr<OffscreenContext> Create();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool MakeCurrent();
    const std::string& Renderer() const { return renderer_; }

  private:
    OffscreenContext() = default;
    bool Init(void* display, bool surfaceless);

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string renderer_;
};

}  // namespace frontend
