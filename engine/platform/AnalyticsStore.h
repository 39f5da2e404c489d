#pragma once
// The local analytics and attribution service: every event of a run becomes one row of a
// SQLite database (time in UTC, the run's session id, the kind of event, its name and its
// parameters as a JSON object). Appending only queues the event; a worker thread writes
// the queue in one transaction every `flushSeconds`, so the frame never waits for the
// disk. The database runs in WAL mode: a process killed mid-run loses at most the events
// of the last flush interval and never leaves a damaged file.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct AnalyticsParam {
    std::string name;
    std::variant<std::string, std::int64_t> value;
};

// One stored event.
struct AnalyticsRow {
    std::int64_t id = 0;
    std::string time;  // "2026-12-25T15:30:07.123Z"
    std::string session;
    std::string kind;  // "analytics" or "attribution"
    std::string name;
    std::string params;  // a JSON object
};

class AnalyticsStore {
  public:
    static constexpr std::string_view kFileName = "analytics.sqlite";
    static constexpr std::string_view kAnalytics = "analytics";
    static constexpr std::string_view kAttribution = "attribution";

    AnalyticsStore() = default;
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // Opens (creating when missing) the database at `path` and starts the writer. False,
    // with `error` set, when it cannot be opened; appends are then dropped.
    bool Open(const std::string& path, std::string* error = nullptr, double flushSeconds = 0.25);
    bool IsOpen() const { return open_; }
    const std::string& SessionId() const { return session_; }

    // Queues one event (any thread; cheap). Dropped when the store is not open.
    void Append(std::string_view kind, std::string_view name,
                std::vector<AnalyticsParam> params = {});
    // Returns once every event queued so far is written.
    void Flush();
    // Writes what is queued and closes the database.
    void Close();

    // The last events written (at most kRecent, oldest first) for the debug panel: kept
    // by the writer, so the frame thread pays nothing for them.
    static constexpr std::size_t kRecent = 12;
    std::vector<AnalyticsRow> Recent() const;

    // Rows of the database at `path` whose time is at or after `since` (an ISO 8601 UTC
    // prefix such as "2026-12-25" or "2026-12-25T15:30"; empty: all), in the order they
    // were written. False, with `error` set, when the file cannot be read.
    static bool ReadRows(const std::string& path, const std::string& since,
                         std::vector<AnalyticsRow>& rows, std::string* error = nullptr);

  private:
    struct Pending {
        std::int64_t unixMillis;
        std::string kind;
        std::string name;
        std::vector<AnalyticsParam> params;
    };
    void Run();
    bool WriteBatch(std::vector<Pending>& batch);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool open_ = false;
    std::string session_;
    double flushSeconds_ = 0.25;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<Pending> queue_;
    std::uint64_t queuedCount_ = 0;   // events queued since Open
    std::uint64_t writtenCount_ = 0;  // events the writer has finished with
    bool stop_ = false;
    bool flushNow_ = false;
    std::thread worker_;
    std::deque<AnalyticsRow> recent_;  // guarded by mutex_
};

}  // namespace engine
