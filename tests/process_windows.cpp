// The program as a Windows process: its standard streams are pipes (or a file) that this
// process reads and writes on threads of its own, since Windows has no poll over pipes.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "process_system.hpp"

namespace {

// The quoting of a command line that the C runtime splits back into the same words.
std::string command_line(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += ' ';
        line += '"' + word + '"';
    }
    return line;
}

// What is still to be written to the child's standard input: more comes as the dialogue's texts
// are shown, until `last` says nothing more will.
struct Answers {
    std::mutex mutex;
    std::condition_variable more;
    std::deque<std::string> queued;
    bool last = false;

    void add(std::string text, bool is_last) {
        std::lock_guard<std::mutex> lock(mutex);
        queued.push_back(std::move(text));
        last = last || is_last;
        more.notify_one();
    }
    void end() { add("", true); }
};

void write_all(HANDLE to, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        DWORD n = 0;
        if (!WriteFile(to, text.data() + written, static_cast<DWORD>(text.size() - written), &n,
                       nullptr))
            return;  // the child has gone, or closed its input
        written += n;
    }
}

void feed(HANDLE to, Answers& answers) {
    for (;;) {
        std::unique_lock<std::mutex> lock(answers.mutex);
        answers.more.wait(lock, [&] { return !answers.queued.empty(); });
        const std::string text = std::move(answers.queued.front());
        answers.queued.pop_front();
        const bool last = answers.last && answers.queued.empty();
        lock.unlock();
        write_all(to, text);
        if (last) break;
    }
    CloseHandle(to);
}

// Bytes read from the running child so far, on either stream, by the threads that read them: a
// child that still writes is slow, not hung.
using Arrived = std::atomic<std::size_t>;

void drain(HANDLE from, std::string& into, Arrived& arrived) {
    char buf[65536];
    DWORD n = 0;
    while (ReadFile(from, buf, sizeof buf, &n, nullptr) && n > 0) {
        into.append(buf, n);
        arrived.fetch_add(n);
    }
    CloseHandle(from);
}

// Closes the child's handle of its standard output, which has the value of the handle it
// inherited: its next write fails. (Wine needs a target process, even for closing alone.)
void close_in_child(HANDLE child, HANDLE handle) {
    HANDLE here = nullptr;
    if (DuplicateHandle(child, handle, GetCurrentProcess(), &here, 0, FALSE,
                        DUPLICATE_CLOSE_SOURCE | DUPLICATE_SAME_ACCESS))
        CloseHandle(here);
}

// Where the dialogue closes standard output: this process's end of the pipe, or the child's.
struct Output {
    HANDLE read;
    HANDLE child = nullptr;        // set when the steps close the child's end
    HANDLE child_write = nullptr;  // the child's handle of the pipe's write end
};

// Reads standard output and plays the dialogue: each step's answer once its text is shown.
void read_output(Output output, std::string& into, const std::vector<Step>& steps, Answers& answers,
                 Arrived& arrived) {
    HANDLE from = output.read;
    std::size_t step = 0, shown_up_to = 0;
    if (steps.empty()) answers.end();
    char buf[65536];
    DWORD n = 0;
    while (from != nullptr && ReadFile(from, buf, sizeof buf, &n, nullptr) && n > 0) {
        into.append(buf, n);
        arrived.fetch_add(n);
        while (step < steps.size()) {
            const std::size_t at = into.find(steps[step].shown, shown_up_to);
            if (at == std::string::npos) break;
            shown_up_to = at + steps[step].shown.size();
            if (steps[step].close_output && output.child) {
                close_in_child(output.child, output.child_write);
            } else if (steps[step].close_output) {
                CloseHandle(from);  // the reader goes away, and then the answer comes
                from = nullptr;
            }
            answers.add(steps[step].answer, step + 1 == steps.size());
            ++step;
            if (from == nullptr) break;
        }
    }
    if (step < steps.size()) answers.end();
    if (from != nullptr) CloseHandle(from);
}

