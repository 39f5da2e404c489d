/*
 * Gives the scene an offscreen target of its own size, then stretches the picture over another
 * framebuffer. Create makes the GL objects, Bind directs drawing into them and DrawTo copies the
 * result out, in that order. With samples, the scene goes into multisampled renderbuffers that
 * DrawTo first resolves into the texture; without, it lands in the texture directly. A handle of 0
 * means not made, and a non-zero msaaFbo_ is what selects the multisampled path.
 */
#include "frontend/render/SceneTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "frontend/render/Gl.h"
#include "frontend/render/WindowFormat.h"

namespace frontend {
namespace {

// A quad over the screen as a strip, its corners made from the vertex number.
constexpr const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vUv = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uScene;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = texture(uScene, vUv);
}
)";

}  // namespace

SceneTexture::~SceneTexture() {
    Release();
}

// Setting the handles to 0 lets this run twice and lets Create start over from a half-built state.
// The GL context must be current while any handle is set. The shader program is kept for the next
// Create.
void SceneTexture::Release() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (msaaFbo_ != 0) glDeleteFramebuffers(1, &msaaFbo_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    if (msaaColor_ != 0) glDeleteRenderbuffers(1, &msaaColor_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    fbo_ = msaaFbo_ = texture_ = depth_ = msaaColor_ = vao_ = 0;
    windowFormat_ = false;
}

bool SceneTexture::Create(int width, int height, int samples) {
    Release();
    // Texture storage needs at least one pixel a side, so 0 x 0 becomes 1 x 1.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 where the driver allows 4 gives 4, and a negative request gives 0, the
    // single-sampled path.
    samples_ = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (!program_.Valid() && !program_.Build("scene upscale", kVertex, kFragment, {})) return false;

    // Single-sampled, the scene draws straight into the texture, so it takes the window's
    // format where the driver has it; multisampled, the resolve needs the samples' format.
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    windowFormat_ = samples_ == 0 && AllocateWindowFormat(width_, height_);
    if (!windowFormat_) glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width_, height_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_,
                                     height_);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // With samples the depth buffer goes on msaaFbo_ instead, as the attachments of a framebuffer
    // must agree in sample count.
    if (samples_ == 0)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (samples_ > 0) {
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGenVertexArrays(1, &vao_);
    // The window's format is a preference, so its failure leads to another try rather than an
    // error. That try begins with Release, which frees the objects made here.
    if (!complete && windowFormat_) {
        WindowFormatIncomplete();
        return Create(width, height, samples);
    }
    if (!complete) {
        engine::Log::Error("SceneTexture: framebuffer of " + std::to_string(width_) + "x" +
                           std::to_string(height_) + " is incomplete");
        Release();
        return false;
    }
    return true;
}

void SceneTexture::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ != 0 ? msaaFbo_ : fbo_);
    glViewport(0, 0, width_, height_);
}

void SceneTexture::DrawTo(unsigned fbo, int width, int height) {
    if (msaaFbo_ != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        // Resolves colour alone, between equal rectangles, because a multisampled blit cannot
        // scale. The stretching is left to the texture's linear filter.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    // The picture covers every pixel, so nothing needs clearing but the depth the scene
    // never leaves to the canvases.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    program_.Use();
    program_.Set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    // Vertices 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1), so number 2 lands at (-1,
    // 1), the top left. The shader has no inputs, hence the vertex array without buffers.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth test, blending, culling and scissor stay off for the caller. The mask is restored
    // because a later depth clear would otherwise do nothing.
    glDepthMask(GL_TRUE);
}

}  // namespace frontend
