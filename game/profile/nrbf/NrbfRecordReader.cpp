/*
 * Decodes an MS-NRBF stream into an NrbfGraph in one forward pass. ReadStream checks the header
 * and pulls records until MessageEnd. ReadRecord picks a handler by the type byte, and classes and
 * arrays call back into it for their contents, so nesting in the file becomes recursion here.
 * Objects are filed in graph_ by id, and class layouts and libraries are remembered because later
 * records refer to them. References may point forward, so they are checked at the end. A violation
 * throws, and no partial graph is returned.
 */
#include "game/profile/nrbf/NrbfRecordReader.h"

namespace game::nrbf {
namespace {

// The values are the type bytes in the stream and must not be renumbered. The enum is unscoped so
// that a raw byte can be compared with it directly.
enum RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// These are stream values too. ReadMemberTypes accepts everything up to PrimitiveArray, so that
// one has to stay the highest.
enum BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Size in bytes of a fixed-size primitive, 0 for the variable ones (Char, Decimal).
std::size_t PrimitiveSize(std::uint8_t type) {
    // Each size must match what ReadPrimitive consumes for the type; a larger one would make
    // ReadElements refuse arrays that fit. Type 8 is 4 bytes here and a ReadInt32 there.
    switch (type) {
        case 1:
        case 2:
        case 10:
            return 1;
        case 7:
        case 14:
            return 2;
        case 8:
        case 11:
        case 15:
            return 4;
        case 6:
        case 9:
        case 12:
        case 13:
        case 16:
            return 8;
        default:
            return 0;
    }
}

// Counts the active ReadRecord calls and gives the level back on scope exit. Without the limit, a
// deeply nested file could exhaust the call stack.
class DepthGuard {
  public:
    DepthGuard(int& depth, const NrbfByteReader& in) : depth_(depth) {
        if (++depth_ > NrbfRecordReader::kMaxDepth) in.Fail("records nested too deeply");
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

  private:
    int& depth_;
};

}  // namespace

NrbfGraph NrbfRecordReader::Read(std::span<const std::uint8_t> bytes) {
    NrbfRecordReader reader(bytes);
    return reader.ReadStream();
}

NrbfGraph NrbfRecordReader::ReadStream() {
    if (in_.ReadByte() != SerializedStreamHeader) in_.Fail("no stream header");
    graph_.rootId = in_.ReadInt32();
    in_.ReadInt32();  // header id, unused by the format's own reader
    const std::int32_t major = in_.ReadInt32();
    const std::int32_t minor = in_.ReadInt32();
    if (major != 1 || minor != 0)
        in_.Fail("unknown format version " + std::to_string(major) + "." + std::to_string(minor));
    // The value of a top-level record is dropped because its object is already in graph_. Data
    // that stops before MessageEnd fails in ReadByte; bytes after it are not looked at.
    for (;;) {
        const RecordValue record = ReadRecord();
        if (record.messageEnd) break;
        if (record.nullRun >= 0) in_.Fail("null run outside an array");
    }
    if (!graph_.Root()) in_.Fail("root object " + std::to_string(graph_.rootId) + " is missing");
    // Once this passes, Deref finds a target for every Object value in the graph.
    for (const std::int32_t id : references_)
        if (!graph_.Find(id)) in_.Fail("reference to missing object " + std::to_string(id));
    // graph_ is a member, so a plain return would copy it. The reader is not used again
    // afterwards.
    return std::move(graph_);
}

NrbfRecordReader::RecordValue NrbfRecordReader::ReadRecord() {
    DepthGuard guard(depth_, in_);
    std::uint8_t type = in_.ReadByte();
    // A library record may precede any record that needs it.
    while (type == BinaryLibrary) {
        const std::int32_t id = in_.ReadInt32();
        std::string name = in_.ReadLengthPrefixedString();
        if (!libraries_.emplace(id, std::move(name)).second)
            in_.Fail("library " + std::to_string(id) + " defined twice");
        type = in_.ReadByte();
    }
    RecordValue record;
    switch (type) {
        case ClassWithId:
        case SystemClassWithMembers:
        case ClassWithMembers:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes:
            record.value = ReadClass(type);
            break;
        case BinaryObjectString: {
            const std::int32_t id = ReadObjectId();
            NrbfObject s;
            s.kind = NrbfObject::Kind::String;
            s.text = in_.ReadLengthPrefixedString();
            // The string is filed under its id and also returned as text. Its first use is
            // therefore a Text value, while later uses come as MemberReference and give an Object
            // value that Deref resolves to the String object.
            record.value = NrbfValue::Text(AddObject(id, std::move(s)).text);
            break;
        }
        case BinaryArray:
            record.value = ReadBinaryArray();
            break;
        case ArraySinglePrimitive:
        case ArraySingleObject:
        case ArraySingleString:
            record.value = ReadSingleArray(type);
            break;
        case MemberPrimitiveTyped:
            record.value = ReadPrimitive(ReadPrimitiveType());
            break;
        case MemberReference: {
            const std::int32_t id = in_.ReadInt32();
            references_.push_back(id);
            record.value = NrbfValue::Object(id);
            break;
        }
        case ObjectNull:
            break;
        case ObjectNullMultiple256:
            record.nullRun = in_.ReadByte();
            break;
        case ObjectNullMultiple:
            record.nullRun = in_.ReadInt32();
            // Callers take a nullRun of 0 or more as a run, so a negative count would pass for an
            // ordinary value.
            if (record.nullRun < 0) in_.Fail("negative null run");
            break;
        case MessageEnd:
            record.messageEnd = true;
            break;
        default:
            in_.Fail("unsupported record type " + std::to_string(type));
    }
    return record;
}

// Reads the value of one class member. Null runs are refused because a member takes exactly one
// value.
NrbfValue NrbfRecordReader::ReadValue() {
    const RecordValue record = ReadRecord();
    if (record.messageEnd) in_.Fail("stream ends inside an object");
    if (record.nullRun >= 0) in_.Fail("null run outside an array");
    return record.value;
}

std::uint8_t NrbfRecordReader::ReadPrimitiveType() {
    const std::uint8_t type = in_.ReadByte();
    // Leaves 1 to 3 and 5 to 16, the types ReadPrimitive has cases for.
    if (type == 0 || type == 4 || type > 16) in_.Fail("bad primitive type " + std::to_string(type));
    return type;
}

NrbfValue NrbfRecordReader::ReadPrimitive(std::uint8_t type) {
    switch (type) {
        case 1:
            return NrbfValue::Boolean(in_.ReadByte() != 0);
        case 2:
            return NrbfValue::Integer(in_.ReadByte());
        case 3:
            return NrbfValue::Text(in_.ReadUtf8Char());
        case 5:
            // The value is not kept, but its bytes must be consumed or the next read would start
            // inside it. The same goes for types 12 and 13.
            in_.ReadLengthPrefixedString();
            return NrbfValue::Other();  // Decimal
        case 6:
            return NrbfValue::Real(in_.ReadDouble());
        case 7:
            return NrbfValue::Integer(in_.ReadInt16());
        case 8:
            return NrbfValue::Integer(in_.ReadInt32());
        case 9:
            return NrbfValue::Integer(in_.ReadInt64());
        case 10:
            // Signed, unlike type 2: the byte 0xFF gives -1 here and 255 there.
            return NrbfValue::Integer(static_cast<std::int8_t>(in_.ReadByte()));
        case 11:
            return NrbfValue::Real(in_.ReadSingle());
        case 12:
        case 13:
            in_.ReadInt64();
            return NrbfValue::Other();  // TimeSpan, DateTime
        case 14:
            return NrbfValue::Integer(in_.ReadUInt16());
        case 15:
            return NrbfValue::Integer(in_.ReadUInt32());
        case 16: {
            // NrbfValue stores a signed 64-bit integer, so a larger value becomes Other instead of
            // wrapping to a negative number.
            const std::uint64_t v = in_.ReadUInt64();
            return v > static_cast<std::uint64_t>(INT64_MAX)
                       ? NrbfValue::Other()
                       : NrbfValue::Integer(static_cast<std::int64_t>(v));
        }
        default:
            in_.Fail("bad primitive type " + std::to_string(type));
    }
}

// Must run before AddObject for a new object: emplace there keeps an existing entry, so a repeated
// id would go unnoticed.
std::int32_t NrbfRecordReader::ReadObjectId() {
    const std::int32_t id = in_.ReadInt32();
    if (id == 0) in_.Fail("object id 0");
    if (graph_.Find(id)) in_.Fail("object " + std::to_string(id) + " defined twice");
    return id;
}

NrbfObject& NrbfRecordReader::AddObject(std::int32_t id, NrbfObject object) {
    return graph_.objects.emplace(id, std::move(object)).first->second;
}

// Charges values to one budget for the whole stream before they are stored. Comparing with what is
// left avoids an overflow in the sum: with 10 left, a charge of 10 passes and 11 fails.
void NrbfRecordReader::Spend(std::int64_t values) {
    if (values < 0 || static_cast<std::uint64_t>(values) > kMaxValues - spent_)
        in_.Fail("more than " + std::to_string(kMaxValues) + " values");
    spent_ += static_cast<std::size_t>(values);
}

std::string NrbfRecordReader::LibraryName(std::int32_t id) {
    const auto it = libraries_.find(id);
    if (it == libraries_.end()) in_.Fail("unknown library " + std::to_string(id));
    return it->second;
}

// Two passes, because the stream lists all type bytes first and the extra details after them. An
// Int32 and a string member are the bytes 0, 1 and then 8; the string adds nothing.
std::vector<NrbfRecordReader::MemberType> NrbfRecordReader::ReadMemberTypes(std::size_t count) {
    std::vector<MemberType> types(count);
    for (auto& t : types) {
        t.binaryType = in_.ReadByte();
        if (t.binaryType > PrimitiveArray)
            in_.Fail("bad member type " + std::to_string(t.binaryType));
    }
    for (auto& t : types) {
        switch (t.binaryType) {
            case Primitive:
            case PrimitiveArray:
                t.primitive = ReadPrimitiveType();
                break;
            case SystemClass:
                in_.ReadLengthPrefixedString();
                break;
            case Class:
                in_.ReadLengthPrefixedString();
                in_.ReadInt32();  // its library may be defined later in the stream
                break;
            default:
                break;
        }
    }
    return types;
}

NrbfValue NrbfRecordReader::ReadClass(std::uint8_t recordType) {
    const std::int32_t id = ReadObjectId();
    const ClassMetadata* meta = nullptr;
    if (recordType == ClassWithId) {
        // The second id names the earlier object whose record introduced the class. Its layout is
        // reused, so no names or types follow.
        const auto it = metadata_.find(in_.ReadInt32());
        if (it == metadata_.end()) in_.Fail("class of object " + std::to_string(id) + " unknown");
        meta = &it->second;
    } else {
        auto info = std::make_shared<NrbfClassInfo>();
        info->name = in_.ReadLengthPrefixedString();
        const std::int32_t count = in_.ReadInt32();
        if (count < 0) in_.Fail("negative member count");
        // A name takes at least its length byte, so an impossible count is refused before reserve
        // allocates memory for it.
        in_.RequireRoom(static_cast<std::uint64_t>(count), 1, "member names");
        info->memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            info->memberNames.push_back(in_.ReadLengthPrefixedString());
        const bool typed =
            recordType == SystemClassWithMembersAndTypes || recordType == ClassWithMembersAndTypes;
        ClassMetadata m;
        // Even without types there must be one entry per name, since Spend and the member loop go
        // by the size of memberTypes.
        m.memberTypes = typed ? ReadMemberTypes(info->memberNames.size())
                              : std::vector<MemberType>(info->memberNames.size());
        // The library id follows the member types in the stream, so this cannot move up. Its
        // library record must have been read already.
        if (recordType == ClassWithMembers || recordType == ClassWithMembersAndTypes)
            info->library = LibraryName(in_.ReadInt32());
        m.info = std::move(info);
        // Stored before the members are read, so a nested object of the same class can already
        // refer to this layout.
        meta = &metadata_.emplace(id, std::move(m)).first->second;
    }
    Spend(static_cast<std::int64_t>(meta->memberTypes.size()));
    NrbfObject object;
    object.kind = NrbfObject::Kind::Class;
    object.classInfo = meta->info;
    // Registered before its members are read, so a member may refer back to it.
    AddObject(id, NrbfObject{});
    object.values.reserve(meta->memberTypes.size());
    // Elements of an unordered_map stay where they are while it grows, so `meta` stays
    // valid while nested records add classes.
    for (const MemberType& t : meta->memberTypes)
        object.values.push_back(t.binaryType == Primitive ? ReadPrimitive(t.primitive)
                                                          : ReadValue());
    // Replaces the empty entry that held the id. Until now, a nested record claiming the same id
    // would have failed in ReadObjectId.
    graph_.objects[id] = std::move(object);
    return NrbfValue::Object(id);
}

NrbfValue NrbfRecordReader::ReadBinaryArray() {
    const std::int32_t id = ReadObjectId();
    const std::uint8_t arrayType = in_.ReadByte();
    if (arrayType > 5) in_.Fail("bad array type " + std::to_string(arrayType));
    const std::int32_t rank = in_.ReadInt32();
    if (rank < 1 || rank > 32) in_.Fail("bad array rank " + std::to_string(rank));
    // The dimensions are multiplied into one flat count, so 3 by 4 gives 12 elements and the shape
    // is not kept. Checking in each round stops an oversized product from being multiplied
    // further.
    std::int64_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
        const std::int32_t length = in_.ReadInt32();
        if (length < 0) in_.Fail("negative array length");
        total *= length;
        if (total > static_cast<std::int64_t>(kMaxValues)) in_.Fail("array too large");
    }
    // These array types carry one lower bound per dimension, which is skipped to reach the element
    // type.
    if (arrayType >= 3)
        for (std::int32_t i = 0; i < rank; ++i) in_.ReadInt32();  // lower bounds
    const std::vector<MemberType> elementType = ReadMemberTypes(1);
    NrbfObject array;
    array.kind = NrbfObject::Kind::Array;
    // Claims the id while the elements are read; the array is filled as a local and moved in
    // afterwards.
    AddObject(id, NrbfObject{});
    ReadElements(array, total, elementType[0]);
    graph_.objects[id] = std::move(array);
    return NrbfValue::Object(id);
}

NrbfValue NrbfRecordReader::ReadSingleArray(std::uint8_t recordType) {
    const std::int32_t id = ReadObjectId();
    const std::int32_t length = in_.ReadInt32();
    if (length < 0) in_.Fail("negative array length");
    MemberType elementType;
    // Only the primitive form has a type byte after the length.
    if (recordType == ArraySinglePrimitive) {
        elementType.binaryType = Primitive;
        elementType.primitive = ReadPrimitiveType();
    } else if (recordType == ArraySingleString) {
        elementType.binaryType = String;
    }
    NrbfObject array;
    array.kind = NrbfObject::Kind::Array;
    AddObject(id, NrbfObject{});
    ReadElements(array, length, elementType);
    graph_.objects[id] = std::move(array);
    return NrbfValue::Object(id);
}

void NrbfRecordReader::ReadElements(NrbfObject& array, std::int64_t count,
                                    const MemberType& elementType) {
    if (elementType.binaryType == Primitive) {
        const std::size_t size = PrimitiveSize(elementType.primitive);
        // Primitive elements lie back to back without record bytes, so the room can be tested up
        // front: 1000 elements of type 6 need 8000 bytes. Variable-size types count as at least 1
        // byte each.
        in_.RequireRoom(static_cast<std::uint64_t>(count), size ? size : 1, "array elements");
        Spend(count);
        array.values.reserve(static_cast<std::size_t>(count));
        for (std::int64_t i = 0; i < count; ++i)
            array.values.push_back(ReadPrimitive(elementType.primitive));
        return;
    }
    // The bytes left say nothing about the length here, as a short null run can fill many
    // elements. The budget limits it instead, and values grows as records arrive.
    Spend(count);
    std::int64_t filled = 0;
    while (filled < count) {
        const RecordValue record = ReadRecord();
        if (record.messageEnd) in_.Fail("stream ends inside an array");
        if (record.nullRun >= 0) {
            // With a count of 5, an object, a run of 3 and another object take filled to 1, 4 and
            // 5. A longer run would leave more elements than the array declared.
            if (record.nullRun > count - filled) in_.Fail("null run past the end of the array");
            // The added elements are default NrbfValues, which are Null.
            array.values.resize(array.values.size() + static_cast<std::size_t>(record.nullRun));
            filled += record.nullRun;
            continue;
        }
        array.values.push_back(record.value);
        ++filled;
    }
}

}  // namespace game::nrbf
