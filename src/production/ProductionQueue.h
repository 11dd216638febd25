#pragma once

#include "ports/JobWindow.h"
#include "ports/MainThread.h"
#include "production/SpareCores.h"
#include "production/WorkOrder.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fotoplex {

class TResizeImageThread;

// The number of workers a job runs when nobody chose: one per processor.
int DefaultWorkerCount();

// Hands the files of a job to at most W resize workers at once and hands them back to the
// job in list order, on the main thread. The job decides every file on the main thread in
// list order (questions, policy); the queue only runs the work and keeps the order.
//
// With W = 1 the job waits for each worker before it decides the next file, exactly as a
// single worker always did, and the worker signals through the program's WorkerDone. With
// more, each worker has its own done flag. Every worker keeps the worker's rules: one
// priority step below normal, its picture released on the main thread. While the queue
// waits it keeps processing the window's events, which carries out those releases.
class ProductionQueue {
public:
    using HandBack = std::function<void(const FinishedFile&)>;

    ProductionQueue(JobWindow& window, MainThread& mainThread, std::atomic<bool>& workerDone,
                    int workers, HandBack handBack);
    // Waits for the workers still running (an error left the job early), without handing
    // them back.
    ~ProductionQueue();
    ProductionQueue(const ProductionQueue&) = delete;
    ProductionQueue& operator=(const ProductionQueue&) = delete;

    // Waits until fewer than W workers run (and the files waiting to be handed back are
    // few), handing back what is done meanwhile.
    void makeRoom();
    // Waits until no queued file reads or writes one of paths (two files of one list may
    // share an output, or one file's output may be another's source).
    void waitForPaths(const std::vector<std::string>& paths);
    // Queues file `index` of the list; with an order a worker starts making `output`, and
    // with it the pictures `ahead` asks for from the same read.
    void add(std::size_t index, const std::string& output, std::optional<WorkOrder> order,
             std::vector<AheadRequest> ahead = {});
    // Queues a file whose work the job has already done itself (a picture made ahead,
    // written), to be handed back in its turn.
    void addFinished(FinishedFile finished);
    // Hands back every file at the front of the list whose work is done.
    void handBackDone();
    // Waits for every queued file and hands all of them back.
    void drain();

private:
    struct Flight;

    bool frontDone() const;
    int running() const;
    void waitOnce();
    void handBackFront();

    JobWindow& window_;
    MainThread& mainThread_;
    std::atomic<bool>& workerDone_;
    int workers_;
    HandBack handBack_;
    SpareCores cores_;
    std::deque<std::unique_ptr<Flight>> queue_;
};

} // namespace fotoplex
