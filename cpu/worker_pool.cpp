#include "worker_pool.hpp"

// The caller is node 0 of a tree of three branches a node, the workers nodes 1..W: node n
// wakes 3n + 1 to 3n + 3 before it joins the job. On a virtual machine waking a sleeping thread
// costs the waker 20 to 30 microseconds, and the thread runs some 75 microseconds after the
// call began; the tree has the last of 14 workers up after three rounds, and costs the caller
// three calls.
WorkerPool::WorkerPool(int threads) {
    const int workers = threads > 1 ? threads - 1 : 0;
    bells_ = std::make_unique<Bell[]>(static_cast<std::size_t>(workers));
    workers_.reserve(static_cast<std::size_t>(workers));
    for (int node = 1; node <= workers; ++node) workers_.emplace_back([this, node] { work(node); });
}

// The program ends through exit() while the workers sleep between jobs: they are woken to
// leave and joined, so no thread outlives the pool.
WorkerPool::~WorkerPool() {
    for (int node = 1; node <= static_cast<int>(workers_.size()); ++node) wake(node, leave);
    for (std::thread& t : workers_) t.join();
}

// Raises the node's word to `round` (a worker still passing on an older round cannot lower
// it, nor undo the call to leave) and wakes the worker.
void WorkerPool::wake(int node, unsigned round) {
    if (node > static_cast<int>(workers_.size())) return;
    bells_[static_cast<std::size_t>(node - 1)].round.raise(round);
}

void WorkerPool::start(void (*job)(void*), void* context) {
    job_ = job;
    context_ = context;
    if (workers_.empty()) return;
    open_round_.store(++round_);
    for (int node = 1; node <= branches; ++node) wake(node, round_);  // publishes the job
}

void WorkerPool::finish() {
    job_(context_);
    if (workers_.empty()) return;
    // Closed before the caller waits, so no worker can reach the context once finish returns: a
    // worker counts itself in before it looks whether the job is open (both in one total order).
    open_round_.store(0);
    // The workers still inside are on the last tasks of this job, which take a small part of
    // it. A sleeping caller would run again some 75 microseconds after the last of them left
    // (see above), so it waits awake, and sleeps only if they take longer than any task should.
    const auto give_up = std::chrono::steady_clock::now() + longest_awake_wait;
    while (inside_.load() != 0 && std::chrono::steady_clock::now() < give_up) relax();
    for (unsigned left; (left = inside_.load()) != 0;) inside_.wait(left);
}

void WorkerPool::work(int node) {
    WaitWord& bell = bells_[static_cast<std::size_t>(node - 1)].round;
    unsigned seen = 0;
    for (;;) {
        bell.wait(seen);
        const unsigned round = bell.load();
        if (round == leave) return;
        seen = round;
        for (int child = branches * node + 1; child <= branches * node + branches; ++child)
            wake(child, round);
        inside_.add(1);
        if (open_round_.load() == round) job_(context_);
        inside_.add(~0u);  // the last to leave wakes the caller
    }
}