bool make_pipe(HANDLE& read, HANDLE& write, bool child_reads) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inherited, 0)) return false;
    SetHandleInformation(child_reads ? write : read, HANDLE_FLAG_INHERIT, 0);
    return true;
}

DWORD_PTR first_core() {
    DWORD_PTR process = 0, system = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &process, &system);
    return process & (~process + 1);
}

}  // namespace

// Windows has no SIGPIPE to ignore, and no way in to a program's C library to make its output
// unbuffered or its clock fixed (why_no_preload): the program runs as it is.
ProcessResult run_process(const Run& o) {
    if (o.file_limit > 0) return not_on_this_system("Windows has no limit on the size of a file");
    HANDLE in_read, in_write, out_read, out_write, err_read, err_write;
    if (!make_pipe(in_read, in_write, true) || !make_pipe(out_read, out_write, false) ||
        !make_pipe(err_read, err_write, false))
        return {};
    std::string path;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (o.unwritable_output) {  // a file opened for reading only
        path = temporary_file();
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        file = CreateFileA(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return {};
    }
    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = in_read;
    start.hStdOutput = file != INVALID_HANDLE_VALUE ? file : out_write;
    start.hStdError = err_write;
    PROCESS_INFORMATION child{};
    std::string line = command_line(o.command);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                        nullptr, &start, &child))
        return {};
    if (o.one_core && !SetProcessAffinityMask(child.hProcess, first_core())) {
        TerminateProcess(child.hProcess, 126);
    }
    ResumeThread(child.hThread);
    CloseHandle(in_read);
    CloseHandle(out_write);
    CloseHandle(err_write);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    // The child's copies of the handles have the values of this process's.
    const Output out{out_read, o.lose_output ? child.hProcess : nullptr, out_write};

    HangWatch watch(o.limits);
    ProcessResult r;
    Answers answers;
    Arrived arrived{0};
    if (!o.input.empty()) answers.add(o.input, false);
    std::thread writer(feed, in_write, std::ref(answers));
    std::thread errors(drain, err_read, std::ref(r.err), std::ref(arrived));
    if (o.close_output) CloseHandle(out_read);
    std::thread output(read_output, o.close_output ? Output{nullptr} : out, std::ref(r.out),
                       std::cref(o.steps), std::ref(answers), std::ref(arrived));

    // Asked at least every 100 ms, so that the quiet time is measured from close to the last read.
    for (;;) {
        const auto wait = std::min(watch.wait(arrived.load()), std::chrono::milliseconds(100));
        if (wait.count() == 0) {
            r.timed_out = true;
            r.hang = watch.hang();
            TerminateProcess(child.hProcess, 137);
            WaitForSingleObject(child.hProcess, INFINITE);
            break;
        }
        if (WaitForSingleObject(child.hProcess, static_cast<DWORD>(wait.count())) != WAIT_TIMEOUT)
            break;
    }
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    r.status = static_cast<int>(code);
    answers.end();
    writer.join();
    errors.join();
    output.join();
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    if (!path.empty()) DeleteFileA(path.c_str());
    return r;
}

namespace {
DWORD_PTR saved_affinity = 0;
}

int affinity_cores() {
    DWORD_PTR process = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) return 0;
    return __builtin_popcountll(process);
}

bool limit_affinity_to_first_core() {
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &saved_affinity, &system)) return false;
    return SetProcessAffinityMask(GetCurrentProcess(), first_core()) != 0;
}

bool restore_affinity() {
    return SetProcessAffinityMask(GetCurrentProcess(), saved_affinity) != 0;
}

const char* null_device() {
    return "NUL";
}

// A CR before a LF is dropped; a Ctrl-Z ends the input, for good on a pipe.
std::string input_as_read(const std::string& input) {
    std::string read = input.substr(0, input.find('\x1a'));
    for (std::size_t at = 0; (at = read.find("\r\n", at)) != std::string::npos;) read.erase(at, 1);
    return read;
}
