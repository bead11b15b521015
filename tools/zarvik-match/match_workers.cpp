// SPDX-License-Identifier: GPL-3.0-or-later
#include "match_workers.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const std::string &data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A worker: reads game numbers, one per line, and answers each with
// "K TEXT-LENGTH RECORD-LENGTH POSITION-LENGTH\n" followed by the three texts.
[[noreturn]] void WorkerMain(const MatchSetup &setup, pid_t parent, int taskFd, int resultFd) {
    // The parent alone answers SIGINT (which a terminal sends the whole group) and ends the
    // workers itself; a worker ends with its parent even when that is killed outright.
    signal(SIGINT, SIG_IGN);
    signal(SIGTERM, SIG_DFL);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    std::string pending;
    char buffer[256];
    for (;;) {
        std::size_t end;
        while ((end = pending.find('\n')) == std::string::npos) {
            const ssize_t n = read(taskFd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                _exit(0); // no more games
            pending.append(buffer, static_cast<std::size_t>(n));
        }
        const int game = std::atoi(pending.substr(0, end).c_str());
        pending.erase(0, end + 1);
        std::ostringstream text;
        const GameOutcome outcome =
            setup.play ? setup.play(game, text) : PlayScheduledGame(setup, game, text);
        const std::string lines = text.str();
        const std::string record = ResultLine(outcome.record);
        const std::string message = std::to_string(game) + ' ' + std::to_string(lines.size()) +
                                    ' ' + std::to_string(record.size()) + ' ' +
                                    std::to_string(outcome.position.size()) + '\n' + lines +
                                    record + outcome.position;
        if (!WriteAll(resultFd, message))
            _exit(1);
    }
}

struct Worker {
    pid_t pid = -1;
    int taskFd = -1;   // game numbers to the worker
    int resultFd = -1; // outcomes from the worker
    std::string received;
    int game = 0; // the game it is playing, 0 when idle
};

struct Finished {
    std::string lines;
    GameOutcome outcome;
};

// Takes every complete message off the worker's received bytes. False on a malformed one.
bool TakeMessages(const MatchSetup &setup, Worker &worker, std::map<int, Finished> &finished) {
    for (;;) {
        const std::size_t end = worker.received.find('\n');
        if (end == std::string::npos)
            return true;
        std::istringstream header(worker.received.substr(0, end));
        int game = 0;
        std::size_t lines = 0, record = 0, position = 0;
        if (!(header >> game >> lines >> record >> position))
            return false;
        if (worker.received.size() < end + 1 + lines + record + position)
            return true;
        Finished f;
        std::size_t at = end + 1;
        f.lines = worker.received.substr(at, lines);
        at += lines;
        std::string error;
        GameRecord &r = f.outcome.record;
        if (!ParseResultLine(worker.received.substr(at, record), r, error))
            return false;
        // The names as this process holds them, not as JSON could spell them.
        for (PlayerEntry *p : {&r.horz, &r.vert}) {
            if (p->index < 0 || p->index >= static_cast<int>(setup.participants.size()))
                return false;
            p->name = setup.participants[p->index].personality.Name;
        }
        at += record;
        f.outcome.position = worker.received.substr(at, position);
        worker.received.erase(0, at + position);
        finished[game] = std::move(f);
        worker.game = 0;
    }
}

} // namespace

bool PlayInWorkers(const MatchSetup &setup, const std::vector<int> &games, std::ostream &out,
                   const std::function<bool(const GameOutcome &)> &take, std::string &error) {
    const int count = std::min(setup.options.concurrency, static_cast<int>(games.size()));
    const pid_t parent = getpid();
    auto stopAsked = [&] { return setup.stop && setup.stop->load(); };
    out.flush();
    std::fflush(nullptr);
    struct sigaction ignorePipe {
    }, oldPipe{};
    ignorePipe.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignorePipe, &oldPipe);

    // 1. Start the workers. Each closes the parent's ends of the pipes of the workers
    // before it, so that every worker sees the end of its own task pipe.
    std::vector<Worker> workers;
    for (int i = 0; i < count; ++i) {
        int task[2], result[2];
        if (pipe(task) != 0 || pipe(result) != 0) {
            error = "cannot create a pipe for a worker process";
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            for (const Worker &w : workers) {
                close(w.taskFd);
                close(w.resultFd);
            }
            close(task[1]);
            close(result[0]);
            WorkerMain(setup, parent, task[0], result[1]);
        }
        close(task[0]);
        close(result[1]);
        if (pid < 0) {
            close(task[1]);
            close(result[0]);
            error = "cannot start a worker process";
            break;
        }
        Worker w;
        w.pid = pid;
        w.taskFd = task[1];
        w.resultFd = result[0];
        workers.push_back(std::move(w));
    }

    // 2. Hand out games, take the outcomes as they come and pass them on in game order.
    std::size_t next = 0, wanted = 0; // places in games
    bool stopping = !error.empty();
    std::map<int, Finished> finished;
    auto handOut = [&](Worker &w) {
        if (stopping || stopAsked() || next >= games.size() || w.game != 0)
            return;
        w.game = games[next++];
        if (!WriteAll(w.taskFd, std::to_string(w.game) + '\n')) {
            error = "a worker process stopped before game " + std::to_string(w.game);
            stopping = true;
        }
    };
    for (Worker &w : workers)
        handOut(w);
    while (!stopping && wanted < games.size()) {
        if (stopAsked())
            break;
        std::vector<pollfd> fds;
        for (const Worker &w : workers)
            fds.push_back({w.resultFd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            error = "cannot wait for the worker processes";
            break;
        }
        for (std::size_t i = 0; i < workers.size() && !stopping; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Worker &w = workers[i];
            char buffer[65536];
            const ssize_t n = read(w.resultFd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (stopAsked())
                    break;
                error = "a worker process ended while playing game " + std::to_string(w.game);
                stopping = true;
                break;
            }
            w.received.append(buffer, static_cast<std::size_t>(n));
            if (!TakeMessages(setup, w, finished)) {
                error = "a worker process sent a damaged game";
                stopping = true;
                break;
            }
            handOut(w);
        }
        for (auto it = finished.find(games[wanted]); !stopping && it != finished.end();) {
            out << it->second.lines;
            if (!take(it->second.outcome))
                stopping = true;
            finished.erase(it);
            if (++wanted == games.size())
                break;
            it = finished.find(games[wanted]);
        }
    }

    // 3. Stop the workers: idle ones end at the end of their task pipe; busy ones are only
    // still playing when the match stopped early, and are ended. Each is waited for.
    for (Worker &w : workers) {
        close(w.taskFd);
        if (w.game != 0)
            kill(w.pid, SIGTERM);
        close(w.resultFd);
    }
    for (const Worker &w : workers) {
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    sigaction(SIGPIPE, &oldPipe, nullptr);
    return error.empty();
}
