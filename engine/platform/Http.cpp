#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr int kMaxRedirects = 3;

struct Done {
    HttpResult result;
    Http::Callback callback;
};

// A request's worker. It is joined by the main thread once it has finished (Pump) or at
// exit (Shutdown), so no worker ever runs while the state below is destroyed.
struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
};

std::mutex& M() {
    static std::mutex m;
    return m;
}
std::deque<Done>& Finished() {
    static std::deque<Done> d;
    return d;
}
std::list<Worker>& Workers() {  // main thread only
    static std::list<Worker> w;
    return w;
}
std::atomic<int>& Running() {
    static std::atomic<int> n{0};
    return n;
}
// Set while shutting down: transfers in flight give up at their next progress report.
std::atomic<bool>& Cancelled() {
    static std::atomic<bool> c{false};
    return c;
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

int Progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return Cancelled().load() ? 1 : 0;  // non-zero aborts the transfer
}

std::string SchemeOf(std::string_view url) {
    const std::size_t colon = url.find("://");
    std::string scheme(url.substr(0, colon == std::string_view::npos ? 0 : colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// The transfer of one address, without following redirects (the caller checks each).
CURLcode Perform(const HttpRequest& req, const std::string& url, Sink& sink, HttpResult& r,
                 std::string& redirect) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return CURLE_FAILED_INIT;
    const long timeoutMs = static_cast<long>(req.timeoutSeconds * 1000.0);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    char* location = nullptr;
    redirect.clear();
    if (code == CURLE_OK && curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr)
        redirect = location;
    curl_easy_cleanup(curl);
    return code;
}

HttpResult Fetch(const HttpRequest& req) {
    HttpResult r;
    Sink sink{&r.body, req.maxBytes};
    std::string url = req.url;
    const auto fail = [&](std::string error) {
        r.error = std::move(error);
        r.body.clear();
        return r;
    };
    for (int hops = 0;; ++hops) {
        std::string redirect;
        r.body.clear();
        const CURLcode code = Perform(req, url, sink, r, redirect);
        if (sink.overflow)
            return fail("answer larger than " + std::to_string(req.maxBytes) + " bytes");
        if (code == CURLE_ABORTED_BY_CALLBACK && Cancelled()) return fail("cancelled at exit");
        if (code != CURLE_OK) return fail(curl_easy_strerror(code));
        if (r.status < 300 || r.status >= 400 || redirect.empty()) break;
        if (hops == kMaxRedirects)
            return fail("more than " + std::to_string(kMaxRedirects) + " redirects");
        if (!Http::RedirectAllowed(url, redirect))
            return fail("refused the redirect from " + url + " to " + redirect);
        url = redirect;
    }
    if (r.status != 200) {
        r.error = "HTTP status " + std::to_string(r.status);
    } else {
        r.ok = true;
    }
    return r;
}

// Joins the workers that have handed their answer over (main thread).
void JoinFinishedWorkers() {
    auto& workers = Workers();
    for (auto it = workers.begin(); it != workers.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = workers.erase(it);
        } else {
            ++it;
        }
    }
}

// Once, on the main thread, before the first worker: libcurl's global state (and the TLS
// library's, which registers its own clean-up at exit) is set up here, and the shutdown
// is registered after it, so at exit the workers are stopped before any of that goes.
void InitOnce() {
    static const bool ready = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        (void)M();
        (void)Finished();
        (void)Workers();
        std::atexit([] { Http::Shutdown(); });
        Engine::AddSystem(FramePhase::Input, "http", [] { Http::Pump(); });
        return true;
    }();
    (void)ready;
}

}  // namespace

bool Http::RedirectAllowed(std::string_view from, std::string_view to) {
    const std::string target = SchemeOf(to);
    if (target != "http" && target != "https") return false;
    // An answer asked for over TLS never continues in the clear.
    return SchemeOf(from) != "https" || target == "https";
}

void Http::Get(const HttpRequest& request, Callback onDone) {
    InitOnce();
    if (request.url.empty()) {
        std::lock_guard lock(M());
        Finished().push_back({HttpResult{false, 0, {}, "no address set"}, std::move(onDone)});
        return;
    }
    JoinFinishedWorkers();
    ++Running();
    Worker& worker = Workers().emplace_back();
    worker.thread =
        std::thread([request, cb = std::move(onDone), done = worker.finished]() mutable {
            HttpResult r = Fetch(request);
            {
                std::lock_guard lock(M());
                Finished().push_back({std::move(r), std::move(cb)});
                --Running();
            }
            done->store(true);
        });
}

void Http::Pump() {
    std::deque<Done> ready;
    {
        std::lock_guard lock(M());
        ready.swap(Finished());
    }
    for (auto& d : ready)
        if (d.callback) d.callback(d.result);
    JoinFinishedWorkers();
}

int Http::Pending() {
    std::lock_guard lock(M());
    return Running().load() + static_cast<int>(Finished().size());
}

void Http::Drain() {
    while (Running().load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Pump();
}

void Http::Shutdown() {
    Cancelled() = true;
    for (Worker& w : Workers())
        if (w.thread.joinable()) w.thread.join();
    Workers().clear();
    {
        // Their callbacks belong to a run that is over.
        std::lock_guard lock(M());
        Finished().clear();
    }
    Cancelled() = false;
}

}  // namespace engine
