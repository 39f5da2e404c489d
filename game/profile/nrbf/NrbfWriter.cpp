/*
 * Appends MS-NRBF records to one growing buffer, most of them as a type byte followed by fields
 * that go through Int32 and LengthPrefixed. A class record stops after its type information, so
 * the caller must write the member values next, in the declared order: primitives bare, the rest
 * as records. Ids, counts and order are taken as given.
 */
#include "game/profile/nrbf/NrbfWriter.h"

namespace game::nrbf {

void NrbfWriter::Int32(std::int32_t v) {
    // Shifting the unsigned form gives the same little-endian bytes on any host; -2 becomes FE FF
    // FF FF.
    const auto u = static_cast<std::uint32_t>(v);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                   static_cast<std::uint8_t>(u >> 16),
                                   static_cast<std::uint8_t>(u >> 24)};
    out_.insert(out_.end(), bytes, bytes + 4);
}

void NrbfWriter::Boolean(bool v) {
    Byte(v ? 1 : 0);
}

void NrbfWriter::LengthPrefixed(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits go out per byte, low bits first, and the high bit says that more follow: 200
    // becomes C8 01. Testing at the end lets an empty text still write its single 0 byte.
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        if (length != 0) b |= 0x80;
        Byte(b);
    } while (length != 0);
    out_.insert(out_.end(), text.begin(), text.end());
}

void NrbfWriter::Header(std::int32_t rootId) {
    Byte(0);
    Int32(rootId);
    Int32(-1);  // header id
    Int32(1);   // major version
    Int32(0);   // minor version
}

void NrbfWriter::Library(std::int32_t id, std::string_view name) {
    Byte(12);
    Int32(id);
    LengthPrefixed(name);
}

void NrbfWriter::ClassInfo(std::int32_t id, std::string_view name,
                           const std::vector<Member>& members) {
    Int32(id);
    LengthPrefixed(name);
    Int32(static_cast<std::int32_t>(members.size()));
    for (const Member& m : members) LengthPrefixed(m.name);
}

void NrbfWriter::MemberTypes(const std::vector<Member>& members) {
    // The format wants the kinds of all members first and their extra data afterwards, so one
    // merged loop would garble any class with two or more members. A string member adds no extra
    // data.
    for (const Member& m : members) Byte(m.binaryType);
    for (const Member& m : members) {
        if (m.binaryType == 0) Byte(m.primitive);
        if (m.binaryType == 3 || m.binaryType == 4) LengthPrefixed(m.typeName);
        if (m.binaryType == 4) Int32(m.libraryId);
    }
}

void NrbfWriter::ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                          const std::vector<Member>& members,
                                          std::int32_t libraryId) {
    Byte(5);
    ClassInfo(id, name, members);
    MemberTypes(members);
    Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                                const std::vector<Member>& members) {
    Byte(4);
    ClassInfo(id, name, members);
    MemberTypes(members);
}

// Names and types come from the earlier class record `metadataId`, so the member values follow at
// once.
void NrbfWriter::ClassWithId(std::int32_t id, std::int32_t metadataId) {
    Byte(1);
    Int32(id);
    Int32(metadataId);
}

void NrbfWriter::String(std::int32_t id, std::string_view text) {
    Byte(6);
    Int32(id);
    LengthPrefixed(text);
}

void NrbfWriter::Reference(std::int32_t id) {
    Byte(9);
    Int32(id);
}

void NrbfWriter::Null() {
    Byte(10);
}

void NrbfWriter::SystemClassArray(std::int32_t id, std::int32_t length,
                                  std::string_view elementType) {
    Byte(7);
    Int32(id);
    Byte(0);   // single-dimensional
    Int32(1);  // rank
    Int32(length);
    Byte(3);  // elements of a system class
    LengthPrefixed(elementType);
}

void NrbfWriter::MessageEnd() {
    Byte(11);
}

}  // namespace game::nrbf
