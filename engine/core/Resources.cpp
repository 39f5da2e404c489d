#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::filesystem::path& OverrideDir() {
    static std::filesystem::path dir;
    return dir;
}

struct Parsed {
    std::string text;
    std::shared_ptr<const nlohmann::json> doc;
};

// By file. A pure memo of the parser: the text is compared in full, so a changed file (or
// another content folder) is parsed afresh.
std::map<std::string, Parsed, std::less<>>& ParsedFiles() {
    static std::map<std::string, Parsed, std::less<>> files;
    return files;
}

// More files than any content folder holds: a tool walking many folders starts over.
constexpr std::size_t kMaxParsedFiles = 512;

}  // namespace

std::filesystem::path Resources::ContentDir() {
    if (const char* env = std::getenv("PONDBRAWL_CONTENT_DIR"); env != nullptr && *env != '\0')
        return env;
    if (!OverrideDir().empty()) return OverrideDir();
#ifdef PB_CONTENT_DIR
    return PB_CONTENT_DIR;
#else
    return "content";
#endif
}

void Resources::SetContentDir(std::filesystem::path dir) {
    OverrideDir() = std::move(dir);
}

std::filesystem::path Resources::PathOf(std::string_view resourcePath) {
    std::filesystem::path p = ContentDir() / std::filesystem::path(std::string(resourcePath));
    if (!p.has_extension()) p += ".json";
    return p;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the size the file has (content files are read again every match); a
    // stream that cannot tell its size is read to its end.
    const std::streamoff size = in.tellg();
    if (size >= 0 && in.seekg(0)) {
        std::string text(static_cast<std::size_t>(size), '\0');
        in.read(text.data(), size);
        text.resize(static_cast<std::size_t>(in.gcount()));
        return text;
    }
    in.clear();
    in.seekg(0);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    return ReadWholeFile(PathOf(resourcePath));
}

bool Resources::Exists(std::string_view resourcePath) {
    return std::filesystem::exists(PathOf(resourcePath));
}

std::shared_ptr<const nlohmann::json> Resources::ParseOnce(const std::filesystem::path& file,
                                                           std::string text) {
    auto& files = ParsedFiles();
    const std::string key = file.string();
    if (auto it = files.find(key); it != files.end() && it->second.text == text)
        return it->second.doc;
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    if (files.size() >= kMaxParsedFiles) files.clear();
    files[key] = Parsed{std::move(text), doc};
    return doc;
}

std::shared_ptr<const nlohmann::json> Resources::LoadSharedJson(std::string_view resourcePath) {
    const auto file = PathOf(resourcePath);
    auto text = ReadWholeFile(file);
    if (!text) {
        Log::Error("resource not found: " + std::string(resourcePath) + " (" + file.string() + ")");
        return nullptr;
    }
    try {
        return ParseOnce(file, std::move(*text));
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors and numbers no double can hold (1e400) alike.
        Log::Error(file.string() + ": not valid JSON: " + e.what());
        return nullptr;
    }
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath) {
    auto doc = LoadSharedJson(resourcePath);
    if (!doc) return std::nullopt;
    return *doc;
}

}  // namespace engine
