#pragma once

#include "shell/http/cancel_signal.h"
#include "shell/http/exchange.h"
#include "util/result.h"

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace shell::http {

struct Transfer {
    std::unique_ptr<Exchange> exchange;
    std::shared_ptr<CancelSignal> cancel;
    // Runs on the worker thread.
    std::function<void(util::Result<FinalResponse>)> done;
};

// One thread driving any number of transfers on its own multi handle, so requests it runs
// reuse each other's connections. Cancelling or posting wakes it at once.
class Worker {
public:
    static util::Result<std::unique_ptr<Worker>> start();
    // Answers every transfer still running or queued with "request cancelled", then joins.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void post(Transfer transfer);
    void wake();

private:
    struct Active;
    explicit Worker(CURLM* multi) : multi_(multi) {}
    void run();
    void start_hop(Active& active);
    void end_hop(Active& active, CURLcode code);
    void finish(Active& active, util::Result<FinalResponse> result);

    CURLM* multi_;
    std::mutex mutex_;
    std::vector<Transfer> inbox_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace shell::http
