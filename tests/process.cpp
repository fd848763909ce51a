#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

namespace {

ProcessResult run(const std::string& input, int timeout_ms, const char* stdout_path,
                  bool close_output, bool sigpipe_ignored) {
    std::signal(SIGPIPE, SIG_IGN);  // the child may stop reading its input at any point
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        if (stdout_path) {
            const int fd = open(stdout_path, O_WRONLY);
            dup2(fd, 1);
        } else {
            dup2(out[1], 1);
        }
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        std::signal(SIGPIPE, sigpipe_ignored ? SIG_IGN : SIG_DFL);
        execl(REVERSI_PATH, REVERSI_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    ProcessResult r;
    std::size_t written = 0;
    int to_child = in[1];
    fcntl(to_child, F_SETFL, O_NONBLOCK);  // a blocked write here could wait on a blocked reader
    if (input.empty()) {
        close(to_child);
        to_child = -1;
    }
    int from_out = out[0], from_err = err[0];
    if (close_output) {
        close(from_out);
        from_out = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (from_out >= 0 || from_err >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            r.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd fds[3] = {{from_out, POLLIN, 0}, {from_err, POLLIN, 0}, {to_child, POLLOUT, 0}};
        if (poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) break;
        char buf[65536];
        for (int k = 0; k < 2; ++k) {
            int& fd = k == 0 ? from_out : from_err;
            if (fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) {
                close(fd);
                fd = -1;
                continue;
            }
            (k == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
        }
        if (to_child >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(to_child, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if ((n < 0 && errno != EAGAIN) || written == input.size()) {
                close(to_child);
                to_child = -1;
            }
        }
    }
    if (to_child >= 0) close(to_child);
    if (from_out >= 0) close(from_out);
    if (from_err >= 0) close(from_err);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

}  // namespace

ProcessResult run_program(const std::string& input, int timeout_ms, const char* stdout_path) {
    return run(input, timeout_ms, stdout_path, false, false);
}

ProcessResult run_program_with_closed_output(const std::string& input, bool sigpipe_ignored) {
    return run(input, 20000, nullptr, true, sigpipe_ignored);
}
