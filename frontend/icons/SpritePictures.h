#pragma once
// Pictures of the UI sprites that a plain shape cannot show (a medal, a gear, a pen, a
// padlock, a star, a burst of rays, a spark, a spinner), painted once on the CPU from a
// few smooth shapes and kept as textures of the sprite's own name. An Image whose sprite has a
// picture draws it, tinted by the image's colour (pictures that take a tint are painted in light
// greys).
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

class Texture;

class SpritePictures {
  public:
    // Whether `sprite` names one of the painted pictures.
    static bool Has(const std::string& sprite);
    // The sprites that have a picture.
    static std::vector<std::string> Names();
    // RGBA rows, top first, size x size, colours not multiplied by alpha; every clear
    // texel carries the colour of its nearest painted edge so smooth sampling leaves no
    // dark fringe. False for a sprite without a picture or a size below 8.
    static bool Paint(const std::string& sprite, int size, std::vector<uint8_t>& rgba);
    // The size it is painted at for the screen (0 without a picture).
    static int SizeOf(const std::string& sprite);
    // Paints it at its size and uploads it (needs a current GL context).
    static bool Bake(const std::string& sprite, Texture& out);
};

}  // namespace frontend
