#pragma once
// A 2D texture: RGBA8 images or single-channel masks (font atlases).
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

class Texture {
  public:
    Texture() = default;
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // channels: 1 (red only) or 4 (RGBA); rows top first.
    bool Upload(int width, int height, int channels, const std::vector<uint8_t>& pixels);
    // Reads a PNG (or any format stb_image knows) as RGBA; false with a log line when
    // the file is missing or damaged, and the texture is left as it was.
    bool LoadFile(const std::string& path);
    void Bind(unsigned unit) const;
    bool Valid() const { return id_ != 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    void Release();
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace frontend
