/*
 * Plays a match on autopilot without a window up to a chosen moment and renders that one frame to
 * pixels and, if asked, a PNG. The context and renderer come first, so a machine that cannot draw
 * fails before any match is played. The screen size is shared state: it is set before the match
 * starts and put back to the default on each way out after that.
 */
#include "frontend/session/MatchShot.h"

#include <cstdio>

#include "engine/core/Screen.h"
#include "frontend/binding/SceneBinding.h"
#include "frontend/models/ArtCatalog.h"
#include "frontend/platform/OffscreenContext.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/PngWriter.h"
#include "game/match/MatchRun.h"

namespace frontend {

ShotResult RenderMatchShot(const ShotOptions& options) {
    ShotResult result;
    // Rejects bad sizes before any GL work or allocation.
    if (options.width <= 0 || options.height <= 0 || options.width > 8192 ||
        options.height > 8192) {
        result.error = "the size must be between 1x1 and 8192x8192";
        return result;
    }
    // One context for the process: the driver stays loaded, as it does in the game, rather
    // than being loaded and unloaded for every picture.
    static OffscreenContext* context = OffscreenContext::Create().release();
    // The static is filled once, so a failed creation is remembered and later calls fail too. The
    // context must be made current on each call.
    if (context == nullptr || !context->MakeCurrent()) {
        result.error = "no offscreen OpenGL ES 3.0 context";
        return result;
    }
    ArtCatalog art;
    FrameRenderer renderer(art);
    if (!renderer.Init()) {
        result.error = "the renderer's shaders do not build";
        return result;
    }
    // The game lays out its canvases and sticks for the picture's size.
    engine::Screen::SetSize(options.width, options.height);
    game::MatchRun session;
    game::MatchRunOptions mo;
    mo.seed = options.seed;
    mo.autopilot = true;
    if (!session.Start(mo)) {
        result.error = "the game scene cannot be loaded";
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        return result;
    }
    while (session.Seconds() < options.atSeconds && !session.Over()) session.StepHeadless();
    result.matchSeconds = session.Seconds();
    // The small tolerance keeps a match that ends right at the requested time from counting as
    // early. Asked for 10 s, an end at 9.5 s is early, while one at 10 s is not.
    if (session.Over() && session.Seconds() + 1e-6 < options.atSeconds) {
        const game::MatchResult seen = session.Result();
        const game::MatchParticipant* player = seen.Player();
        char text[160];
        // Without a player entry the clock message is used instead; snprintf cuts a long killer
        // name to fit.
        if (seen.end == game::MatchEnd::PlayerDied && player != nullptr) {
            std::snprintf(text, sizeof text, "the player's frog was killed at %.1f s of match%s%s",
                          player->lastDeathSeconds, player->lastKiller.empty() ? "" : " by ",
                          player->lastKiller.c_str());
        } else {
            std::snprintf(text, sizeof text, "the match ended at the clock");
        }
        result.endedEarly = text;
    }

    SceneBinding binding;
    FrameDescription frame;
    binding.Describe(frame, options.width, options.height);
    // See-through frogs, with a tint alpha below 0.999, are left out of the count.
    for (const DrawItem& item : frame.items)
        if (item.kind == ModelKind::Frog && item.tint.a >= 0.999f) ++result.frogs;
    result.canvases = static_cast<int>(frame.canvases.size());
    result.rgba = renderer.Capture(frame, options.width, options.height);
    // The match can end only now, after the frame was described and captured from its live scene.
    session.End();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    if (result.rgba.empty()) {
        result.error = "the frame could not be rendered";
        return result;
    }
    // An empty path skips the file and still succeeds; when writing fails, the pixels stay in the
    // result.
    if (!options.pngPath.empty() &&
        !WritePng(options.pngPath, options.width, options.height, result.rgba)) {
        result.error = "cannot write " + options.pngPath;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace frontend
