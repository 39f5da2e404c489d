/*
 * Draws each preview into a multisampled target kept per texture name, then resolves it into the
 * UI's own texture. A preview is skipped while its texture still holds the same scene, and targets
 * that went unused in a call are dropped at its end.
 */
#include "frontend/render/PreviewRenderer.h"

#include <algorithm>
#include <set>

#include "frontend/render/FramebufferKeeper.h"
#include "frontend/render/Gl.h"
#include "frontend/render/SceneRenderer.h"
#include "frontend/ui/Texture.h"
#include "frontend/ui/UiRenderer.h"

namespace frontend {

PreviewRenderer::Target::~Target() {
    // Only the framebuffer is deleted; the attached texture came from the UI renderer. A GL
    // context must be current here.
    if (resolveFbo != 0) glDeleteFramebuffers(1, &resolveFbo);
}

void PreviewRenderer::Render(const std::vector<PreviewScene>& previews, SceneRenderer& scene,
                             UiRenderer& ui) {
    std::set<std::string> used;
    drawn_ = 0;
    if (!previews.empty()) {
        FramebufferKeeper keep;
        for (const PreviewScene& p : previews) {
            const int w = std::clamp(p.width, 1, kMaxSide);
            const int h = std::clamp(p.height, 1, kMaxSide);
            Target& target = targets_[p.texture];
            if (!target.samples || target.samples->Width() != w || target.samples->Height() != h) {
                target.holds = false;
                target.samples = std::make_unique<RenderTarget>();
                if (!target.samples->Create(w, h, 4)) {
                    target.samples.reset();
                    // Leaving before the name is marked as used lets the cleanup below drop this
                    // entry, so the next call tries afresh.
                    continue;
                }
            }
            const Texture* texture = ui.DrawnTexture(p.texture, w, h);
            if (texture == nullptr) continue;
            if (target.resolveFbo == 0) glGenFramebuffers(1, &target.resolveFbo);
            // Another texture id means the old picture is not in it, so the scene must be drawn
            // again.
            if (target.attached != texture->Id()) {
                glBindFramebuffer(GL_FRAMEBUFFER, target.resolveFbo);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                       texture->Id(), 0);
                target.attached = texture->Id();
                target.holds = false;
            }
            // Must come before the skip below, or an unchanged preview would lose its target.
            used.insert(p.texture);
            if (target.holds && target.shown == p) continue;
            FrameDescription frame;
            frame.camera = p.camera;
            frame.light = p.light;
            frame.items = p.items;
            frame.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
            frame.groundHeight = -1000.0f;  // no ground for blob shadows
            target.samples->Bind();
            scene.Render(frame, w, h);
            // Bound again in case the scene renderer left another framebuffer bound; the next line
            // then redirects just the draw side, leaving the samples as the source.
            target.samples->Bind();
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.resolveFbo);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            target.shown = p;
            target.holds = true;
            ++drawn_;
        }
    }
    // A preview that went away frees its target.
    std::erase_if(targets_, [&used](const auto& entry) { return !used.contains(entry.first); });
}

}  // namespace frontend
