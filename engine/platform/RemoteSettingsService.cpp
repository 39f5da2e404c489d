/*
 * Loads key/value settings and reads them back as typed values. Fetch takes the JSON from a file
 * or over HTTP, and both paths end in Complete, which records the outcome in info_ and stores the
 * values in fetched_. The getters read through Value, which sees only active_ and defaults_, so
 * new values stay hidden until Activate copies them. A fetch that fails leaves fetched_ and
 * active_ as they were.
 */
#include "engine/platform/RemoteSettingsService.h"

#include <cmath>
#include <stdexcept>

#include "engine/platform/Http.h"
#include "engine/platform/ServiceClock.h"
#include "engine/platform/Storage.h"

namespace engine {
namespace {

bool IsHttp(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// A whole-text number ("30", "2.5"); anything else is not one.
double ParseNumber(const std::string& text) {
    std::size_t used = 0;
    const double v = std::stod(text, &used);
    // stod stops at the first character it cannot use: "30s" gives 30 with used at 2 of 3, and is
    // refused here.
    if (used != text.size()) throw std::invalid_argument("not a number: " + text);
    return v;
}

}  // namespace

void RemoteSettingsService::Fetch(std::function<void(bool ok)> onDone) {
    info_.status = RemoteFetchStatus::Pending;
    if (address_.empty()) {
        info_.status = RemoteFetchStatus::Failure;
        info_.reason = RemoteFailureReason::Error;
        info_.error = "no settings address";
        if (onDone) onDone(false);
        return;
    }
    if (!IsHttp(address_)) {
        const StorageReadResult read = Storage::ReadFile(address_, kMaxBytes);
        // File content gets the same checks as an HTTP answer with status 200. If those fail,
        // Complete has already set the reason, so only an unread file is handled below.
        const bool ok =
            read.bytes && Complete(200, std::string(read.bytes->begin(), read.bytes->end()), "");
        if (!read.bytes) {
            info_.status = RemoteFetchStatus::Failure;
            info_.reason = RemoteFailureReason::Error;
            info_.error =
                read.failure == StorageFailure::Missing ? "no file " + address_ : read.error;
        }
        if (onDone) onDone(ok);
        return;
    }
    HttpRequest request;
    request.url = address_;
    request.timeoutSeconds = timeoutSeconds_;
    request.maxBytes = kMaxBytes;
    // The callback keeps a bare this, so the service has to outlive the request.
    Http::Get(request, [this, onDone = std::move(onDone)](const HttpResult& r) {
        const bool ok = Complete(r.ok ? 200 : r.status, r.body, r.error);
        if (onDone) onDone(ok);
    });
}

bool RemoteSettingsService::Complete(long status, const std::string& body,
                                     const std::string& error) {
    info_.status = RemoteFetchStatus::Failure;
    info_.reason = RemoteFailureReason::Error;
    if (status == 429) {
        info_.reason = RemoteFailureReason::Throttled;
        double wait = kDefaultThrottleSeconds;
        // Parsing without exceptions: bad text gives a discarded value, which is not an object, so
        // the default wait stands. At clock 1000 a retry_after of 30 gives 1030; a missing, zero
        // or non-number one gives 1060.
        const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
        if (answer.is_object() && answer.contains("retry_after") &&
            answer["retry_after"].is_number() && answer["retry_after"].get<double>() > 0)
            wait = answer["retry_after"].get<double>();
        info_.throttledUntil = ServiceClock::Now() + wait;
        info_.error = "throttled";
        return false;
    }
    if (status != 200) {
        info_.error = error.empty() ? "status " + std::to_string(status) : error;
        return false;
    }
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) {
        info_.error = "the answer is not a JSON object";
        return false;
    }
    // The new answer replaces the old set whole, so a key it lacks reads as its default after the
    // next Activate. Nulls, arrays and nested objects are dropped and fall back the same way.
    fetched_.clear();
    for (const auto& [key, value] : answer.items())
        if (value.is_primitive() && !value.is_null()) fetched_[key] = value;
    info_.status = RemoteFetchStatus::Success;
    info_.fetchTime = ServiceClock::Now();
    info_.error.clear();
    return true;
}

const nlohmann::json& RemoteSettingsService::Value(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    throw std::out_of_range("no remote setting " + key);
}

double RemoteSettingsService::GetDouble(const std::string& key) const {
    const nlohmann::json& v = Value(key);
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    return ParseNumber(v.get<std::string>());
}

long long RemoteSettingsService::GetLong(const std::string& key) const {
    const double v = GetDouble(key);
    // Checked first because casting NaN, infinity or a value beyond the range is undefined; 9.0e18
    // lies just under the long long limit of about 9.22e18. The cast drops the fraction, so "2.5"
    // reads as 2.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e18) throw std::invalid_argument("out of range");
    return static_cast<long long>(v);
}

std::string RemoteSettingsService::GetString(const std::string& key) const {
    const nlohmann::json& v = Value(key);
    return v.is_string() ? v.get<std::string>() : v.dump();
}

bool RemoteSettingsService::GetBool(const std::string& key) const {
    const nlohmann::json& v = Value(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    // Text is matched exactly: "True" or "yes" throws, and so does the text "0.0", though the
    // number 0.0 is false.
    const std::string t = v.get<std::string>();
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0" || t.empty()) return false;
    throw std::invalid_argument("not a yes/no: " + t);
}

}  // namespace engine
