#pragma once
// Plain-line log. Every line goes to the current sink (stderr by default); tests swap
// the sink to read what was logged.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Replaces the sink; returns the previous one so a caller can restore it.
    static Sink SetSink(Sink sink);
    static void SetMinimumLevel(LogLevel level);
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() const { return text_; }
    bool Contains(std::string_view part) const { return text_.find(part) != std::string::npos; }
    void Clear() { text_.clear(); }

  private:
    std::string text_;
    Log::Sink previous_;
};

}  // namespace engine
