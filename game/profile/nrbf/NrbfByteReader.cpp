/*
 * Reads primitives and strings from a byte span through a single moving offset. Reads that consume
 * bytes go through Take, which checks the length before it advances; numbers are then assembled
 * from little-endian bytes, and text is passed through SanitizeUtf8 unless the caller asks for the
 * raw bytes. The UTF-8 functions at the end share one validator for a single sequence.
 */
#include "game/profile/nrbf/NrbfByteReader.h"

#include <bit>
#include <cstring>

namespace game::nrbf {

const std::uint8_t* NrbfByteReader::Take(std::size_t n) {
    // Compared with Remaining() because offset_ + n could wrap for a huge n. The offset has not
    // moved yet, so the error reports where the read began.
    if (n > Remaining())
        Fail("needs " + std::to_string(n) + " bytes, " + std::to_string(Remaining()) + " left");
    const std::uint8_t* p = bytes_.data() + offset_;
    offset_ += n;
    return p;
}

std::uint64_t NrbfByteReader::ReadLittleEndian(std::size_t n) {
    const std::uint8_t* p = Take(n);
    std::uint64_t v = 0;
    // Bytes 34 12 give 0x1234 on either path. v starts at zero, so the bytes above n stay clear; n
    // must not exceed 8.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, n);
    } else {
        for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    }
    return v;
}

std::uint8_t NrbfByteReader::ReadByte() {
    return *Take(1);
}
std::int16_t NrbfByteReader::ReadInt16() {
    return static_cast<std::int16_t>(ReadLittleEndian(2));
}
std::uint16_t NrbfByteReader::ReadUInt16() {
    return static_cast<std::uint16_t>(ReadLittleEndian(2));
}
std::int32_t NrbfByteReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadLittleEndian(4));
}
std::uint32_t NrbfByteReader::ReadUInt32() {
    return static_cast<std::uint32_t>(ReadLittleEndian(4));
}
std::int64_t NrbfByteReader::ReadInt64() {
    return static_cast<std::int64_t>(ReadLittleEndian(8));
}
std::uint64_t NrbfByteReader::ReadUInt64() {
    return ReadLittleEndian(8);
}
float NrbfByteReader::ReadSingle() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
}
double NrbfByteReader::ReadDouble() {
    return std::bit_cast<double>(ReadLittleEndian(8));
}

std::string NrbfByteReader::ReadUtf8Char() {
    // Peeks at the lead byte to learn the length: 0xE2 means 3 bytes. At the end of the data the
    // length stays 1 and Take throws.
    const std::uint8_t lead = bytes_.size() > offset_ ? bytes_[offset_] : 0;
    std::size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    const std::uint8_t* p = Take(length);
    return SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(p), length));
}

std::string NrbfByteReader::ReadLengthPrefixedString() {
    return SanitizeUtf8(ReadLengthPrefixedBytes());
}

std::string_view NrbfByteReader::ReadLengthPrefixedBytes() {
    std::uint32_t length = 0;
    // Seven bits per byte, lowest group first, with the top bit set while more follow: AC 02 gives
    // 44 + (2 << 7) = 300.
    for (int i = 0;; ++i) {
        if (i == 5) Fail("string length uses more than 5 bytes");
        const std::uint8_t b = ReadByte();
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    if (length > 0x7FFFFFFFu) Fail("negative string length");
    const std::uint8_t* p = Take(length);
    // The view points into the caller's buffer and is valid only as long as that buffer is.
    return std::string_view(reinterpret_cast<const char*>(p), length);
}

void NrbfByteReader::RequireRoom(std::uint64_t count, std::uint64_t minBytesEach,
                                 const char* what) const {
    // Dividing avoids an overflow in count * minBytesEach. With 10 bytes left and 4 bytes each, 10
    // / 4 = 2, so a count of 3 fails. A minimum of 0 turns the check off.
    if (minBytesEach != 0 && count > Remaining() / minBytesEach)
        Fail(std::to_string(count) + " " + what + " cannot fit in the " +
             std::to_string(Remaining()) + " bytes left");
}

void NrbfByteReader::Fail(const std::string& message) const {
    throw NrbfError(message + " (at byte " + std::to_string(offset_) + ")");
}

namespace {

// Length of the valid UTF-8 sequence at `i`, or 0 when there is none.
std::size_t ValidSequenceAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t cp = 0;
    // C0 and C1 could only start overlong forms, and bytes from F5 up would exceed U+10FFFF. These
    // and stray continuation bytes leave length at 0.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        cp = c & 0x07;
    }
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto cc = static_cast<std::uint8_t>(text[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0;
    return length;
}

}  // namespace

std::size_t ValidUtf8Prefix(std::string_view text) {
    std::size_t i = 0;
    // Most text is ASCII: eight bytes at a time while no byte has its top bit set.
    for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
        // memcpy allows a load from an unaligned address. When a word holds a non-ASCII byte, i
        // still points at its start and the loop below takes over from there.
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080u) break;
    }
    while (i < text.size()) {
        const std::size_t n = ValidSequenceAt(text, i);
        if (n == 0) break;
        i += n;
    }
    return i;
}

std::string SanitizeUtf8(std::string_view text) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::size_t i = ValidUtf8Prefix(text);
    if (i == text.size()) return std::string(text);
    std::string out(text.substr(0, i));
    while (i < text.size()) {
        const std::size_t n = ValidSequenceAt(text, i);
        if (n == 0) {
            out.append(kReplacement);
            // Only one byte is skipped, so what follows is examined afresh: FF 41 gives U+FFFD and
            // then "A".
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace game::nrbf
