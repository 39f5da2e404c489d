#pragma once
// The local remote-settings service. A fetch reads one JSON object of key -> value from
// the settings address: an http(s) address (through Http: capped in size, timed out) or
// a file path. Fetched values count once activated; until then, and for keys the answer
// lacks, a value reads as its registered default. Without an address a fetch fails at
// once, so callers keep their fallbacks.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

enum class RemoteFetchStatus { Success, Failure, Pending };
enum class RemoteFailureReason { Unknown, Throttled, Error };

struct RemoteFetchInfo {
    RemoteFetchStatus status = RemoteFetchStatus::Pending;
    RemoteFailureReason reason = RemoteFailureReason::Unknown;
    double fetchTime = 0.0;       // service clock, of the last successful fetch
    double throttledUntil = 0.0;  // service clock
    std::string error;            // why the last fetch failed, for the log
};

class RemoteSettingsService {
  public:
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr double kTimeoutSeconds = 5.0;
    // A throttling answer without its own "retry_after" (seconds) holds off this long.
    static constexpr double kDefaultThrottleSeconds = 60.0;

    // "http://...", "https://..." or a file; empty: no address.
    void SetAddress(std::string address) { address_ = std::move(address); }
    void SetTimeout(double seconds) { timeoutSeconds_ = seconds; }
    const std::string& Address() const { return address_; }

    void SetDefaults(std::map<std::string, nlohmann::json> defaults) {
        defaults_ = std::move(defaults);
    }
    // Starts the fetch; onDone(ok) runs on the main thread (at once for a file or no
    // address, at a later frame's Http pump for an http address).
    void Fetch(std::function<void(bool ok)> onDone);
    // Makes the last fetched values the ones read.
    void Activate() { active_ = fetched_; }
    const RemoteFetchInfo& Info() const { return info_; }

    // The active value of `key`, else its default. Throws std::out_of_range when neither
    // exists, std::invalid_argument when the value cannot be read as asked.
    double GetDouble(const std::string& key) const;
    long long GetLong(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    bool GetBool(const std::string& key) const;

  private:
    const nlohmann::json& Value(const std::string& key) const;
    bool Complete(long status, const std::string& body, const std::string& error);

    std::string address_;
    double timeoutSeconds_ = kTimeoutSeconds;
    std::map<std::string, nlohmann::json> defaults_;
    std::map<std::string, nlohmann::json> fetched_;
    std::map<std::string, nlohmann::json> active_;
    RemoteFetchInfo info_;
};

}  // namespace engine
