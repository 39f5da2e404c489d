/*
 * Queues events in memory and writes them to SQLite from one worker thread. Append stamps an event
 * and adds it to the queue; Run takes the whole queue on a timer, on Flush or on Close, and hands
 * it to WriteBatch as one transaction. The mutex guards the queue, the counters, the stop and
 * flush flags and the recent rows, while the database handle and the insert statement belong to
 * the worker between Open and Close. ReadRows stands apart and uses a connection of its own.
 */
#include "engine/platform/AnalyticsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time TEXT NOT NULL,"
    " session TEXT NOT NULL,"
    " kind TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " params TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_time ON events(time);";

std::string NewSessionId() {
    // Not the engine's random: drawing from it would change what a seeded run plays.
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string id(16, '0');
    for (char& c : id) c = "0123456789abcdef"[digit(device)];
    return id;
}

// The fixed width fields, largest unit first, make text order equal time order, which the
// comparison in ReadRows relies on. 1500 gives "1970-01-01T00:00:01.500Z".
std::string IsoTime(std::int64_t unixMillis) {
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(unixMillis % 1000));
    return text;
}

std::string ParamsJson(const std::vector<AnalyticsParam>& params) {
    // The ordered object keeps the parameters in the caller's order; a repeated name overwrites
    // the earlier value.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const AnalyticsParam& p : params)
        std::visit([&](const auto& v) { object[p.name] = v; }, p.value);
    return object.dump();
}

std::string SqliteError(sqlite3* db, const std::string& what) {
    // SQLite leaves the handle null when it cannot allocate one, so there is no connection to ask
    // for a message.
    return what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

}  // namespace

AnalyticsStore::~AnalyticsStore() {
    Close();
}

bool AnalyticsStore::Open(const std::string& path, std::string* error, double flushSeconds) {
    // Ends any earlier worker first, since it uses the handle, statement and session id that are
    // replaced below.
    Close();
    recent_.clear();  // no writer runs now
    // SQLite can hand back a connection even when opening fails, so it has to be closed on this
    // path too. The statement goes before its connection.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (insert_) sqlite3_finalize(insert_);
        if (db_) sqlite3_close(db_);
        insert_ = nullptr;
        db_ = nullptr;
        return false;
    };
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return fail(SqliteError(db_, "cannot open " + path));
    // Set before the first statement, so the setup as well waits up to 2 seconds for another
    // connection's lock instead of failing at once.
    sqlite3_busy_timeout(db_, 2000);
    char* message = nullptr;
    const std::string setup =
        std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") + kSchema;
    if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : "unknown error";
        sqlite3_free(message);
        return fail("cannot prepare " + path + ": " + why);
    }
    // Must follow the schema: preparing the insert fails while the table does not exist.
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO events(time, session, kind, name, params) "
                           "VALUES(?, ?, ?, ?, ?)",
                           -1, &insert_, nullptr) != SQLITE_OK)
        return fail(SqliteError(db_, "cannot prepare the insert"));
    session_ = NewSessionId();
    // Zero or a negative interval would make the worker loop without rest, so it falls back to
    // 0.25.
    flushSeconds_ = flushSeconds > 0.0 ? flushSeconds : 0.25;
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
        queue_.clear();
        queuedCount_ = writtenCount_ = 0;
    }
    open_ = true;
    // Started last, because the worker reads the handle, statement, session id and interval
    // without a lock.
    worker_ = std::thread([this] { Run(); });
    return true;
}

void AnalyticsStore::Append(std::string_view kind, std::string_view name,
                            std::vector<AnalyticsParam> params) {
    if (!open_) return;
    // Stamped when queued, not when written, so the flush delay does not shift the event's time.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    std::lock_guard lock(mutex_);
    queue_.push_back(Pending{millis, std::string(kind), std::string(name), std::move(params)});
    ++queuedCount_;
}

void AnalyticsStore::Flush() {
    if (!open_) return;
    std::unique_lock lock(mutex_);
    // Waits just for what is queued now: with 5 events queued so far the target is 5, and later
    // ones do not prolong the wait.
    const std::uint64_t target = queuedCount_;
    flushNow_ = true;
    wake_.notify_one();
    written_.wait(lock, [&] { return writtenCount_ >= target || stop_; });
}

void AnalyticsStore::Close() {
    if (!open_) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep.
        stop_ = true;
    }
    wake_.notify_one();
    // The worker empties the queue before it returns, so the statement and connection must stay
    // open until the join.
    worker_.join();
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
    insert_ = nullptr;
    db_ = nullptr;
    open_ = false;
}

