#pragma once
// Data files read by resource path: "PlayerData/FrogDataManager" is
// <content dir>/PlayerData/FrogDataManager.json. The content dir is the environment's
// PONDBRAWL_CONTENT_DIR, else the one set at start-up, else the build's source content/.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Resources {
  public:
    static std::filesystem::path ContentDir();
    static void SetContentDir(std::filesystem::path dir);

    // The file of a resource path (with ".json" added when the path has no extension).
    static std::filesystem::path PathOf(std::string_view resourcePath);

    // Parsed JSON, or nothing when the file is missing or malformed (logged with the file
    // and the parser's position).
    static std::optional<nlohmann::json> LoadJson(std::string_view resourcePath);

    // The same, shared and read-only: a file whose text has not changed since it was last
    // parsed is not parsed again (every match reads the same content files).
    static std::shared_ptr<const nlohmann::json> LoadSharedJson(std::string_view resourcePath);
    // Parses `text`, read from `file`, or hands back the document parsed from the same file
    // and the same text before. Throws what nlohmann::json::parse throws.
    static std::shared_ptr<const nlohmann::json> ParseOnce(const std::filesystem::path& file,
                                                           std::string text);

    // Whole file as text, or nothing when it cannot be read.
    static std::optional<std::string> LoadText(std::string_view resourcePath);

    static bool Exists(std::string_view resourcePath);
};

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace engine
