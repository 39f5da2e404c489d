#include "frontend/render/PreviewRenderer.h"

#include <algorithm>
#include <set>

#include "frontend/render/FramebufferKeeper.h"
#include "frontend/render/SceneRenderer.h"
#include "frontend/ui/Texture.h"
#include "frontend/ui/UiRenderer.h"

namespace frontend {

void PreviewRenderer::Unpremultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const int a = rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>(std::min(255, rgba[i + c] * 255 / a));
    }
}

void PreviewRenderer::Render(const std::vector<PreviewScene>& previews, SceneRenderer& scene,
                             UiRenderer& ui) {
    std::set<std::string> used;
    if (!previews.empty()) {
        FramebufferKeeper keep;
        for (const PreviewScene& p : previews) {
            const int w = std::clamp(p.width, 1, kMaxSide);
            const int h = std::clamp(p.height, 1, kMaxSide);
            std::unique_ptr<RenderTarget>& target = targets_[p.texture];
            if (!target || target->Width() != w || target->Height() != h) {
                target = std::make_unique<RenderTarget>();
                if (!target->Create(w, h, 4)) {
                    target.reset();
                    continue;
                }
            }
            used.insert(p.texture);
            FrameDescription frame;
            frame.camera = p.camera;
            frame.light = p.light;
            frame.items = p.items;
            frame.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
            frame.groundHeight = -1000.0f;  // no ground for blob shadows
            target->Bind();
            scene.Render(frame, w, h);
            std::vector<uint8_t> rgba = target->ReadPixels();
            Unpremultiply(rgba);
            Texture texture;
            if (texture.Upload(w, h, 4, rgba)) ui.RegisterTexture(p.texture, std::move(texture));
        }
    }
    // A preview that went away frees its target.
    std::erase_if(targets_, [&used](const auto& entry) { return !used.contains(entry.first); });
}

}  // namespace frontend
