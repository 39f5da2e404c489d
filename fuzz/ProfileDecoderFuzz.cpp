// One fuzz input: a profile file as it might be found on a device. The decoder must refuse
// it with NrbfError or decode it; any other exception, a crash or a sanitizer report is a
// fault. What decodes must come back unchanged through our own writer, and the fast reader
// and the general one must agree on every input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

#include "game/profile/nrbf/NrbfByteReader.h"
#include "game/profile/nrbf/UserDataReader.h"
#include "game/profile/nrbf/UserDataWriter.h"

namespace {

template <class F>
std::optional<game::UserData> Decode(F read) {
    try {
        return read();
    } catch (const game::nrbf::NrbfError&) {
        return std::nullopt;
    }
}

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "profile decoder fault: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    using game::nrbf::UserDataReader;
    const std::optional<game::UserData> fast = Decode([&] { return UserDataReader::Read(bytes); });
    const std::optional<game::UserData> general =
        Decode([&] { return UserDataReader::ReadAnyLayout(bytes); });
    if (fast.has_value() != general.has_value())
        Fault(fast ? "only the fast reader accepts the input"
                   : "only the general reader accepts it");
    if (!fast) return 0;
    if (!(*fast == *general)) Fault("the two readers decode different records");
    const std::optional<game::UserData> again =
        Decode([&] { return UserDataReader::Read(game::nrbf::UserDataWriter::Write(*fast)); });
    if (!again) Fault("our own encoding of a decoded record is refused");
    if (!(*again == *fast)) Fault("a decoded record changes through our own writer");
    return 0;
}
