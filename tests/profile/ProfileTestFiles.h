#pragma once
// Helpers shared by the profile suites: the reference files and a scratch data folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace game::testing {

// A fixture that is missing or unreadable fails the test that needs it with the file's
// name, instead of handing it an empty buffer to read past.
inline std::ifstream OpenFixture(const std::filesystem::path& path, std::ios::openmode mode) {
    std::ifstream in(path, mode);
    if (!in) throw std::runtime_error("test fixture missing or unreadable: " + path.string());
    return in;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in = OpenFixture(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in = OpenFixture(path, std::ios::in);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

inline std::filesystem::path ReferenceFile(const std::string& name) {
    return std::filesystem::path(PB_TESTDATA_DIR) / "profile" / name;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace game::testing
