/*
 * Sends log lines to one process-wide sink, or to stderr when none is set, with a mutex guarding
 * the sink and the minimum level. These live in function-local statics, so they exist by their
 * first use, even during static initialisation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    // The sink runs under this lock, which is not recursive, so a sink must not log or replace the
    // sink itself.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    // Only stderr output is filtered; a sink receives lines of every level.
    if (static_cast<int>(level) < static_cast<int>(MinimumLevel())) return;
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(SinkMutex());
    MinimumLevel() = level;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
        text_.append(Prefix(level));
        text_.append(line);
        text_.push_back('\n');
    });
}

// Nested captures must end in reverse order, so that each restores a sink that still exists.
LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

}  // namespace engine