void AnalyticsStore::Run() {
    std::vector<Pending> batch;
    for (;;) {
        bool stopping = false;
        {
            std::unique_lock lock(mutex_);
            // A timeout goes on just like a wake-up, which gives the regular write. Once stop_ is
            // set the wait returns at once.
            wake_.wait_for(lock, std::chrono::duration<double>(flushSeconds_),
                           [&] { return stop_ || flushNow_; });
            flushNow_ = false;
            stopping = stop_;
            // The swap keeps the lock short: Append can fill the queue again while the disk work
            // runs. batch is empty here, so the queue starts empty.
            batch.swap(queue_);
        }
        const std::size_t count = batch.size();
        if (count > 0) WriteBatch(batch);
        batch.clear();
        {
            std::lock_guard lock(mutex_);
            // Counts the batch whether or not WriteBatch succeeded; otherwise a failed write would
            // leave Flush waiting.
            writtenCount_ += count;
        }
        written_.notify_all();
        if (stopping) {
            std::lock_guard lock(mutex_);
            // Events may have arrived while the last batch was being written, so the loop goes
            // round again until the queue is empty.
            if (queue_.empty()) return;
        }
    }
}

bool AnalyticsStore::WriteBatch(std::vector<Pending>& batch) {
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(SqliteError(db_, "Analytics: cannot start a write; events dropped"));
        return false;
    }
    for (const Pending& e : batch) {
        const std::string time = IsoTime(e.unixMillis);
        const std::string params = ParamsJson(e.params);
        sqlite3_bind_text(insert_, 1, time.c_str(), -1, SQLITE_TRANSIENT);
        // SQLITE_STATIC makes no copy, which holds because session_ does not change while the
        // worker runs. The other texts are bound as copies.
        sqlite3_bind_text(insert_, 2, session_.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert_, 3, e.kind.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 4, e.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 5, params.c_str(), -1, SQLITE_TRANSIENT);
        // A failed insert is logged and the rest of the batch goes on.
        if (sqlite3_step(insert_) != SQLITE_DONE)
            Log::Error(SqliteError(db_, "Analytics: an event was not written"));
        // The statement must be reset before it can take new values for the next event.
        sqlite3_reset(insert_);
        // Earlier events of a long batch would be pushed out again, so they skip the lock: of 40
        // events, indexes 28 to 39 are kept. Their id stays 0, as the database's own id is not
        // read back.
        if (&e + kRecent >= batch.data() + batch.size()) {
            std::lock_guard lock(mutex_);
            recent_.push_back(AnalyticsRow{0, time, session_, e.kind, e.name, params});
            if (recent_.size() > kRecent) recent_.pop_front();
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(SqliteError(db_, "Analytics: a batch of events was not written"));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

std::vector<AnalyticsRow> AnalyticsStore::Recent() const {
    std::lock_guard lock(mutex_);
    return {recent_.begin(), recent_.end()};
}

bool AnalyticsStore::ReadRows(const std::string& path, const std::string& since,
                              std::vector<AnalyticsRow>& rows, std::string* error) {
    sqlite3* db = nullptr;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        sqlite3_close(db);
        return false;
    };
    // Read-only mode makes a missing file an error instead of creating an empty database.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail(SqliteError(db, "cannot open " + path));
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT id, time, session, kind, name, params FROM events "
                           "WHERE time >= ? ORDER BY id",
                           -1, &select, nullptr) != SQLITE_OK)
        return fail(SqliteError(db, "cannot read " + path));
    sqlite3_bind_text(select, 1, since.c_str(), -1, SQLITE_TRANSIENT);
    auto text = [&](int column) {
        const unsigned char* t = sqlite3_column_text(select, column);
        // A NULL column comes back as a null pointer, which std::string must not be given.
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    int rc = SQLITE_ROW;
    // Rows are added to what the caller's vector already holds, and those read before an error
    // stay in it.
    while ((rc = sqlite3_step(select)) == SQLITE_ROW)
        rows.push_back(AnalyticsRow{sqlite3_column_int64(select, 0), text(1), text(2), text(3),
                                    text(4), text(5)});
    // Finalized before either close below, because SQLite refuses to close a connection that still
    // has a statement.
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(SqliteError(db, "cannot read " + path));
    sqlite3_close(db);
    return true;
}

}  // namespace engine
