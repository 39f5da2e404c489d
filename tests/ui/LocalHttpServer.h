/*
 * Binds a loopback socket in the constructor and answers clients one after another from a worker
 * thread, until the destructor raises the stop flag or the deadline passes. The test thread sets
 * the reply under a mutex and the worker copies it for each request, so a change applies from the
 * next request on. Check ok() before using Url(), since a failed bind leaves no thread and no
 * port.
 */
#pragma once
// A tiny HTTP server for the tests, on 127.0.0.1 and an ephemeral port. Each request gets
// the set answer (or a redirect), after an optional delay. It serves on its own thread, counts
// requests, and stops by itself after `lifetime` even if the test forgets it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace game::testing {

class LocalHttpServer {
  public:
    explicit LocalHttpServer(std::chrono::seconds lifetime = std::chrono::seconds(15)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel test runs do not collide.
        // getsockname below reads back which one it chose.
        addr.sin_port = 0;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(fd_, 8) != 0)
            return;
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Set before the thread starts, because Serve() reads it without the lock.
        deadline_ = std::chrono::steady_clock::now() + lifetime;
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // The order matters: the worker still polls fd_ until it is joined, so the socket is
        // closed last.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }

    bool ok() const { return port_ != 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/json"; }
    int requests() const { return requests_; }

    void Answer(std::string body, std::chrono::milliseconds delay = std::chrono::milliseconds(0),
                int status = 200) {
        std::lock_guard<std::mutex> lock(mutex_);
        body_ = std::move(body);
        delay_ = delay;
        status_ = status;
    }
    // Answers every request with a 302 to `location`.
    void Redirect(std::string location) {
        // A non-empty location takes precedence over the body and status given to Answer().
        std::lock_guard<std::mutex> lock(mutex_);
        location_ = std::move(location);
    }

  private:
    void Serve() {
        while (!stop_ && std::chrono::steady_clock::now() < deadline_) {
            pollfd p{fd_, POLLIN, 0};
            // Waits at most 50 ms, so the loop looks at the stop flag and the deadline again even
            // when no client comes.
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) continue;
            char buffer[2048];
            (void)::recv(client, buffer, sizeof buffer, 0);
            // Counted before the delay and the reply, so a client that gives up waiting is still
            // included.
            ++requests_;
            std::string body, location;
            std::chrono::milliseconds delay;
            int status = 200;
            {
                // The lock covers only the copies. Holding it through the delay would block a test
                // that calls Answer() meanwhile.
                std::lock_guard<std::mutex> lock(mutex_);
                body = body_;
                delay = delay_;
                location = location_;
                status = status_;
            }
            const auto until = std::chrono::steady_clock::now() + delay;
            // Sleeps in 10 ms steps so that the destructor need not wait out a long delay.
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::string reply =
                location.empty()
                    ? "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: application/json\r\nConnection: close\r\n"
                          "Content-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body
                    : "HTTP/1.1 302 Found\r\nLocation: " + location +
                          "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
            (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::chrono::steady_clock::time_point deadline_;
    std::mutex mutex_;
    std::string body_ = "{}";
    std::string location_;
    std::chrono::milliseconds delay_{0};
    int status_ = 200;
};

}  // namespace game::testing
