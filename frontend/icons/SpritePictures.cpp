#include "frontend/icons/SpritePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "frontend/ui/Texture.h"

namespace frontend {
namespace {

using engine::Vec2;
using engine::Vec4;

constexpr float kPi = 3.14159265f;

// Signed distance to a shape in picture units (0..1, y down): negative inside.
using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 c, float r) {
    return [=](Vec2 p) { return glm::length(p - c) - r; };
}

Shape Ring(Vec2 c, float r, float width) {
    return [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - width * 0.5f; };
}

// A box of half size `half` with corners rounded by `radius`, turned by `angle`.
Shape Box(Vec2 c, Vec2 half, float radius, float angle = 0.0f) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    return [=](Vec2 p) {
        const Vec2 d = p - c;
        const Vec2 local(cs * d.x + sn * d.y, -sn * d.x + cs * d.y);
        const Vec2 q = glm::abs(local) - half + Vec2(radius);
        return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Ellipse(Vec2 c, Vec2 axes) {
    return [=](Vec2 p) { return (glm::length((p - c) / axes) - 1.0f) * std::min(axes.x, axes.y); };
}

// Any simple polygon, its corners in order.
Shape Polygon(std::vector<Vec2> corners) {
    return [corners = std::move(corners)](Vec2 p) {
        float d = glm::dot(p - corners[0], p - corners[0]);
        float sign = 1.0f;
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
            const Vec2 e = corners[j] - corners[i];
            const Vec2 w = p - corners[i];
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= corners[i].y, c2 = p.y<corners[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

Shape Intersection(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

// Premultiplied colours while painting; shapes laid over each other in order.
class Painter {
  public:
    explicit Painter(int size) : size_(size), px_(static_cast<size_t>(size) * size, Vec4(0.0f)) {}

    // Lays the shape over what is painted, its edge smoothed over one texel.
    void Fill(const Shape& shape, const Vec4& color) {
        Each([&](Vec2 p, Vec4& texel) {
            const float a = Coverage(shape, p) * color.a;
            if (a > 0.0f) texel = Vec4(Vec3Of(color) * a, a) + texel * (1.0f - a);
        });
    }
    // A colour at each point (a glow that fades), laid over what is painted.
    void Fill(const std::function<Vec4(Vec2)>& colorAt) {
        Each([&](Vec2 p, Vec4& texel) {
            const Vec4 c = colorAt(p);
            if (c.a > 0.0f) texel = Vec4(Vec3Of(c) * c.a, c.a) + texel * (1.0f - c.a);
        });
    }
    // Cuts the shape out of what is painted.
    void Erase(const Shape& shape) {
        Each([&](Vec2 p, Vec4& texel) { texel *= 1.0f - Coverage(shape, p); });
    }

    int Size() const { return size_; }

    // Straight colours as bytes; clear texels take the colour of painted neighbours.
    std::vector<uint8_t> Rgba() const {
        std::vector<Vec4> straight(px_.size(), Vec4(0.0f));
        for (size_t i = 0; i < px_.size(); ++i)
            if (px_[i].a > 0.0f) straight[i] = Vec4(Vec3Of(px_[i]) / px_[i].a, px_[i].a);
        // A few rounds of spreading each painted colour into the clear texels beside it.
        std::vector<bool> coloured(px_.size());
        for (size_t i = 0; i < px_.size(); ++i) coloured[i] = px_[i].a > 0.0f;
        for (int round = 0; round < 3; ++round) {
            std::vector<bool> next = coloured;
            for (int y = 0; y < size_; ++y)
                for (int x = 0; x < size_; ++x) {
                    const size_t i = Index(x, y);
                    if (coloured[i]) continue;
                    Vec4 sum(0.0f);
                    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= size_ || ny >= size_) continue;
                        if (coloured[Index(nx, ny)])
                            sum += Vec4(Vec3Of(straight[Index(nx, ny)]), 1.0f);
                    }
                    if (sum.a > 0.0f) {
                        straight[i] = Vec4(Vec3Of(sum) / sum.a, 0.0f);
                        next[i] = true;
                    }
                }
            coloured = std::move(next);
        }
        std::vector<uint8_t> out(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i)
            for (int c = 0; c < 4; ++c)
                out[i * 4 + c] = static_cast<uint8_t>(
                    std::lround(std::clamp(straight[i][c], 0.0f, 1.0f) * 255.0f));
        return out;
    }

  private:
    static engine::Vec3 Vec3Of(const Vec4& v) { return engine::Vec3(v.x, v.y, v.z); }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * size_ + x; }
    float Coverage(const Shape& shape, Vec2 p) const {
        return std::clamp(0.5f - shape(p) * static_cast<float>(size_), 0.0f, 1.0f);
    }
    template <class F>
    void Each(F&& f) {
        const float k = 1.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x)
                f(Vec2((static_cast<float>(x) + 0.5f) * k, (static_cast<float>(y) + 0.5f) * k),
                  px_[Index(x, y)]);
    }

    int size_;
    std::vector<Vec4> px_;
};

Vec4 Rgb(int hex, float alpha = 1.0f) {
    return Vec4(static_cast<float>((hex >> 16) & 0xff) / 255.0f,
                static_cast<float>((hex >> 8) & 0xff) / 255.0f,
                static_cast<float>(hex & 0xff) / 255.0f, alpha);
}

Vec4 Grey(float v, float alpha = 1.0f) {
    return Vec4(v, v, v, alpha);
}

const Vec2 kCentre(0.5f);

// A gold coin with a frog's head struck into its face.
void Medal(Painter& p) {
    p.Fill(Circle(kCentre, 0.47f), Rgb(0xb8741a));
    p.Fill(Circle(kCentre, 0.40f), Rgb(0xf6c744));
    p.Fill(Ring(kCentre, 0.355f, 0.022f), Rgb(0xdca232));
    const Vec4 struck = Rgb(0xd28f26);
    p.Fill(Ellipse(Vec2(0.5f, 0.585f), Vec2(0.215f, 0.135f)), struck);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye(0.5f + side * 0.125f, 0.455f);
        p.Fill(Circle(eye, 0.082f), struck);
        p.Fill(Circle(eye + Vec2(0.0f, -0.008f), 0.04f), Rgb(0xfbe29a));
    }
    p.Fill(Intersection(Ring(Vec2(0.5f, 0.55f), 0.11f, 0.022f), [](Vec2 q) { return 0.6f - q.y; }),
           Rgb(0xfbe29a));
    p.Fill(Ellipse(Vec2(0.34f, 0.27f), Vec2(0.085f, 0.045f)), Vec4(1.0f, 1.0f, 1.0f, 0.45f));
}

// A cog of eight teeth with a hole, in light grey to take the image's tint.
void Gear(Painter& p) {
    p.Fill(Circle(kCentre, 0.30f), Grey(1.0f));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        const Vec2 at = kCentre + 0.37f * Vec2(std::sin(a), -std::cos(a));
        p.Fill(Box(at, Vec2(0.072f, 0.09f), 0.025f, a), Grey(1.0f));
    }
    p.Fill(Ring(kCentre, 0.215f, 0.035f), Grey(0.8f));
    p.Erase(Circle(kCentre, 0.12f));
}

