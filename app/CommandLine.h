#pragma once
// What the commands' option parsing shares (CLI11): checks of numeric options that take
// the option's text whole and name the allowed range, a check that an output file can be
// written, and one run of the parser with the commands' exit statuses: 0 after --help, 2
// for a bad command line. Header only, so the suites that compile a command's source
// directly need nothing more.
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace cli {

namespace detail {

template <class T>
std::optional<T> Whole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Digits with an optional leading '-': a whole number, even one too large for any type.
inline bool LooksWhole(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

inline std::optional<double> Finite(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class T>
std::string Range(T lo, T hi) {
    return "[" + CLI::detail::to_string(lo) + ", " + CLI::detail::to_string(hi) + "]";
}

}  // namespace detail

// A whole decimal number in [lo, hi]: no '+', no fraction, no hex, nothing after it.
inline CLI::Validator IntegerIn(long long lo, long long hi) {
    const std::string range = detail::Range(lo, hi);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const std::optional<long long> v = detail::Whole<long long>(text);
            if (!v && detail::LooksWhole(text))
                return text + " is outside the allowed range " + range;
            if (!v) return "\"" + text + "\" is not a whole number in " + range;
            if (*v < lo || *v > hi) return text + " is outside the allowed range " + range;
            return {};
        },
        "in " + range);
}

// A finite decimal number in [lo, hi]: never NaN or an infinity.
inline CLI::Validator NumberIn(double lo, double hi) {
    const std::string range = detail::Range(lo, hi);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const std::optional<double> v = detail::Finite(text);
            if (!v) return "\"" + text + "\" is not a number in " + range;
            if (*v < lo || *v > hi) return text + " is outside the allowed range " + range;
            return {};
        },
        "in " + range);
}

struct Size {
    int width = 0;
    int height = 0;
};

// "WxH": two whole numbers and nothing else.
inline std::optional<Size> ParseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> w = detail::Whole<int>(text.substr(0, x));
    const std::optional<int> h = detail::Whole<int>(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return Size{*w, *h};
}

// "WxH", width and height each in [lo, hi].
inline CLI::Validator SizeIn(int lo, int hi) {
    const std::string range = detail::Range(lo, hi);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const std::optional<Size> s = ParseSize(text);
            if (!s) return "\"" + text + "\" is not a size WxH, for example 1080x1920";
            if (s->width < lo || s->width > hi || s->height < lo || s->height > hi)
                return text + ": width and height must each be in " + range;
            return {};
        },
        "WxH, each in " + range);
}

inline CLI::Validator NonEmpty() {
    return CLI::Validator(
        [](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; },
        "");
}

// A file this process can create or replace: checked before any work is done for it.
inline CLI::Validator WritableFile() {
    return CLI::Validator(
        [](std::string& path) -> std::string {
            if (path.empty()) return "must not be empty";
            struct stat st {};
            if (::stat(path.c_str(), &st) == 0) {
                if (!S_ISREG(st.st_mode)) return path + " is not a file";
                if (::access(path.c_str(), W_OK) != 0)
                    return "cannot write " + path + ": " + std::strerror(errno);
                return {};
            }
            std::filesystem::path folder = std::filesystem::path(path).parent_path();
            if (folder.empty()) folder = ".";
            if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return "cannot write " + path + ": there is no folder " + folder.string();
            if (::access(folder.c_str(), W_OK | X_OK) != 0)
                return "cannot write " + path + ": " + std::strerror(errno);
            return {};
        },
        "FILE");
}

// Parses argv (argv[0] is the command's name). Nothing when the command should go on,
// else the exit status; help goes to stdout, a bad command line to stderr as one line
// "<app name>: <what is wrong> (see --help)".
inline std::optional<int> Parse(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s (see --help)\n", app.get_name().c_str(), e.what());
        return 2;
    }
    return std::nullopt;
}

}  // namespace cli
