#pragma once
// One country of the flag table. Its flag image is looked up by "Flags/" + code the first
// time it is asked for and kept.
#include <optional>
#include <string>

namespace game {

class DataFlag {
  public:
    std::string countryCode;
    std::string countryName;

    DataFlag() = default;
    DataFlag(std::string code, std::string name)
        : countryCode(std::move(code)), countryName(std::move(name)) {}

    // The flag sprite's path, or empty when no image exists for the code.
    const std::string& flag() const;

    // The folder of the system's flag images (Debian's iso-flags-png-320x240); tests
    // point it elsewhere.
    static inline std::string flagsDir = "/usr/share/iso-flags-png-320x240";
    // The image file that the resource "Flags/<code>" stands for, or empty.
    static std::string ResolveFlagSprite(const std::string& resourcePath);

  private:
    mutable std::optional<std::string> flag_;
};

}  // namespace game
