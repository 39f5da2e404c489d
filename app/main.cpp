#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--version") {
        std::printf("pondbrawl %s\n", PB_VERSION);
        return 0;
    }
    std::printf("usage: pondbrawl [--help] [--version] <command>\n");
    return 0;
}
