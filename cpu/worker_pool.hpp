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

    // Runs job(context) on every thread of the pool, the caller's included, and returns once
    // every one has returned from it.
    void run(void (*job)(void* context), void* context);

  private:
    void work();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    void (*job_)(void*) = nullptr;
    void* context_ = nullptr;
    unsigned long round_ = 0;  // counts the jobs handed out, so a worker sees each once
    int running_ = 0;          // workers still inside the current job
    bool stopping_ = false;
};
