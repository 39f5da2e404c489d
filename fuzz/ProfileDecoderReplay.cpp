// Feeds files (or every file of folders) to the fuzz target once each, without libFuzzer:
// the seed corpus and the inputs that once failed stay checked in every build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Feed(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    int fed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        if (!std::filesystem::exists(arg)) {
            std::fprintf(stderr, "fuzz_profile_replay: %s does not exist\n", argv[i]);
            return 2;
        }
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) Feed(entry.path()), ++fed;
        } else {
            Feed(arg), ++fed;
        }
    }
    std::printf("fuzz_profile_replay: %d inputs, all decoded or refused cleanly\n", fed);
    return fed > 0 ? 0 : 2;
}