// A pencil leaning right, its point down at the left.
void Pen(Painter& p) {
    const Vec2 along = glm::normalize(Vec2(1.0f, -1.0f));
    const Vec2 across(-along.y, along.x);
    const float half = 0.1f;
    const Vec2 start(0.37f, 0.63f), end(0.80f, 0.20f), point(0.17f, 0.83f);
    auto band = [&](Vec2 a, Vec2 b) {
        return Polygon(
            {a + across * half, b + across * half, b - across * half, a - across * half});
    };
    p.Fill(band(start, end), Grey(1.0f));
    p.Fill(band(end - along * 0.1f, end - along * 0.04f), Grey(0.62f));
    p.Fill(Polygon({start + across * half, start - across * half, point}), Rgb(0xf2d7b8));
    const Vec2 lead = point + (start - point) * 0.38f;
    p.Fill(Polygon({lead + across * half * 0.38f, lead - across * half * 0.38f, point}),
           Grey(0.22f));
}

// A padlock: a shackle over a body with a keyhole.
void Padlock(Painter& p) {
    p.Fill(Intersection(Ring(Vec2(0.5f, 0.40f), 0.19f, 0.085f), [](Vec2 q) { return q.y - 0.5f; }),
           Grey(0.85f));
    p.Fill(Box(Vec2(0.5f, 0.68f), Vec2(0.3f, 0.23f), 0.07f), Grey(1.0f));
    p.Fill(Circle(Vec2(0.5f, 0.635f), 0.06f), Grey(0.3f));
    p.Fill(Box(Vec2(0.5f, 0.72f), Vec2(0.026f, 0.07f), 0.02f), Grey(0.3f));
}

