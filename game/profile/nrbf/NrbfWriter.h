#pragma once
// Writes the records of an MS-NRBF stream. The caller decides the object ids and the order
// of records (that is the layout); this class only gets the bytes of each record right.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::nrbf {

class NrbfWriter {
  public:
    // One member of a class record with its type information.
    struct Member {
        std::string name;
        std::uint8_t binaryType = 0;
        std::uint8_t primitive = 0;  // Primitive
        std::string typeName;        // SystemClass, Class
        std::int32_t libraryId = 0;  // Class

        static Member Int32(std::string name) { return {std::move(name), 0, 8, {}, 0}; }
        static Member Boolean(std::string name) { return {std::move(name), 0, 1, {}, 0}; }
        static Member String(std::string name) { return {std::move(name), 1, 0, {}, 0}; }
        static Member SystemClass(std::string name, std::string type) {
            return {std::move(name), 3, 0, std::move(type), 0};
        }
        static Member Class(std::string name, std::string type, std::int32_t library) {
            return {std::move(name), 4, 0, std::move(type), library};
        }
    };

    NrbfWriter() = default;
    // Writes into `buffer`, emptied first; its storage is reused.
    explicit NrbfWriter(std::vector<std::uint8_t> buffer) : out_(std::move(buffer)) {
        out_.clear();
    }
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }

    void Header(std::int32_t rootId);
    void Library(std::int32_t id, std::string_view name);
    void ClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                  const std::vector<Member>& members, std::int32_t libraryId);
    void SystemClassWithMembersAndTypes(std::int32_t id, std::string_view name,
                                        const std::vector<Member>& members);
    void ClassWithId(std::int32_t id, std::int32_t metadataId);
    void String(std::int32_t id, std::string_view text);
    void Reference(std::int32_t id);
    void Null();
    // A one-dimensional, zero-based array whose elements are of a system class.
    void SystemClassArray(std::int32_t id, std::int32_t length, std::string_view elementType);
    void MessageEnd();

    // Inline values of primitive members.
    void Int32(std::int32_t v);
    void Boolean(bool v);

    const std::vector<std::uint8_t>& Bytes() const { return out_; }
    std::vector<std::uint8_t> Take() { return std::move(out_); }

  private:
    void Byte(std::uint8_t b) { out_.push_back(b); }
    void LengthPrefixed(std::string_view text);
    void ClassInfo(std::int32_t id, std::string_view name, const std::vector<Member>& members);
    void MemberTypes(const std::vector<Member>& members);

    std::vector<std::uint8_t> out_;
};

}  // namespace game::nrbf
