/*
 * Owns one GL texture and fills it from pixels, from an image file, or with bare storage to be
 * drawn or copied into later. The ways in meet in Store, which makes the texture's name on first
 * use, keeps it afterwards and leaves the texture bound for the steps that follow. Next to the
 * texture it records its size, whether the GPU draws into it and which part has ink, and the
 * drawing code picks its blending and quads by these. GL calls here need the context to be
 * current, the destructor's included.
 */
#include "frontend/ui/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Log.h"
#include "frontend/render/Gl.h"

namespace frontend {

Texture::~Texture() {
    Release();
}

// The source's id becomes 0, so its destructor deletes nothing and the texture has one owner.
Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0u)),
      width_(other.width_),
      height_(other.height_),
      drawn_(other.drawn_),
      ink_(other.ink_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = std::exchange(other.id_, 0u);
        width_ = other.width_;
        height_ = other.height_;
        drawn_ = other.drawn_;
        ink_ = other.ink_;
    }
    return *this;
}

void Texture::Release() {
    if (id_ != 0) glDeleteTextures(1, &id_);
    id_ = 0;
    drawn_ = false;
}

bool Texture::Upload(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
    // Bad sizes and short buffers are turned down before any GL call, so the old picture survives
    // a failed upload.
    if (width <= 0 || height <= 0 || (channels != 1 && channels != 4)) return false;
    if (pixels.size() <
        static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels)) {
        return false;
    }
    Store(width, height, channels, pixels.data());
    // Has to follow Store, which binds the texture and sets the plain filter that StoreSmaller
    // then replaces. A mask keeps the plain filter and needs no smaller levels.
    if (channels == 4) StoreSmaller(width, height, pixels);
    drawn_ = false;
    ink_ = channels == 4 ? InkOf(width, height, pixels) : engine::Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    return true;
}

std::vector<uint8_t> Texture::Halved(const std::vector<uint8_t>& rgba, int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters only when a side is 1: the single row or column is then
                    // counted twice, which leaves the mean as it was.
                    const int sx = std::min(x * 2 + dx, width - 1);
                    const int sy = std::min(y * 2 + dy, height - 1);
                    const uint8_t* t = &rgba[(static_cast<size_t>(sy) * width + sx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += t[c] * t[3];
                    sum[3] += t[3];
                }
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            // One opaque red texel among three clear ones gives red (255 * 255 + 127) / 255 = 255
            // and alpha (255 + 2) / 4 = 64: the red stays pure and only the coverage drops. With
            // no alpha at all the colour is 0, which avoids dividing by zero.
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<uint8_t>(sum[3] > 0 ? (sum[c] + sum[3] / 2) / sum[3] : 0);
            o[3] = static_cast<uint8_t>((sum[3] + 2) / 4);
        }
    return out;
}

void Texture::StoreSmaller(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> level = rgba;
    int w = width, h = height;
    // Goes on down to 1 x 1, since a mipmap filter needs the full chain for the texture to be
    // complete. A picture of 8 x 2 gets 4 x 1, 2 x 1 and 1 x 1.
    for (int i = 1; w > 1 || h > 1; ++i) {
        level = Halved(level, w, h);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

engine::Vec4 Texture::InkOf(int width, int height, const std::vector<uint8_t>& rgba) {
    // The limits start inside out, so x1 is still -1 when no texel has any alpha.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 < 0) return {1.0f, 1.0f, 0.0f, 0.0f};
    // Smooth sampling reaches a texel beyond the one under a pixel's centre, more when the
    // picture is drawn smaller: two texels of margin.
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // x1 is the last inked texel, so its far edge is x1 + 1 and the margin makes it + 3. Ink from
    // 10 to 19 in a width of 64 gives 8 / 64 = 0.125 to 22 / 64 = 0.344.
    return {std::max(0.0f, static_cast<float>(x0 - 2) / w),
            std::max(0.0f, static_cast<float>(y0 - 2) / h),
            std::min(1.0f, static_cast<float>(x1 + 3) / w),
            std::min(1.0f, static_cast<float>(y1 + 3) / h)};
}

bool Texture::AllocateDrawn(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Asking again on each frame is cheap and keeps what was drawn; another size replaces the
    // storage under the same id.
    if (drawn_ && width == width_ && height == height_) return true;
    Store(width, height, 4, nullptr);
    drawn_ = true;
    ink_ = engine::Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    return true;
}

bool Texture::AllocateBlank(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Null pixels reserve storage without defining its contents, so a place means something only
    // once Replace has filled it.
    Store(width, height, 4, nullptr);
    drawn_ = false;
    ink_ = engine::Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    return true;
}

void Texture::Replace(int x, int y, int w, int h, const std::vector<uint8_t>& rgba) {
    // A buffer shorter than w * h * 4 would be read past its end. The rectangle itself must lie
    // inside the texture, as GL rejects one that does not.
    if (id_ == 0 || w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

void Texture::Store(int width, int height, int channels, const void* pixels) {
    if (id_ == 0) glGenTextures(1, &id_);
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, id_);
    // GL expects rows padded to four bytes by default, which would skew a mask whose width is no
    // multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum internal = channels == 1 ? GL_R8 : GL_RGBA8;
    const GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::Bind(unsigned unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
}

bool Texture::LoadFile(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, so the size computed below is right for grey
    // and RGB files too.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        engine::Log::Warning("Texture: cannot read image " + path);
        return false;
    }
    const std::vector<uint8_t> pixels(
        data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return Upload(width, height, 4, pixels);
}

}  // namespace frontend
