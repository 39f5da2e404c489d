#pragma once
// A fresh data folder for each test of a command, and the run's state reset around it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Storage.h"
#include "game/match/RunState.h"

namespace game::testing {

class DataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Not under $TMPDIR: some tests point it at a folder that cannot be written.
        char pattern[] = "/tmp/pb-app-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        dir_ = made;
        RunState::ResetAll();
    }
    void TearDown() override {
        RunState::ResetAll();
        engine::Storage::SetDataDirOverride("");
        std::filesystem::remove_all(dir_);
    }

    // `argv` for a command's entry, `args[0]` its name.
    struct Argv {
        explicit Argv(std::vector<std::string> a) : args(std::move(a)) {
            for (auto& s : args) ptrs.push_back(s.data());
        }
        int argc() { return static_cast<int>(ptrs.size()); }
        char** argv() { return ptrs.data(); }
        std::vector<std::string> args;
        std::vector<char*> ptrs;
    };

    std::filesystem::path dir_;
};

}  // namespace game::testing
