// Random edits of the shipped content files, each played through `pondbrawl content check`
// and `pondbrawl sim` in a child process under a time limit: every case must end in a
// clean error (exit 1 with its lines) or a clean run, never a crash, a sanitizer report,
// an uncaught exception or a hang. The cases are fixed by their seeds; PB_FUZZ_SEED shifts
// them to explore others.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kCases = 32;
constexpr auto kTimeLimit = std::chrono::seconds(90);

struct Outcome {
    bool timedOut = false;
    int exitCode = -1;  // -1: ended by a signal
    int signal = 0;
    std::string output;  // stdout and stderr
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game's executable with its output in a file, killed at the time limit.
Outcome RunGame(const std::vector<std::string>& args, const fs::path& contentDir,
                const fs::path& outFile) {
    Outcome o;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("PONDBRAWL_CONTENT_DIR", contentDir.c_str(), 1);
        // A sanitizer's report must not pass for the game's own exit status 1.
        for (const auto& [name, extra] :
             {std::pair{"ASAN_OPTIONS", "exitcode=86"},
              std::pair{"UBSAN_OPTIONS", "halt_on_error=1:exitcode=87:print_stacktrace=1"}}) {
            const char* now = std::getenv(name);
            const std::string value = now && *now ? std::string(now) + ":" + extra : extra;
            ::setenv(name, value.c_str(), 1);
        }
        const std::string out = outFile.string();
        // Both appending, so neither writes over the other.
        std::ofstream(out, std::ios::trunc).close();
        if (!std::freopen(out.c_str(), "a", stdout) || !std::freopen(out.c_str(), "a", stderr))
            ::_exit(120);
        std::vector<char*> argv;
        std::string exe = PB_APP_PATH;
        argv.push_back(exe.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(121);
    }
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            o.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
    o.output = ReadFile(outFile);
    return o;
}

// Every node of a document, by its JSON pointer.
void Collect(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) Collect(it.value(), at / it.key(), out);
    else if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i) Collect(j[i], at / i, out);
}

// A number no double holds is written into the text, as a designer's typo would be.
constexpr const char* kHugeMark = "@@huge-number@@";

struct Edit {
    std::string file;
    std::string what;
    std::string text;  // the edited file
};

Edit MakeEdit(std::mt19937& rng, const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    const fs::path file = files[pick(files.size())];
    Edit edit;
    edit.file = fs::relative(file, dir).generic_string();
    const std::string original = ReadFile(file);
    const int kind = static_cast<int>(pick(12));
    if (kind == 0) {
        // A file cut short.
        edit.what = "cut short";
        edit.text = original.substr(0, pick(original.size()));
        return edit;
    }
    Json doc = Json::parse(original);
    std::vector<Json::json_pointer> nodes;
    Collect(doc, Json::json_pointer(), nodes);
    // Numbers are where most mistakes are made: favour them.
    std::vector<Json::json_pointer> numbers;
    for (const auto& p : nodes)
        if (doc.at(p).is_number()) numbers.push_back(p);
    const bool onNumber = !numbers.empty() && kind <= 7;
    const Json::json_pointer at =
        onNumber ? numbers[pick(numbers.size())] : nodes[pick(nodes.size())];
    Json& node = doc[at];
    static const std::vector<Json> kNumbers = {0,      -1,      1e9,   -1e9,  2147483648.0,
                                               1e300,  -1e300,  0.5,   1e-30, 9007199254740993.0,
                                               100000, -100000, 65536, 3.5};
    edit.what = at.to_string() + ": ";
    switch (kind) {
        case 1:
            edit.what += "a number no double holds";
            node = kHugeMark;
            break;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            if (onNumber) {
                node = kNumbers[pick(kNumbers.size())];
                edit.what += "the number " + node.dump();
            } else {
                node = Json::array();
                edit.what += "an empty list";
            }
            break;
        case 8:
            // Another type.
            node = std::vector<Json>{"text", nullptr, true, Json::object(),
                                     Json::array({1, 2})}[pick(5)];
            edit.what += "now " + node.dump();
            break;
        case 9:
        case 10:
            // Removed.
            if (at.empty()) {
                doc = Json::object();
            } else {
                Json& parent = doc[at.parent_pointer()];
                if (parent.is_object())
                    parent.erase(at.back());
                else
                    parent.erase(static_cast<std::size_t>(std::stoul(at.back())));
            }
            edit.what += "removed";
            break;
        default:
            // A list or object emptied, or a list grown to many copies of an element.
            if (node.is_array() && !node.empty() && pick(2) == 0) {
                const Json first = node[0];
                for (int i = 0; i < 200; ++i) node.push_back(first);
                edit.what += "200 more copies of the first element";
            } else if (node.is_array() || node.is_object()) {
                node = node.is_array() ? Json::array() : Json::object();
                edit.what += "emptied";
            } else {
                node = nullptr;
                edit.what += "null";
            }
    }
    edit.text = doc.dump(2);
    const std::string quoted = std::string("\"") + kHugeMark + "\"";
    if (auto pos = edit.text.find(quoted); pos != std::string::npos)
        edit.text.replace(pos, quoted.size(), "1e400");
    return edit;
}

// A clean end: the game's own exit status, no signal, no sanitizer report, and a failure
// that says why.
void ExpectClean(const Outcome& o, const std::string& command, const Edit& edit,
                 const fs::path& contentDir) {
    const std::string where =
        command + " after " + edit.file + " " + edit.what + "\n" + o.output.substr(0, 4000);
    EXPECT_FALSE(o.timedOut) << "hang: " << where;
    EXPECT_EQ(o.signal, 0) << "crash: " << where;
    EXPECT_TRUE(o.exitCode == 0 || o.exitCode == 1) << "exit " << o.exitCode << ": " << where;
    EXPECT_EQ(o.output.find("Sanitizer"), std::string::npos) << where;
    EXPECT_EQ(o.output.find("runtime error:"), std::string::npos) << where;
    EXPECT_EQ(o.output.find("terminate called"), std::string::npos) << where;
    if (o.exitCode == 1) {
        // The reason names the content file (or folder) at fault.
        EXPECT_NE(o.output.find(contentDir.string()), std::string::npos) << where;
    }
}

class ContentFuzz : public ::testing::TestWithParam<int> {};

TEST_P(ContentFuzz, AnEditEndsInACleanErrorOrACleanRun) {
    const char* shift = std::getenv("PB_FUZZ_SEED");
    const unsigned seed = static_cast<unsigned>(GetParam()) +
                          (shift ? static_cast<unsigned>(std::strtoul(shift, nullptr, 10)) : 0u);
    std::mt19937 rng(seed);
    const fs::path dir = fs::temp_directory_path() /
                         ("pb-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    fs::remove_all(dir);
    fs::create_directories(dir / "content");
    fs::copy(fs::path(PB_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
    const Edit edit = MakeEdit(rng, dir / "content");
    std::ofstream(dir / "content" / edit.file, std::ios::binary | std::ios::trunc) << edit.text;
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + edit.file + " " + edit.what);

    const Outcome check = RunGame({"content", "check"}, dir / "content", dir / "check.txt");
    ExpectClean(check, "content check", edit, dir / "content");
    const Outcome sim = RunGame({"sim", "--matches", "1", "--seed", std::to_string(seed)},
                                dir / "content", dir / "sim.txt");
    ExpectClean(sim, "sim", edit, dir / "content");
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ContentFuzz, ::testing::Range(0, kCases));

}  // namespace
}  // namespace game::testing
