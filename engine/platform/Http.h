#pragma once
// One HTTP GET returning text, run on a worker thread; the completion is handed to the
// main thread at the start of the next frame after the answer arrived (Http::Pump, which
// the frame loop runs in its input phase). Answers are capped in size and time.
//
// Redirects are followed (a few at most) only to http or https, and never from https to
// plain http. Every worker is joined: by the main thread once its answer is handed over,
// and at exit, where the transfers still running are cancelled first.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct HttpResult {
    bool ok = false;    // a complete answer with status 200
    long status = 0;    // HTTP status, 0 when no answer came
    std::string body;   // at most the size cap
    std::string error;  // why it failed, for the log
};

struct HttpRequest {
    std::string url;
    double timeoutSeconds = 5.0;
    std::size_t maxBytes = 16 * 1024;
};

class Http {
  public:
    using Callback = std::function<void(const HttpResult&)>;

    // Starts the request; the callback runs on the main thread. An empty url completes at
    // once (next pump) with an error and no request.
    static void Get(const HttpRequest& request, Callback onDone);

    // Delivers finished requests' callbacks (main thread).
    static void Pump();
    // Requests still running or waiting to be delivered.
    static int Pending();
    // Waits for every running request to finish and delivers the callbacks (tests).
    static void Drain();
    // Cancels the requests still running, joins their workers and drops the callbacks not
    // yet delivered. Runs at exit by itself; Get works again afterwards.
    static void Shutdown();

    // Whether an answer from `from` may send the request on to `to`.
    static bool RedirectAllowed(std::string_view from, std::string_view to);
};

}  // namespace engine