// A five-pointed star with softened points.
void Star(Painter& p) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? 0.45f : 0.19f;
        corners.push_back(Vec2(0.5f, 0.53f) + r * Vec2(std::sin(a), -std::cos(a)));
    }
    const Shape star = Polygon(std::move(corners));
    p.Fill([star](Vec2 q) { return star(q) - 0.015f; }, Grey(1.0f));
}

// Twelve rays fading out from a soft centre: it shows turning when it turns.
void Rays(Painter& p) {
    const float texels = static_cast<float>(p.Size());
    p.Fill([texels](Vec2 q) {
        const Vec2 d = q - kCentre;
        const float r = glm::length(d) / 0.5f;
        if (r >= 1.0f) return Vec4(0.0f);
        const float period = 2.0f * kPi / 12.0f;
        const float a = std::atan2(d.x, -d.y) + kPi;
        const float fromRay = std::abs(std::fmod(a, period) - period * 0.5f);
        // The ray's edge, smoothed over a texel's width at this radius.
        const float edge = (fromRay - period * 0.22f) * glm::length(d) * texels;
        const float ray = std::clamp(0.5f - edge, 0.0f, 1.0f);
        const float fade = std::pow(1.0f - r, 1.3f);
        const float core = std::pow(std::max(0.0f, 1.0f - r / 0.55f), 2.0f);
        return Vec4(1.0f, 1.0f, 1.0f, std::clamp(ray * fade + core * 0.8f, 0.0f, 1.0f));
    });
}

// A four-pointed glint over a soft glow: a firework's spark.
void Spark(Painter& p) {
    p.Fill([](Vec2 q) {
        const float r = glm::length(q - kCentre) / 0.5f;
        const float glow = std::pow(std::max(0.0f, 1.0f - r), 2.0f) * 0.55f;
        return Vec4(1.0f, 1.0f, 1.0f, glow);
    });
    std::vector<Vec2> corners;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        const float r = i % 2 == 0 ? 0.48f : 0.11f;
        corners.push_back(kCentre + r * Vec2(std::sin(a), -std::cos(a)));
    }
    p.Fill(Polygon(std::move(corners)), Grey(1.0f));
}

// Eight dots round a circle, fading one after another: it reads as turning when its
// object steps round.
void Spinner(Painter& p) {
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        const Vec2 at = kCentre + 0.36f * Vec2(std::sin(a), -std::cos(a));
        p.Fill(Circle(at, 0.055f + 0.005f * static_cast<float>(i)),
               Grey(1.0f, 0.25f + 0.75f * static_cast<float>(i) / 7.0f));
    }
}

using Picture = void (*)(Painter&);
struct Entry {
    const char* sprite;
    Picture picture;
    int size;  // texels a side, about the largest the sprite is shown at
};
constexpr std::array<Entry, 8> kPictures{{
    {"Icons/FrogMedal", Medal, 128},
    {"Icons/Setting", Gear, 128},
    {"Icons/Pen", Pen, 128},
    {"Cell/Lock", Padlock, 64},
    {"Icons/Star", Star, 64},
    {"Cell/Glow", Rays, 256},
    {"Fx/Spark", Spark, 64},
    {"Icons/Spinner", Spinner, 96},
}};

const Entry* Find(const std::string& sprite) {
    for (const Entry& e : kPictures)
        if (sprite == e.sprite) return &e;
    return nullptr;
}

}  // namespace

bool SpritePictures::Has(const std::string& sprite) {
    return Find(sprite) != nullptr;
}

std::vector<std::string> SpritePictures::Names() {
    std::vector<std::string> names;
    for (const Entry& e : kPictures) names.emplace_back(e.sprite);
    return names;
}

int SpritePictures::SizeOf(const std::string& sprite) {
    const Entry* e = Find(sprite);
    return e ? e->size : 0;
}

bool SpritePictures::Paint(const std::string& sprite, int size, std::vector<uint8_t>& rgba) {
    const Entry* e = Find(sprite);
    if (e == nullptr || size < 8) return false;
    Painter painter(size);
    e->picture(painter);
    rgba = painter.Rgba();
    return true;
}

bool SpritePictures::Bake(const std::string& sprite, Texture& out) {
    std::vector<uint8_t> rgba;
    const int size = SizeOf(sprite);
    return Paint(sprite, size, rgba) && out.Upload(size, size, 4, rgba);
}

}  // namespace frontend
