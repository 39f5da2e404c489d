#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct Done {
    HttpResult result;
    Http::Callback callback;
};

std::mutex& M() {
    static std::mutex m;
    return m;
}
std::deque<Done>& Finished() {
    static std::deque<Done> d;
    return d;
}
std::atomic<int>& Running() {
    static std::atomic<int> n{0};
    return n;
}

struct Sink {
    std::string* body;
    std::size_t cap;
    bool overflow = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * n;
    if (sink->body->size() + bytes > sink->cap) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    sink->body->append(data, bytes);
    return bytes;
}

HttpResult Fetch(const HttpRequest& req) {
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpResult r;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        r.error = "cannot start an HTTP client";
        return r;
    }
    Sink sink{&r.body, req.maxBytes};
    const long timeoutMs = static_cast<long>(req.timeoutSeconds * 1000.0);
    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    if (sink.overflow) {
        r.error = "answer larger than " + std::to_string(req.maxBytes) + " bytes";
        r.body.clear();
    } else if (code != CURLE_OK) {
        r.error = curl_easy_strerror(code);
        r.body.clear();
    } else if (r.status != 200) {
        r.error = "HTTP status " + std::to_string(r.status);
    } else {
        r.ok = true;
    }
    return r;
}

}  // namespace

void Http::Get(const HttpRequest& request, Callback onDone) {
    static const bool pumpInstalled = [] {
        Engine::AddSystem(FramePhase::Input, "http", [] { Http::Pump(); });
        return true;
    }();
    (void)pumpInstalled;
    if (request.url.empty()) {
        std::lock_guard lock(M());
        Finished().push_back({HttpResult{false, 0, {}, "no address set"}, std::move(onDone)});
        return;
    }
    ++Running();
    std::thread([request, cb = std::move(onDone)]() mutable {
        HttpResult r = Fetch(request);
        std::lock_guard lock(M());
        Finished().push_back({std::move(r), std::move(cb)});
        --Running();
    }).detach();
}

void Http::Pump() {
    std::deque<Done> ready;
    {
        std::lock_guard lock(M());
        ready.swap(Finished());
    }
    for (auto& d : ready)
        if (d.callback) d.callback(d.result);
}

int Http::Pending() {
    std::lock_guard lock(M());
    return Running().load() + static_cast<int>(Finished().size());
}

void Http::Drain() {
    while (Running().load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Pump();
}

}  // namespace engine
