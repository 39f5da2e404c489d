/*
 * Forks workers that talk to the parent over two pipes each: task numbers go down as lines,
 * answers come back as lines. Run gives each worker one task, then polls the answer pipes and
 * hands the next number to whichever worker has answered. A closed task pipe tells a child to
 * finish; a closed answer pipe tells the parent that the child is gone, and a task it still held
 * is reported as failed. Answers carry no task number: they are matched through the worker's task
 * field, so a worker holds one task at a time.
 */
#include "game/lab/LabWorkers.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace game {
namespace {

struct Worker {
    pid_t pid = -1;
    int toChild = -1;    // task numbers, one a line
    int fromChild = -1;  // answers, one a line
    int task = -1;       // the task it is doing, -1 when idle
    std::string buffer;  // answer bytes not yet ended by a newline
    bool alive = false;
};

// A pipe may take only part of the text, so each round goes on from the bytes already sent. An
// interrupted write is tried again; any other failure gives false.
bool WriteAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// The child's loop: read a task number, answer it, until the parent closes the pipe.
[[noreturn]] void ChildLoop(const LabWorkers& pool, int worker, int in, int out) {
    // Runs after the fork, so whatever it sets up in memory belongs to this child alone.
    if (pool.startWorker) pool.startWorker(worker);
    std::string pending;
    char chunk[256];
    for (;;) {
        const std::size_t newline = pending.find('\n');
        if (newline != std::string::npos) {
            const int task = std::atoi(pending.substr(0, newline).c_str());
            pending.erase(0, newline + 1);
            std::string answer = pool.work ? pool.work(task) : std::string();
            // A newline inside the answer would end it early, and the rest would pass for the
            // answer to the next task: "a\nb" goes out as "a b".
            for (char& c : answer)
                if (c == '\n') c = ' ';
            if (!WriteAll(out, answer + "\n")) std::_Exit(1);
            continue;
        }
        const ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(chunk, static_cast<std::size_t>(n));
    }
    if (pool.endWorker) pool.endWorker();
    // _Exit does not flush stdio, so output the tasks left in buffers is written here.
    std::fflush(nullptr);
    std::_Exit(0);
}

bool Spawn(const LabWorkers& pool, int index, Worker& w, std::string* error) {
    int down[2], up[2];
    if (::pipe(down) != 0) {
        if (error) *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe(up) != 0) {
        if (error) *error = std::string("pipe: ") + std::strerror(errno);
        ::close(down[0]);
        ::close(down[1]);
        return false;
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = ::fork();
    if (pid < 0) {
        if (error) *error = std::string("fork: ") + std::strerror(errno);
        for (int fd : {down[0], down[1], up[0], up[1]}) ::close(fd);
        return false;
    }
    if (pid == 0) {
        ::close(down[1]);
        ::close(up[0]);
        // Does not return, so the child never reaches the parent's half below.
        ChildLoop(pool, index, down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    w.pid = pid;
    w.toChild = down[1];
    w.fromChild = up[0];
    w.alive = true;
    return true;
}

// The pipes are closed before the wait, because a child sitting in read ends only at end of file.
// The wait then collects its exit status so that no zombie stays.
void Retire(Worker& w) {
    if (w.toChild >= 0) ::close(w.toChild);
    if (w.fromChild >= 0) ::close(w.fromChild);
    w.toChild = w.fromChild = -1;
    if (w.pid > 0) {
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    w.pid = -1;
    w.alive = false;
}

}  // namespace

bool LabWorkers::Run(int count, int jobs, std::string* error) {
    if (count <= 0) return true;
    if (jobs < 1) jobs = 1;
    if (jobs > count) jobs = count;
    // A worker that dies must not take the parent with it through a write on its pipe.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ::sigaction(SIGPIPE, &ignore, &previous);

    // Sized once and not resized: the poll loop keeps pointers to its elements.
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    int started = 0;
    for (int i = 0; i < jobs; ++i)
        if (Spawn(*this, i, workers[static_cast<std::size_t>(i)], error)) ++started;
    if (started == 0) {
        ::sigaction(SIGPIPE, &previous, nullptr);
        return false;
    }

    int next = 0;
    int answered = 0;
    const auto assign = [&](Worker& w) {
        if (next >= count) {
            // Nothing left: closing its task pipe lets the worker end.
            if (w.toChild >= 0) ::close(w.toChild);
            w.toChild = -1;
            return;
        }
        // Noted before the write, so that a failed write still leaves the task to be found when
        // the answer pipe closes.
        w.task = next++;
        if (!WriteAll(w.toChild, std::to_string(w.task) + "\n")) {
            // The worker is gone; its task is reported when its answer pipe closes.
        }
    };
    for (Worker& w : workers)
        if (w.alive) assign(w);

    while (answered < count) {
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (Worker& w : workers)
            if (w.alive) {
                fds.push_back(pollfd{w.fromChild, POLLIN, 0});
                owners.push_back(&w);
            }
        if (fds.empty()) {
            // Every worker has died: the tasks nobody took fail.
            for (; next < count; ++next, ++answered)
                if (done) done(next, "", true);
            break;
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            if (error) *error = std::string("poll: ") + std::strerror(errno);
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            Worker& w = *owners[i];
            char chunk[65536];
            const ssize_t n = ::read(w.fromChild, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            // End of file or a read error: the child is finished. An idle one is simply retired;
            // one with a task fails that task first.
            if (n <= 0) {
                if (w.task >= 0) {
                    ++answered;
                    if (done) done(w.task, "", true);
                    w.task = -1;
                }
                Retire(w);
                continue;
            }
            w.buffer.append(chunk, static_cast<std::size_t>(n));
            std::size_t newline;
            // A read may stop in the middle of a line; the unfinished part waits in the buffer for
            // the next round.
            while ((newline = w.buffer.find('\n')) != std::string::npos) {
                const std::string answer = w.buffer.substr(0, newline);
                w.buffer.erase(0, newline + 1);
                if (w.task >= 0) {
                    ++answered;
                    const int task = w.task;
                    // Cleared once counted, so a later end of file does not count the same task
                    // again.
                    w.task = -1;
                    if (done) done(task, answer, false);
                }
                assign(w);
            }
        }
    }
    for (Worker& w : workers)
        if (w.alive) Retire(w);
    ::sigaction(SIGPIPE, &previous, nullptr);
    return true;
}

}  // namespace game
