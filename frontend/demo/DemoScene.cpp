/*
 * Builds three hand-made frames as plain values: an animated pond scene with its HUD, a line-up of
 * looks, and a grid of poses. Nothing is remembered between calls, so motion comes from the time
 * passed in and equal arguments give an equal frame. Small helpers fill in an item, the builders
 * adjust it and append a copy to the frame's list. Weapons and crowns that are worn name their
 * frog by its index in that list, so the frog's index is taken as it is appended. The pond scene
 * also projects its frogs through the frame's own camera to place their name tags.
 */
#include "frontend/demo/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "frontend/ui/UiRenderer.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// A full turn in radians.
constexpr float kTau = 6.2831853f;

// Walks once around the centre at equal angles and pushes each point in or out by two sine waves,
// giving a closed outline without a repeated first point. Corners run from +x towards +y, the same
// winding as the hand-written rectangles below. A wobble of 0 gives a regular polygon.
std::vector<Vec2> Blob(Vec2 centre, float radius, int points, float wobble, float phase) {
    std::vector<Vec2> out;
    for (int i = 0; i < points; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(points);
        // The waves fit three and five times into the turn, so the outline meets itself without a
        // step. Together they move the radius by at most 1.5 times wobble: radius 6 with wobble
        // 0.05 stays between 5.55 and 6.45.
        const float r = radius * (1.0f + wobble * std::sin(a * 3.0f + phase) +
                                  wobble * 0.5f * std::cos(a * 5.0f));
        out.push_back(centre + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return out;
}

// Common start for the 3D items: a yaw in degrees and one scale for the three axes. Fields not set
// here keep the DrawItem defaults until the caller changes them.
DrawItem Item(ModelKind kind, const std::string& look, Vec3 at, float yawDeg = 0.0f,
              float scale = 1.0f) {
    DrawItem d;
    d.kind = kind;
    d.look = look;
    d.transform.position = at;
    d.transform.rotation = engine::QuatFromYawDegrees(yawDeg);
    d.transform.scale = Vec3(scale);
    return d;
}

// One row of the pond scene's cast. The place, yaw and size go to the frog's item, and place and
// size are used again to find where its name tag belongs.
struct DemoFrog {
    const char* look;
    const char* weapon;
    const char* name;
    Vec3 at;
    float yaw;
    float size;
    PoseName pose;
    int points;
};

// Position is where the pivot lands, so the default pivot centres the box on it and (0, 0.5) makes
// it the middle of the left edge. A corner radius of half the side turns a square into a disc,
// which is how the dial, badges and sticks are made.
UiItem Rect(Vec2 at, Vec2 size, Color color, float radius, Vec2 pivot = Vec2(0.5f)) {
    UiItem u;
    u.kind = UiKind::Rect;
    u.position = at;
    u.size = size;
    u.color = color;
    u.cornerRadius = radius;
    u.pivot = pivot;
    return u;
}

// Align places the text within its box, while pivot places the box on the position, so edge-bound
// labels pass both. The dark outline is a default that the banner and name tags override after the
// call.
UiItem Text(Vec2 at, Vec2 size, const std::string& text, float fontSize, Color color,
            TextAlign align = TextAlign::Center, Vec2 pivot = Vec2(0.5f)) {
    UiItem u;
    u.kind = UiKind::Text;
    u.position = at;
    u.size = size;
    u.text = text;
    u.fontSize = fontSize;
    u.color = color;
    u.align = align;
    u.pivot = pivot;
    u.outlineColor = Color(0.12f, 0.16f, 0.28f, 0.9f);
    u.outlineWidth = 0.35f;
    return u;
}

}  // namespace

// Width and height matter to the HUD layout and to the projection of the tags; the 3D items do not
// depend on them.
FrameDescription BuildDemoFrame(float time, int width, int height) {
    FrameDescription f;
    // The position is set before LookAt, which is given just the target. From here the view falls
    // at about 51 degrees: 17 down over 13.9 forward.
    f.camera.position = Vec3(0.0f, 17.0f, -13.0f);
    f.camera.fovYDegrees = 40.0f;
    f.camera.LookAt(Vec3(0.0f, 0.0f, 0.9f));

    f.items.push_back(Item(ModelKind::Water, "", Vec3(0.0f)));
    DrawItem ground = Item(ModelKind::Ground, "", Vec3(0.0f));
    // The outline's second coordinate is the world's z, as with the obstacles and food below.
    ground.outline = Blob(Vec2(0.0f, 0.6f), 6.0f, 28, 0.05f, 0.4f);
    ground.height = 1.2f;
    f.items.push_back(ground);
    const struct {
        const char* look;
        Vec2 at;
        float r;
        float h;
    } obstacles[] = {{"Rock", {-3.9f, 3.4f}, 0.8f, 0.9f},
                     {"Rock", {4.3f, -0.6f}, 0.6f, 0.7f},
                     {"Bush", {3.6f, 4.0f}, 0.9f, 1.1f},
                     {"Bush", {-4.5f, -1.4f}, 0.7f, 0.9f},
                     {"Stump", {0.6f, 5.8f}, 0.5f, 0.5f}};
    for (const auto& o : obstacles) {
        DrawItem d = Item(ModelKind::Obstacle, o.look, Vec3(0.0f));
        // The item stays at the origin because the outline already carries the place. Rocks get 7
        // corners and look angular, the others 10, and using x as the phase gives two obstacles of
        // one look different shapes. The std::string makes this a comparison of text, not of
        // pointers.
        d.outline = Blob(o.at, o.r, o.look == std::string("Rock") ? 7 : 10, 0.12f, o.at.x);
        d.height = o.h;
        f.items.push_back(d);
    }
    const struct {
        const char* look;
        Vec2 at;
        float r;
        float h;
    } shore[] = {{"LilyPad", {-2.0f, -6.9f}, 0.55f, 0.2f}, {"LilyPad", {-1.1f, -7.5f}, 0.35f, 0.0f},
                 {"LilyPad", {1.6f, -7.3f}, 0.5f, 0.0f},   {"LilyPad", {3.1f, -6.6f}, 0.42f, 0.2f},
                 {"Reeds", {-3.3f, -6.2f}, 0.7f, 1.3f},    {"Reeds", {4.4f, -5.6f}, 0.6f, 1.2f}};
    for (const auto& o : shore) {
        DrawItem d = Item(ModelKind::Obstacle, o.look, Vec3(0.0f));
        // Plain octagons. Their centres lie more than 7.5 from the ground's centre, beyond its
        // greatest radius of 6.45, so they stand in the water; check that distance when moving
        // one.
        d.outline = Blob(o.at, o.r, 8, 0.0f, 0.0f);
        d.height = o.h;
        d.castShadow = false;
        f.items.push_back(d);
    }
    DrawItem log = Item(ModelKind::Obstacle, "Log", Vec3(0.0f));
    log.outline = {{0.8f, -4.4f}, {3.2f, -4.4f}, {3.2f, -3.8f}, {0.8f, -3.8f}};
    log.height = 0.6f;
    f.items.push_back(log);

    // Row order matters: the crown table and the seeds use the row number, and the rising "+10"
    // belongs to row 0.
    const DemoFrog frogs[] = {
        {"Frog_Blue", "Iron_Sword", "You", {0.2f, 0.0f, -1.4f}, 15.0f, 1.3f, PoseName::Walk, 240},
        {"Frog_Red_Horn",
         "Hell_Axe",
         "Mira",
         {-2.6f, 0.0f, 0.9f},
         140.0f,
         1.2f,
         PoseName::Run,
         310},
        {"Frog_Candy",
         "GayBongChay",
         "Pip",
         {2.6f, 0.0f, 1.4f},
         -150.0f,
         1.0f,
         PoseName::Happy,
         180},
        {"Frog_Elder",
         "GayTonNgoKhong",
         "Olek",
         {-1.0f, 0.0f, 3.6f},
         195.0f,
         1.1f,
         PoseName::Idle,
         120},
        {"Frog_Poppy", "CaiChao", "Suri", {2.7f, 0.0f, -2.4f}, -130.0f, 0.95f, PoseName::Sad, 60},
        {"Frog_Three_Eyes",
         "DinhBaPoseidon",
         "Kit",
         {-2.8f, 0.0f, -2.6f},
         150.0f,
         1.05f,
         PoseName::Idle,
         90},
        {"Frog_Squidy",
         "Blood_Sword",
         "Nox",
         {1.4f, 0.0f, 4.3f},
         180.0f,
         0.9f,
         PoseName::Appear,
         0},
    };
    const char* crowns[] = {"CrownVang", "CrownBac", "CrownDong"};
    // Entry r is the row of the frog that wears crowns[r]: the first crown goes to row 1 with 310
    // points, the second to row 0 with 240, the third to row 2 with 180. The table is written by
    // hand, so update it when rows or points change.
    const int crownOf[] = {1, 0, 2};  // demo ranks: by points
    int index = 0;
    std::vector<int> frogItems;
    for (const DemoFrog& fr : frogs) {
        DrawItem frog = Item(ModelKind::Frog, fr.look, fr.at, fr.yaw, fr.size);
        frog.pose = fr.pose;
        // Appear is replayed in a loop at half speed: every 2 seconds its time runs from 0.25 to
        // 1.25. At time 1.3 it is 0.65 + 0.25 = 0.9. Other poses take the running time as it is.
        frog.poseTime = fr.pose == PoseName::Appear ? std::fmod(time, 2.0f) * 0.5f + 0.25f : time;
        // A different seed per row, yet the same one in each frame, so whatever is derived from it
        // does not flicker.
        frog.seed = static_cast<uint32_t>(index * 7919);
        // The size before the push is the index the frog is about to get. Ghosts appended after it
        // do not shift it, so the weapon and crown can still use it as their parent.
        const int frogIndex = static_cast<int>(f.items.size());
        frogItems.push_back(frogIndex);
        f.items.push_back(frog);
        if (fr.pose == PoseName::Run) {
            // Sprint afterimages: fading, tinted copies left behind along the path.
            for (int k = 1; k <= 2; ++k) {
                DrawItem ghost = frog;
                // Copies trail 0.55 and 1.1 units behind the frog, against its facing, and their
                // pose lags by 0.08 and 0.16 seconds.
                ghost.transform.position -=
                    engine::Forward(frog.transform.rotation) * (0.55f * static_cast<float>(k));
                ghost.poseTime = time - 0.08f * static_cast<float>(k);
                // Alpha falls from 0.26 for the nearer copy to 0.10 for the farther. A third copy
                // would come out below zero.
                ghost.tint = Color(1.0f, 0.55f, 0.5f, 0.42f - 0.16f * static_cast<float>(k));
                ghost.castShadow = false;
                f.items.push_back(ghost);
            }
        }
        {
            DrawItem weapon = Item(ModelKind::Weapon, fr.weapon, Vec3(0.0f));
            // Parent and attach point decide where the weapon goes, hence the zero position given
            // above.
            weapon.parent = frogIndex;
            weapon.attach = AttachPoint::Hand;
            f.items.push_back(weapon);
        }
        for (int r = 0; r < 3; ++r) {
            if (crownOf[r] != index) continue;
            DrawItem crown = Item(ModelKind::Crown, crowns[r], Vec3(0.0f));
            crown.parent = frogIndex;
            crown.attach = AttachPoint::Crown;
            f.items.push_back(crown);
        }
        ++index;
    }

    const struct {
        const char* look;
        Vec2 at;
    } foods[] = {{"ConBo", {-1.6f, -3.4f}},        {"ConOng", {1.6f, -0.2f}},
                 {"ConChuonChuon", {-4.2f, 1.0f}}, {"ConBuom", {0.2f, 2.0f}},
                 {"Cherry", {-1.9f, -1.0f}},       {"Tao", {4.2f, 1.8f}},
                 {"Chuoi", {3.6f, -2.9f}},         {"DuaHau", {-3.4f, -4.0f}},
                 {"Humberger", {4.0f, -1.6f}},     {"DuiGa", {-0.4f, -4.6f}},
                 {"KeoMut", {2.8f, 3.2f}},         {"Bomb_No_Tron", {-1.4f, 1.6f}},
                 {"Bomb_Ngao", {-2.4f, 5.4f}},     {"Bullet_Star_3", {-3.6f, 2.0f}}};
    for (size_t i = 0; i < std::size(foods); ++i) {
        // Height swings between -0.01 and 0.11 around the base of 0.05. The index shifts the
        // phase, and the starting yaw below, so the pieces do not move in step.
        const float bob = 0.06f * std::sin(time * 2.5f + static_cast<float>(i));
        f.items.push_back(Item(ModelKind::Food, foods[i].look,
                               Vec3(foods[i].at.x, 0.05f + bob, foods[i].at.y),
                               time * 40.0f + static_cast<float>(i) * 37.0f, 1.25f));
    }

    // A weapon lying on its glow, waiting to be picked up.
    DrawItem glow = Item(ModelKind::Effect, "", Vec3(0.2f, 0.0f, -3.1f));
    glow.effect = EffectKind::Glow;
    // Runs on without wrapping, unlike the one-shot effects below, which loop within a part of
    // their progress.
    glow.progress = time;
    glow.tint = Color(1.0f, 0.85f, 0.3f, 0.7f);
    f.items.push_back(glow);
    DrawItem dropped = Item(ModelKind::Weapon, "KiemXanhStarWar",
                            Vec3(-0.2f, 0.5f + 0.1f * std::sin(time * 2.0f), -3.2f));
    // Replaces the yaw that Item set: one turn in 4 seconds, with a fixed tilt of -60 degrees.
    dropped.transform.rotation = engine::QuatFromEulerDegrees(Vec3(0.0f, time * 90.0f, -60.0f));
    f.items.push_back(dropped);

    // Place and yaw repeat those of row 0, so the swing belongs to that frog. Move them together.
    DrawItem slash = Item(ModelKind::Effect, "", Vec3(0.2f, 0.0f, -1.4f), 15.0f, 1.5f);
    slash.effect = EffectKind::Slash;
    // Loops every 0.625 seconds through 0.3 to 0.9, leaving out the start and end of the effect.
    // At time 1.3 the phase is 0.08 and the progress 0.348.
    slash.progress = std::fmod(time * 1.6f, 1.0f) * 0.6f + 0.3f;
    slash.tint = Color(1.0f, 1.0f, 0.95f, 0.9f);
    f.items.push_back(slash);
    // Sits on the frog with the Appear pose; the ring runs twice during one 2 second loop of that
    // pose.
    DrawItem ring = Item(ModelKind::Effect, "", Vec3(1.4f, 0.0f, 4.3f), 0.0f, 1.4f);
    ring.effect = EffectKind::Ring;
    ring.progress = std::fmod(time, 1.0f) * 0.8f + 0.1f;
    ring.tint = Color(1.0f, 0.95f, 0.6f, 1.0f);
    f.items.push_back(ring);
    DrawItem burst = Item(ModelKind::Effect, "", Vec3(1.2f, 0.0f, 2.8f));
    burst.effect = EffectKind::Burst;
    burst.progress = std::fmod(time * 0.8f, 1.0f) * 0.5f + 0.2f;
    // A constant seed keeps the burst the same from frame to frame while its progress moves.
    burst.seed = 4242;
    burst.tint = Color(1.0f, 0.55f, 0.2f, 1.0f);
    f.items.push_back(burst);
    // Shares place and yaw with the running frog in row 1.
    DrawItem dust = Item(ModelKind::Effect, "", Vec3(-2.6f, 0.0f, 0.9f), 140.0f, 1.0f);
    dust.effect = EffectKind::Dust;
    dust.transform.position += Vec3(0.0f);
    dust.progress = std::fmod(time * 2.0f, 1.0f) * 0.7f + 0.2f;
    dust.tint = Color(0.95f, 0.92f, 0.85f, 0.9f);
    f.items.push_back(dust);
    // Hangs just above the head of the sad frog: 1.45 high, where its name tag is anchored at 1.55
    // * 0.95 = 1.47.
    DrawItem stun = Item(ModelKind::Effect, "", Vec3(2.7f, 1.45f, -2.4f));
    stun.effect = EffectKind::Stun;
    stun.progress = time;
    stun.tint = Color(1.0f, 0.9f, 0.25f, 1.0f);
    f.items.push_back(stun);

    // HUD on a 1080 x 1920 canvas.
    UiCanvas hud;
    hud.sortOrder = 10;
    // Pixels per canvas unit. The tags canvas below divides by this same factor, so both canvases
    // have to keep the same scaling settings.
    const float scale = UiRenderer::ScaleFactor(hud, width, height);
    // Canvas width in canvas units: 540 pixels at a scale of 0.5 give 1080. Items on the right are
    // placed from this value to stay at the edge when the aspect ratio changes; y is counted down
    // from the top.
    const float canvasW = static_cast<float>(width) / scale;
    const Color white(1.0f);
    const Color panel(0.1f, 0.16f, 0.3f, 0.55f);
    // Clock.
    hud.items.push_back(Rect(Vec2(canvasW * 0.5f, 90.0f), Vec2(300.0f, 110.0f), panel, 55.0f));
    UiItem dial = Rect(Vec2(canvasW * 0.5f - 95.0f, 90.0f), Vec2(70.0f),
                       Color(1.0f, 0.8f, 0.25f, 1.0f), 35.0f);
    dial.fill = FillMethod::Radial;
    dial.fillAmount = 0.72f;
    // Added before the dial so that it lies beneath; 78 against 70 leaves a rim of 4 units that
    // also shows where the radial fill is open.
    hud.items.push_back(Rect(dial.position, Vec2(78.0f), Color(1.0f, 1.0f, 1.0f, 0.9f), 39.0f));
    hud.items.push_back(dial);
    hud.items.push_back(
        Text(Vec2(canvasW * 0.5f + 35.0f, 90.0f), Vec2(200.0f, 100.0f), "00:54", 72.0f, white));
    // Scoreboard.
    const struct {
        const char* name;
        int points;
        Color color;
    } rows[] = {{"Mira", 310, Color(1.0f, 0.8f, 0.2f, 1.0f)},
                {"You", 240, Color(0.75f, 0.8f, 0.9f, 1.0f)},
                {"Pip", 180, Color(0.85f, 0.55f, 0.3f, 1.0f)}};
    for (int i = 0; i < 3; ++i) {
        // Rows are centred at 200, 270 and 340; with a height of 60 that leaves gaps of 10.
        const float y = 200.0f + 70.0f * static_cast<float>(i);
        const bool you = std::string(rows[i].name) == "You";
        hud.items.push_back(Rect(Vec2(30.0f, y), Vec2(340.0f, 60.0f),
                                 you ? Color(0.2f, 0.55f, 0.3f, 0.75f) : panel, 30.0f,
                                 Vec2(0.0f, 0.5f)));
        hud.items.push_back(Rect(Vec2(62.0f, y), Vec2(46.0f), rows[i].color, 23.0f));
        hud.items.push_back(Text(Vec2(62.0f, y), Vec2(46.0f), std::to_string(i + 1), 36.0f, white));
        hud.items.push_back(Text(Vec2(100.0f, y), Vec2(160.0f, 56.0f), rows[i].name, 38.0f, white,
                                 TextAlign::Left, Vec2(0.0f, 0.5f)));
        // The right pivot with right alignment ends the numbers at x = 350 whatever their digits,
        // 20 units inside the panel, which ends at 370.
        hud.items.push_back(Text(Vec2(350.0f, y), Vec2(110.0f, 56.0f),
                                 std::to_string(rows[i].points), 38.0f, white, TextAlign::Right,
                                 Vec2(1.0f, 0.5f)));
    }
    // Points and kills of the player.
    hud.items.push_back(
        Rect(Vec2(canvasW - 30.0f, 200.0f), Vec2(280.0f, 130.0f), panel, 30.0f, Vec2(1.0f, 0.0f)));
    // The panel hangs from its top right corner and covers y 200 to 330; the two lines centred at
    // 230 and 290 fit inside it.
    hud.items.push_back(Text(Vec2(canvasW - 50.0f, 230.0f), Vec2(240.0f, 50.0f), "240 pts", 44.0f,
                             white, TextAlign::Right, Vec2(1.0f, 0.5f)));
    hud.items.push_back(Text(Vec2(canvasW - 50.0f, 290.0f), Vec2(240.0f, 50.0f), "2 kills", 40.0f,
                             Color(1.0f, 0.75f, 0.7f, 1.0f), TextAlign::Right, Vec2(1.0f, 0.5f)));
    // Banner.
    const float pulse = 1.0f + 0.04f * std::sin(time * 6.0f);
    // The font size beats between 144 and 156 about once a second. The box stays 900 by 220, so
    // the text grows around its centre.
    UiItem fight = Text(Vec2(canvasW * 0.5f, 520.0f), Vec2(900.0f, 220.0f), "FIGHT", 150.0f * pulse,
                        Color(1.0f, 0.95f, 0.55f, 1.0f));
    fight.outlineColor = Color(0.55f, 0.2f, 0.1f, 1.0f);
    fight.outlineWidth = 0.6f;
    hud.items.push_back(fight);
    UiItem combo = Text(Vec2(canvasW * 0.5f, 650.0f), Vec2(700.0f, 90.0f), "Double Kill", 64.0f,
                        Color(1.0f, 0.55f, 0.45f, 1.0f));
    combo.outlineColor = Color(0.3f, 0.05f, 0.1f, 1.0f);
    combo.outlineWidth = 0.5f;
    hud.items.push_back(combo);
    // Stamina bar.
    hud.items.push_back(Rect(Vec2(canvasW * 0.5f, 1580.0f), Vec2(520.0f, 44.0f),
                             Color(0.1f, 0.12f, 0.2f, 0.6f), 22.0f));
    // Smaller than its backing by 8 units at each end and 7 above and below, which leaves a
    // visible frame.
    UiItem stamina = Rect(Vec2(canvasW * 0.5f, 1580.0f), Vec2(504.0f, 30.0f),
                          Color(0.45f, 0.9f, 0.4f, 1.0f), 15.0f);
    stamina.fill = FillMethod::Horizontal;
    // Swings between 0.2 and 0.8, so the bar is never shown quite empty or full.
    stamina.fillAmount = 0.5f + 0.3f * std::sin(time);
    hud.items.push_back(stamina);
    // Sticks.
    hud.items.push_back(
        Rect(Vec2(230.0f, 1730.0f), Vec2(250.0f), Color(1.0f, 1.0f, 1.0f, 0.22f), 125.0f));
    // The knob is 30 right of and 30 above the centre of its base, as if the stick were held. Its
    // offset of about 42 plus its radius of 55 stays within the base's 125.
    hud.items.push_back(
        Rect(Vec2(260.0f, 1700.0f), Vec2(110.0f), Color(1.0f, 1.0f, 1.0f, 0.6f), 55.0f));
    hud.items.push_back(
        Rect(Vec2(canvasW - 200.0f, 1730.0f), Vec2(170.0f), Color(1.0f, 1.0f, 1.0f, 0.3f), 85.0f));
    hud.items.push_back(Text(Vec2(canvasW - 200.0f, 1730.0f), Vec2(170.0f), "JUMP", 44.0f, white));

    // Name tags and floating points, projected from the frogs.
    UiCanvas tags;
    // Below the HUD's 10, so the tags pass under the panels where they overlap.
    tags.sortOrder = 5;
    for (size_t i = 0; i < std::size(frogs); ++i) {
        const DemoFrog& fr = frogs[i];
        // The anchor grows with the frog: size 1.3 puts it 2.015 above the ground.
        const Vec3 head = fr.at + Vec3(0.0f, 1.55f * fr.size, 0.0f);
        const Vec3 screen =
            f.camera.WorldToScreen(head, static_cast<float>(width), static_cast<float>(height));
        // A point that is not in front of the camera has no usable screen position, so its tag is
        // left out.
        if (screen.z <= 0.0f) continue;
        // From pixels to canvas units, since the canvas is scaled up again when it is drawn.
        // Without the division the tags would drift off their frogs at scales other than 1.
        const Vec2 at = Vec2(screen) / scale;
        const bool you = std::string(fr.name) == "You";
        UiItem tag = Text(at, Vec2(260.0f, 50.0f), fr.name, 40.0f,
                          you ? Color(0.6f, 1.0f, 0.5f, 1.0f) : white);
        tag.outlineWidth = 0.45f;
        tags.items.push_back(tag);
    }
    // Goes from 0 to just under 1 and starts over every 1.2 seconds.
    const float rise = std::fmod(time, 1.2f) / 1.2f;
    const Vec3 popWorld = frogs[0].at + Vec3(-1.3f, 1.6f, 0.0f);
    const Vec3 popScreen =
        f.camera.WorldToScreen(popWorld, static_cast<float>(width), static_cast<float>(height));
    // Climbs 80 canvas units per loop; the subtraction moves it up because y points down.
    UiItem pop = Text(Vec2(popScreen) / scale - Vec2(0.0f, 80.0f * rise), Vec2(200.0f, 60.0f),
                      "+10", 56.0f, Color(1.0f, 0.9f, 0.3f, 1.0f));
    // The square keeps the text readable for longer: halfway up it is still at 0.75, then it fades
    // quickly to nothing before the jump back.
    pop.alpha = 1.0f - rise * rise;
    tags.items.push_back(pop);
    f.canvases.push_back(tags);
    f.canvases.push_back(hud);
    return f;
}

// Needs no image size because it has no canvases. Time drives the frogs' poses; the weapons, food
// and crowns stand still.
FrameDescription BuildGalleryFrame(float time) {
    FrameDescription f;
    f.camera.position = Vec3(0.0f, 6.0f, 12.0f);
    f.camera.fovYDegrees = 40.0f;
    f.camera.LookAt(Vec3(0.0f, 0.0f, 0.5f));
    DrawItem ground = Item(ModelKind::Ground, "", Vec3(0.0f));
    ground.outline = {{-9, -8}, {9, -8}, {9, 9}, {-9, 9}};
    ground.height = 1.0f;
    f.items.push_back(Item(ModelKind::Water, "", Vec3(0.0f)));
    f.items.push_back(ground);
    const char* frogs[] = {"Frog_Blue",       "Frog_Blob",       "Frog_Leaf",    "Frog_Evil",
                           "Frog_Red_Horn",   "Frog_Edacious",   "Frog_Draculi", "Frog_Candy",
                           "Frog_Elder",      "Frog_Three_Eyes", "Frog_Poppy",   "Frog_Squidy",
                           "Frog_Spider_Man", "Frog_Imposter",   "Frog_Younghee"};
    // Five columns by three rows: the remainder picks x and the integer quotient z. Frog 7 lands
    // at x = 0, z = -1.4. The bound is the length of the list above, so change both together.
    for (int i = 0; i < 15; ++i) {
        const float x = -5.2f + 2.6f * static_cast<float>(i % 5);
        const float z = -4.0f + 2.6f * static_cast<float>(i / 5);
        DrawItem frog = Item(ModelKind::Frog, frogs[i], Vec3(x, 0.0f, z), 0.0f, 1.2f);
        frog.poseTime = time;
        f.items.push_back(frog);
    }
    const char* weapons[] = {"CayChoi",        "ThongToilet", "GayBongChay",     "CaiChao",
                             "CaiXeng",        "BuaThor",     "KiemXanhStarWar", "KiemDoStarWar",
                             "Assassin_Knife", "Metal_Knife", "Dead_Knife",      "Iron_Sword",
                             "Blood_Sword",    "Devil_Sword", "Novice_Axe",      "Heavy_Axe",
                             "Hell_Axe",       "Angle_Axe",   "GayTonNgoKhong",  "DinhBaPoseidon"};
    for (int i = 0; i < 20; ++i) {
        // Twenty weapons in one line from -6.3 to 6.24. More of them need a narrower step to stay
        // as well centred.
        const float x = -6.3f + 0.66f * static_cast<float>(i);
        DrawItem w = Item(ModelKind::Weapon, weapons[i], Vec3(x, 0.1f, 4.4f));
        w.transform.rotation = engine::QuatFromEulerDegrees(Vec3(0.0f, 180.0f, 0.0f));
        f.items.push_back(w);
    }
    const char* foods[] = {"ConBo",         "ConOng",         "ConChuonChuon", "ConBuom",
                           "KeoMut",        "Humberger",      "Cherry",        "Tao",
                           "Chuoi",         "DuaHau",         "DuiGa",         "Bomb_No_Tron",
                           "Bomb_Ngao",     "Special_Bullet", "Bullet_Star_1", "Bullet_Star_2",
                           "Bullet_Star_3", "Bullet_Star_4",  "Bullet_Star_5"};
    for (int i = 0; i < 19; ++i) {
        // Nineteen pieces from -6.3 to 6.3, in front of the weapons as seen from the camera at z =
        // 12.
        const float x = -6.3f + 0.7f * static_cast<float>(i);
        f.items.push_back(Item(ModelKind::Food, foods[i], Vec3(x, 0.0f, 6.6f), 160.0f, 1.3f));
    }
    const char* crowns[] = {"CrownVang", "CrownBac", "CrownDong"};
    // The crowns stand in a column left of the frogs, without a parent, so here their own position
    // and scale place them.
    for (int i = 0; i < 3; ++i) {
        f.items.push_back(Item(ModelKind::Crown, crowns[i],
                               Vec3(-7.5f, 0.0f, -3.5f + 1.2f * static_cast<float>(i)), 0.0f,
                               1.5f));
    }
    return f;
}

// Rows are frog looks and columns are poses. The frogs keep yaw 0 in both views; the camera
// changes sides instead, so the columns read in mirrored order from behind.
FrameDescription BuildPosesFrame(float time, bool fromBehind) {
    FrameDescription f;
    f.camera.position = Vec3(0.0f, 5.0f, fromBehind ? -9.0f : 9.0f);
    f.camera.fovYDegrees = 40.0f;
    f.camera.LookAt(Vec3(0.0f, 0.3f, 0.0f));
    f.items.push_back(Item(ModelKind::Water, "", Vec3(0.0f)));
    DrawItem ground = Item(ModelKind::Ground, "", Vec3(0.0f));
    ground.outline = {{-8, -4}, {8, -4}, {8, 4}, {-8, 4}};
    ground.height = 1.0f;
    f.items.push_back(ground);
    const PoseName poses[] = {PoseName::Idle, PoseName::Walk, PoseName::Run,   PoseName::Happy,
                              PoseName::Sad,  PoseName::Die,  PoseName::Appear};
    const char* looks[] = {"Frog_Blue", "Frog_Evil", "Frog_Younghee"};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 7; ++i) {
            const float x = -5.4f + 1.8f * static_cast<float>(i);
            const float z = -1.6f + 1.9f * static_cast<float>(row);
            DrawItem frog =
                Item(ModelKind::Frog, looks[row], Vec3(x, 0.0f, fromBehind ? z : -z), 0.0f, 1.0f);
            frog.pose = poses[i];
            // Appear is replayed every 0.8 seconds from its beginning, so a still at time 1.3
            // shows it at 0.5.
            frog.poseTime = poses[i] == PoseName::Appear ? std::fmod(time, 0.8f) : time;
            // Taken before the push, so it names this frog when the weapon is attached below.
            const int frogIndex = static_cast<int>(f.items.size());
            f.items.push_back(frog);
            DrawItem weapon = Item(ModelKind::Weapon,
                                   row == 0   ? "Iron_Sword"
                                   : row == 1 ? "Hell_Axe"
                                              : "CaiChao",
                                   Vec3(0.0f));
            weapon.parent = frogIndex;
            weapon.attach = AttachPoint::Hand;
            f.items.push_back(weapon);
        }
    }
    return f;
}

}  // namespace frontend
