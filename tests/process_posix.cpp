// The program as a POSIX process: its standard streams are pipes (or a file), which this process
// polls, reading and writing as each is ready.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "process_system.hpp"

namespace {

// The environment of a program with libraries of the tests preloaded into it: through qemu's
// variable for its guest where the program is emulated (qemu itself, a program of the build
// machine, must not load them), and with sanitizers doing without their check that their runtime
// comes first. Made in the parent, since the child must not allocate.
struct Environment {
    std::vector<std::string> words;
    std::vector<char*> pointers;

    Environment(const std::vector<std::string>& preloads, const std::vector<std::string>& set) {
        const std::string runner = program_command()[0];
        const bool emulated = runner.substr(runner.rfind('/') + 1).rfind("qemu-", 0) == 0;
        std::string preload;
        for (const std::string& p : preloads) preload += (preload.empty() ? "" : ":") + p;
        words.push_back(std::string(emulated ? "QEMU_SET_ENV=" : "") + "LD_PRELOAD=" + preload);
        words.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
        words.insert(words.end(), set.begin(), set.end());
        for (char** e = environ; *e; ++e) words.push_back(*e);
        for (std::string& w : words) pointers.push_back(w.data());
        pointers.push_back(nullptr);
    }
};

}  // namespace

ProcessResult run_process(const Run& o) {
    if (o.lose_output) return not_on_this_system("POSIX has no child's own handle to close");
    std::signal(SIGPIPE, SIG_IGN);  // the child may stop reading its input at any point
    std::vector<std::string> words = o.command;
    std::vector<char*> command;
    for (std::string& w : words) command.push_back(w.data());
    command.push_back(nullptr);
    std::vector<std::string> preloads, set;
    if (o.unbuffered) preloads.push_back(REVERSI_UNBUFFERED);
    if (o.clock >= 0) {
        preloads.push_back(REVERSI_FIXED_CLOCK);
        set.push_back("REVERSI_FIXED_CLOCK=" + std::to_string(o.clock));
    }
    std::optional<Environment> preloaded;
    if (!preloads.empty()) preloaded.emplace(preloads, set);
    char** const environment = preloaded ? preloaded->pointers.data() : environ;
    const char* const stdout_path = o.unwritable_output     ? "/dev/full"
                                    : o.output_file.empty() ? nullptr
                                                            : o.output_file.c_str();
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        if (stdout_path) {
            const int fd = open(stdout_path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, 1);
        } else {
            dup2(out[1], 1);
        }
        dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        std::signal(SIGPIPE, o.sigpipe_ignored ? SIG_IGN : SIG_DFL);
        if (o.file_limit > 0) {  // writes past the limit fail with EFBIG
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(o.file_limit),
                               static_cast<rlim_t>(o.file_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (o.one_core && !limit_affinity_to_first_core()) _exit(126);
        execvpe(command[0], command.data(), environment);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    HangWatch watch(o.limits);
    ProcessResult r;
    std::string pending = o.input;
    std::size_t written = 0;
    int to_child = in[1];
    fcntl(to_child, F_SETFL, O_NONBLOCK);   // a blocked write here could wait on a blocked reader
    std::size_t step = 0, shown_up_to = 0;  // the next step, and where its text is looked for
    if (pending.empty() && o.steps.empty()) {
        close(to_child);
        to_child = -1;
    }
    int from_out = out[0], from_err = err[0];
    if (o.close_output) {
        close(from_out);
        from_out = -1;
    }
    while (from_out >= 0 || from_err >= 0) {
        const auto wait = watch.wait(r.out.size() + r.err.size());
        if (wait.count() == 0) {
            r.timed_out = true;
            r.hang = watch.hang();
            kill(pid, SIGKILL);
            break;
        }
        const int writing = written < pending.size() ? to_child : -1;
        pollfd fds[3] = {{from_out, POLLIN, 0}, {from_err, POLLIN, 0}, {writing, POLLOUT, 0}};
        if (poll(fds, 3, static_cast<int>(wait.count())) < 0 && errno != EINTR) break;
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
            while (k == 0 && fd >= 0 && step < o.steps.size()) {
                const std::size_t at = r.out.find(o.steps[step].shown, shown_up_to);
                if (at == std::string::npos) break;
                shown_up_to = at + o.steps[step].shown.size();
                if (o.steps[step].close_output) {
                    close(fd);  // the reader goes away, and then the answer comes
                    fd = -1;
                }
                pending += o.steps[step++].answer;
            }
        }
        if (writing >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(to_child, pending.data() + written, pending.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            const bool more_later = step < o.steps.size() && from_out >= 0;
            if ((n < 0 && errno != EAGAIN) || (written == pending.size() && !more_later)) {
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

namespace {
cpu_set_t saved_affinity;
}

int affinity_cores() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

bool limit_affinity_to_first_core() {
    if (sched_getaffinity(0, sizeof saved_affinity, &saved_affinity) != 0) return false;
    int first = 0;
    while (!CPU_ISSET(first, &saved_affinity)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    return sched_setaffinity(0, sizeof one, &one) == 0;
}

bool restore_affinity() {
    return sched_setaffinity(0, sizeof saved_affinity, &saved_affinity) == 0;
}

const char* null_device() {
    return "/dev/null";
}

std::string input_as_read(const std::string& input) {
    return input;
}
