/*
 * Owns the GL objects of an offscreen picture in one of two setups: multisampled renderbuffers
 * with a second framebuffer to resolve into, or a single-sampled texture drawn into directly.
 * Create must succeed before the rest is used; Bind then directs drawing here. BlitTo and
 * ReadPixels both go through Resolve, which hides the difference between the setups by returning
 * the framebuffer that holds the finished picture.
 */
#include "frontend/render/RenderTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "frontend/render/Gl.h"
#include "frontend/render/WindowFormat.h"

namespace frontend {

RenderTarget::~RenderTarget() {
    Release();
}

// Can be called repeatedly: the names are set back to 0, and zero names are skipped. The GL
// context must be current.
void RenderTarget::Release() {
    if (msaaFbo_ != 0) glDeleteFramebuffers(1, &msaaFbo_);
    if (resolveFbo_ != 0) glDeleteFramebuffers(1, &resolveFbo_);
    if (msaaColor_ != 0) glDeleteRenderbuffers(1, &msaaColor_);
    if (msaaDepth_ != 0) glDeleteRenderbuffers(1, &msaaDepth_);
    if (resolveColor_ != 0) glDeleteRenderbuffers(1, &resolveColor_);
    if (colorTexture_ != 0) glDeleteTextures(1, &colorTexture_);
    msaaFbo_ = resolveFbo_ = msaaColor_ = msaaDepth_ = resolveColor_ = colorTexture_ = 0;
    windowFormat_ = false;
}

bool RenderTarget::Create(int width, int height, int samples) {
    // Makes Create usable again on a live target, and clears what a failed attempt left behind.
    Release();
    width_ = width;
    height_ = height;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A driver maximum below the request lowers it. A result of 0 selects the single-sampled path
    // below.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));

    // Depth with a stencil, as the window's: offscreen frames then cost what the window's do.
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    // Uses the same sample count as the colour attachment, since GL calls a framebuffer with mixed
    // counts incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    if (samples == 0) {
        // Single-sampled, the frame draws straight into a texture of the window's format
        // (where the driver has it), which needs no resolve.
        glGenTextures(1, &colorTexture_);
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        windowFormat_ = AllocateWindowFormat(width, height);
        if (!windowFormat_) glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_,
                               0);
    } else {
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaaColor_);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              msaaDepth_);
    // Tests the framebuffer bound at this moment, so it has to run before the resolve framebuffer
    // is bound.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (samples > 0) {
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolveColor_);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The window's format was allocated but cannot be drawn into. After reporting that, the whole
    // setup starts over; the retry relies on AllocateWindowFormat then declining, so that RGBA8 is
    // used.
    if (!complete && windowFormat_) {
        WindowFormatIncomplete();
        return Create(width, height, samples);
    }
    if (!complete) {
        engine::Log::Error("RenderTarget: framebuffer of " + std::to_string(width) + "x" +
                           std::to_string(height) + " is incomplete");
        Release();
        return false;
    }
    return true;
}

void RenderTarget::Bind() const {
    // Sets the read and the draw binding, and the viewport to the full target, so callers need not
    // set either.
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glViewport(0, 0, width_, height_);
}

unsigned RenderTarget::Resolve() const {
    // Without a resolve framebuffer the picture is already in the framebuffer that was drawn into.
    if (resolveFbo_ == 0) return msaaFbo_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Source and destination rectangles are equal, as GL ES requires when resolving samples. Depth
    // is not carried over.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    return resolveFbo_;
}

void RenderTarget::BlitTo(unsigned fbo, int width, int height) const {
    // Resolve runs first as the argument and changes both bindings, so they are set afterwards.
    // Resolving separately is what permits the stretch, which a multisampled source would not
    // allow.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Resolve());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Leaves `fbo` bound for reading and drawing; the viewport is untouched.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

std::vector<uint8_t> RenderTarget::ReadPixels() const {
    glBindFramebuffer(GL_FRAMEBUFFER, Resolve());
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL's rows start at the bottom; images start at the top.
    for (int y = 0; y < height_ / 2; ++y) {
        // Swaps row y with its mirror row. With 5 rows, 0 trades with 4 and 1 with 3, while the
        // middle one stays; going past half would undo the flip.
        std::swap_ranges(pixels.begin() + static_cast<long>(row * y),
                         pixels.begin() + static_cast<long>(row * (y + 1)),
                         pixels.begin() + static_cast<long>(row * (height_ - 1 - y)));
    }
    return pixels;
}

}  // namespace frontend
