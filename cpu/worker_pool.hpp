// Threads started once and kept for the rest of the run: a job is handed to all of them at once
// and the caller works on it too. Between jobs they sleep; they never spin.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// The cores this process may run on (its CPU affinity), at least 1.
int usable_cores();

class WorkerPool {
  public:
    // `threads` counts the caller: a pool of 1 starts no thread at all.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Hands job(context) to the workers: those that wake while the caller is still in the job
    // take part in it (waking takes 0.1 to 0.4 ms on a virtual machine). The job must share its
    // work out among whoever takes part, since a worker may join late or not at all.
    void start(void (*job)(void* context), void* context);
    // Runs the job on the caller, then waits until every worker that joined has left it.
    void finish();

  private:
    void work();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    void (*job_)(void*) = nullptr;
    void* context_ = nullptr;
    unsigned long round_ = 0;  // counts the jobs handed out, so a worker sees each once
    bool open_ = false;        // the caller is still in the job: a worker that wakes may join
    int inside_ = 0;           // workers in the job
    bool stopping_ = false;
};
