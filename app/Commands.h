#pragma once
// The sub-commands of the pondbrawl executable. Each lives in its own file and takes the
// arguments after the executable's name (argv[0] is the command's name).
#include <string_view>

struct Command {
    std::string_view name;
    std::string_view usage;    // arguments, for --help
    std::string_view summary;  // one line, for --help
    int (*run)(int argc, char** argv);
};

// Every command of the build, in the order --help lists them.
const Command* Commands(std::size_t& count);
