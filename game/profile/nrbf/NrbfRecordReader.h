#pragma once
// Turns an MS-NRBF stream (the binary format of the .NET BinaryFormatter) into an
// NrbfGraph. It knows the format, not the types in it: any class, library or comparer is
// read the same way. Malformed input throws NrbfError; nothing in a file can make it read
// outside its buffer, allocate without bound, recurse without bound or loop.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/profile/nrbf/NrbfByteReader.h"
#include "game/profile/nrbf/NrbfGraph.h"

namespace game::nrbf {

class NrbfRecordReader {
  public:
    static constexpr int kMaxDepth = 64;                // nested inline records
    static constexpr std::size_t kMaxValues = 1 << 16;  // members, elements and nulls in all

    static NrbfGraph Read(std::span<const std::uint8_t> bytes);

  private:
    struct MemberType {
        std::uint8_t binaryType = 2;  // Object: the value is a record
        std::uint8_t primitive = 0;
    };
    struct ClassMetadata {
        std::shared_ptr<const NrbfClassInfo> info;
        std::vector<MemberType> memberTypes;
    };
    // What one record stands for where a value is expected.
    struct RecordValue {
        NrbfValue value;
        std::int64_t nullRun = -1;  // ObjectNullMultiple: this many nulls (0 or more)
        bool messageEnd = false;
    };

    explicit NrbfRecordReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    NrbfGraph ReadStream();
    RecordValue ReadRecord();
    NrbfValue ReadValue();  // a record that must be exactly one value
    NrbfValue ReadPrimitive(std::uint8_t type);
    std::uint8_t ReadPrimitiveType();
    NrbfValue ReadClass(std::uint8_t recordType);
    NrbfValue ReadBinaryArray();
    NrbfValue ReadSingleArray(std::uint8_t recordType);
    void ReadElements(NrbfObject& array, std::int64_t count, const MemberType& elementType);
    std::vector<MemberType> ReadMemberTypes(std::size_t count);
    std::string LibraryName(std::int32_t id);
    std::int32_t ReadObjectId();
    NrbfObject& AddObject(std::int32_t id, NrbfObject object);
    void Spend(std::int64_t values);

    NrbfByteReader in_;
    NrbfGraph graph_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, ClassMetadata> metadata_;
    std::vector<std::int32_t> references_;
    std::size_t spent_ = 0;
    int depth_ = 0;
};

}  // namespace game::nrbf
