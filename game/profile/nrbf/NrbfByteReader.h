#pragma once
// Reads the little-endian primitives of the MS-NRBF format from a byte span. Every read is
// checked against the bytes that are left; running past the end throws NrbfError with the
// offset, so a truncated or lying file can never make the reader leave its buffer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game::nrbf {

class NrbfError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class NrbfByteReader {
  public:
    explicit NrbfByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }

    std::uint8_t ReadByte();
    std::int16_t ReadInt16();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::int64_t ReadInt64();
    std::uint64_t ReadUInt64();
    float ReadSingle();
    double ReadDouble();
    // One character in UTF-8 (1 to 4 bytes).
    std::string ReadUtf8Char();
    // A 7-bit encoded byte length followed by that many bytes of UTF-8. Invalid sequences
    // become U+FFFD, as the .NET decoder does, so the text is always valid UTF-8.
    std::string ReadLengthPrefixedString();
    // The same string's bytes as they stand in the buffer, unchecked as text.
    std::string_view ReadLengthPrefixedBytes();

    // Throws unless `count` items of at least `minBytesEach` bytes each can still be there.
    void RequireRoom(std::uint64_t count, std::uint64_t minBytesEach, const char* what) const;
    [[noreturn]] void Fail(const std::string& message) const;

  private:
    const std::uint8_t* Take(std::size_t n);
    std::uint64_t ReadLittleEndian(std::size_t n);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

// Replaces every invalid UTF-8 sequence with U+FFFD.
std::string SanitizeUtf8(std::string_view text);
// Length of the longest prefix of `text` that is valid UTF-8.
std::size_t ValidUtf8Prefix(std::string_view text);

}  // namespace game::nrbf
