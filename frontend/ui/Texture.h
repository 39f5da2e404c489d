#pragma once
// A 2D texture: RGBA8 images or single-channel masks (font atlases), or a picture the
// GPU draws into (a live preview).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace frontend {

class Texture {
  public:
    Texture() = default;
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // channels: 1 (red only) or 4 (RGBA); rows top first. An RGBA picture gets its
    // smaller copies too, so it stays smooth when drawn smaller than it is.
    bool Upload(int width, int height, int channels, const std::vector<uint8_t>& pixels);
    // Reads a PNG (or any format stb_image knows) as RGBA; false with a log line when
    // the file is missing or damaged, and the texture is left as it was.
    bool LoadFile(const std::string& path);
    // RGBA8 storage of that size for a framebuffer to draw into: its rows are then bottom
    // first and its colours premultiplied by alpha, as drawing leaves them. Keeps the
    // texture when it already is such storage of that size.
    bool AllocateDrawn(int width, int height);
    // Blank RGBA8 storage of that size, filled part by part with Replace (rows bottom
    // first, colours as given); no smaller copies.
    bool AllocateBlank(int width, int height);
    // Puts `rgba` (w x h texels, rows bottom first) at (x, y) counted from the bottom-left.
    void Replace(int x, int y, int w, int h, const std::vector<uint8_t>& rgba);
    void Bind(unsigned unit) const;
    bool Valid() const { return id_ != 0; }
    unsigned Id() const { return id_; }
    // Drawn into by the GPU (AllocateDrawn) rather than uploaded.
    bool Drawn() const { return drawn_; }
    // The part of an uploaded RGBA picture that is not wholly clear, as texture
    // coordinates (min x, min y, max x, max y) with a margin for smooth sampling; empty
    // (min past max) when every texel is clear. The whole texture for masks and drawn
    // textures.
    const engine::Vec4& InkUv() const { return ink_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // An RGBA picture at half its size (each side at least 1), each texel the mean of the
    // texels it covers, their colours weighted by their alpha: clear texels (black ones
    // too) add no colour to the edge of what they surround.
    static std::vector<uint8_t> Halved(const std::vector<uint8_t>& rgba, int width, int height);

  private:
    void Release();
    void StoreSmaller(int width, int height, const std::vector<uint8_t>& rgba);
    void Store(int width, int height, int channels, const void* pixels);
    static engine::Vec4 InkOf(int width, int height, const std::vector<uint8_t>& rgba);
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool drawn_ = false;
    engine::Vec4 ink_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace frontend
