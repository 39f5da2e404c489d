#include "app/ContentCommand.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLibrary.h"
#include "game/match/ContentCheck.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: pondbrawl content check [--content DIR]\n"
                 "  Loads every content file and template, bakes every map's navigation mesh\n"
                 "  and prints a JSON summary. Exit status 1 when anything is wrong; each\n"
                 "  error names the file, the template and the field.\n");
}

}  // namespace

int RunContentCommand(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        PrintUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (std::string_view(argv[1]) != "check") {
        std::fprintf(stderr, "pondbrawl content: unknown sub-command '%s'\n", argv[1]);
        PrintUsage(stderr);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            engine::Resources::SetContentDir(argv[++i]);
        } else {
            std::fprintf(stderr, "pondbrawl content check: unknown option '%s'\n", argv[i]);
            PrintUsage(stderr);
            return 2;
        }
    }
    // The summary goes to stdout as JSON; the engine's own log lines stay on stderr.
    const game::ContentCheck::Report report = game::ContentCheck::Run();
    std::printf("%s\n", report.ToJson().dump(2).c_str());
    for (const std::string& e : report.errors) std::fprintf(stderr, "error: %s\n", e.c_str());
    std::fflush(stdout);
    // The templates go now, while the engine's facilities they unregister from still exist
    // (at exit the order of static destruction is not ours to choose).
    engine::TemplateLibrary::Clear();
    return report.ok() ? 0 : 1;
}
