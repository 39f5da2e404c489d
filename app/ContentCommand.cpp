#include "app/ContentCommand.h"

#include "app/CommandLine.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLibrary.h"
#include "game/match/ContentCheck.h"

int RunContentCommand(int argc, char** argv) {
    CLI::App app("The designers' safety net for the content files.", "pondbrawl content");
    app.require_subcommand(1);
    CLI::App* check = app.add_subcommand(
        "check",
        "load every content file and template, bake every map's navigation mesh and print a "
        "JSON summary; exit status 1 when anything is wrong, each error naming the file, the "
        "template and the field; warnings (content the game plays on without) are printed and "
        "counted but do not fail it");
    std::string dir;
    check->add_option("--content", dir, "the content folder to check")->check(cli::NonEmpty());
    if (const std::optional<int> rc = cli::Parse(app, argc, argv)) return *rc;
    if (!dir.empty()) engine::Resources::SetContentDir(dir);
    // The summary goes to stdout as JSON and every fault is one of its lines; the loaders'
    // own log lines would only repeat them.
    const engine::Log::Sink previous =
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    const game::ContentCheck::Report report = game::ContentCheck::Run();
    engine::Log::SetSink(previous);
    std::printf("%s\n", report.ToJson().dump(2).c_str());
    for (const std::string& e : report.errors) std::fprintf(stderr, "error: %s\n", e.c_str());
    for (const std::string& w : report.warnings) std::fprintf(stderr, "warning: %s\n", w.c_str());
    std::fprintf(stderr, "content check: %zu errors, %zu warnings\n", report.errors.size(),
                 report.warnings.size());
    std::fflush(stdout);
    // The templates go now, while the engine's facilities they unregister from still exist
    // (at exit the order of static destruction is not ours to choose).
    engine::TemplateLibrary::Clear();
    return report.ok() ? 0 : 1;
}
