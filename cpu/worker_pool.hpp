// Threads started once and kept for the rest of the run: a job is handed to all of them at once
// and the caller works on it too. Between jobs they sleep in the kernel and never spin; threads
// wait awake only inside a job, for its tasks to be made and for its last ones to end.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "board/system.hpp"
#include "cpu/wait_word.hpp"

class WorkerPool {
  public:
    // `threads` counts the caller: a pool of 1 starts no thread at all.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Hands job(context) to the workers: those that wake while the caller is still in the job
    // take part in it. The job must share its work out among whoever takes part, since a worker
    // may join late or not at all.
    void start(void (*job)(void* context), void* context);
    // Runs the job on the caller, then waits until every worker that joined has left it.
    void finish();

    // How long the caller waits awake for the workers still on a job's last tasks.
    static constexpr auto longest_awake_wait = std::chrono::milliseconds(1);

  private:
    void work(int node);
    void wake(int node, unsigned round);

    // Each worker sleeps on a word of its own, the last round it was woken for; the words only
    // grow, and the largest value tells the worker to leave.
    struct alignas(64) Bell {
        WaitWord round;
    };
    static constexpr unsigned leave = ~0u;
    static constexpr int branches = 3;  // the workers each node of the waking tree wakes

    std::vector<std::thread> workers_;
    std::unique_ptr<Bell[]> bells_;
    void (*job_)(void*) = nullptr;
    void* context_ = nullptr;
    unsigned round_ = 0;  // the jobs handed out; a run makes far fewer than four billion
    // The round of the job while the caller is still in it (0 once it is closed), and the
    // workers in it.
    std::atomic<unsigned> open_round_{0};
    WaitWord inside_;
};
