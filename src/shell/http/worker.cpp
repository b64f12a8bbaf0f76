/*
 * Drives HTTP transfers on one background thread with a libcurl multi handle. post() leaves a
 * transfer in inbox_ under the mutex and wakes the thread; run() collects it, and start_hop() and
 * end_hop() alternate until the exchange yields an outcome, which finish() passes to the callback.
 * Apart from wake-ups, the multi handle is used by the worker thread alone while that thread runs.
 */
#include "shell/http/worker.h"

#include <pthread.h>

#include <list>
#include <system_error>

namespace shell::http {
namespace {

// Upper bound on one wait; posts, cancels and socket activity end it sooner.
constexpr int kPollMs = 1000;

util::Result<FinalResponse> cancelled() { return util::err("request cancelled"); }

}  // namespace

struct Worker::Active {
    Transfer transfer;
    std::unique_ptr<Hop> hop;
    bool over = false;
};

util::Result<std::unique_ptr<Worker>> Worker::start() {
    CURLM* multi = curl_multi_init();
    if (!multi) return util::err("cannot create a libcurl multi handle");
    std::unique_ptr<Worker> worker(new Worker(multi));
    try {
        worker->thread_ = std::thread([w = worker.get()] { w->run(); });
    } catch (const std::system_error& error) {
        curl_multi_cleanup(multi);
        // A null handle tells the destructor that there is no thread to stop or join.
        worker->multi_ = nullptr;
        return util::err(std::string("cannot start an HTTP worker: ") + error.what());
    }
    // Linux allows 15 characters in a thread name; this one has 13.
    pthread_setname_np(worker->thread_.native_handle(), "kelvarin-http");
    return worker;
}

Worker::~Worker() {
    if (!multi_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    // The handle can be freed only after the thread has left it. A transfer's callback must not
    // destroy the Worker, since the thread would then be joining itself.
    thread_.join();
    curl_multi_cleanup(multi_);
}

void Worker::post(Transfer transfer) {
    {
        std::lock_guard lock(mutex_);
        inbox_.push_back(std::move(transfer));
    }
    wake();
}

void Worker::wake() { curl_multi_wakeup(multi_); }

void Worker::start_hop(Active& active) {
    auto hop = active.transfer.exchange->next_hop();
    if (!hop) return finish(active, util::err(hop.error()));
    if (curl_multi_add_handle(multi_, (*hop)->easy()) != CURLM_OK) {
        return finish(active, util::err("cannot start the request"));
    }
    active.hop = std::move(*hop);
}

void Worker::end_hop(Active& active, CURLcode code) {
    // The easy handle must leave the multi handle before the Hop that owns it is destroyed.
    curl_multi_remove_handle(multi_, active.hop->easy());
    auto response = active.hop->finish(code);
    active.hop.reset();
    auto outcome = active.transfer.exchange->after_hop(std::move(response));
    if (outcome) return finish(active, std::move(*outcome));
    // No outcome means the exchange wants another hop, such as a redirect to follow.
    start_hop(active);
}

void Worker::finish(Active& active, util::Result<FinalResponse> result) {
    if (active.hop) {
        curl_multi_remove_handle(multi_, active.hop->easy());
        active.hop.reset();
    }
    // Only marks the entry, because run() may be looping over the list; run() erases it
    // afterwards.
    active.over = true;
    // A throwing callback must not take the worker, and every other request, down with it.
    try {
        active.transfer.done(std::move(result));
    } catch (...) {
    }
}

void Worker::run() {
    std::list<Active> active;
    for (;;) {
        std::vector<Transfer> arrived;
        bool stopping = false;
        {
            std::lock_guard lock(mutex_);
            // Taken under the same lock as the stop flag, so transfers queued before the stop are
            // collected and answered as cancelled, without being started.
            arrived.swap(inbox_);
            stopping = stopping_;
        }
        for (auto& transfer : arrived) {
            active.push_back(Active{std::move(transfer), nullptr});
            if (!stopping) start_hop(active.back());
        }
        for (auto& entry : active) {
            if (!entry.over && (stopping || entry.transfer.cancel->raised())) finish(entry, cancelled());
        }
        active.remove_if([](const Active& entry) { return entry.over; });
        if (stopping) return;

        int running = 0;
        curl_multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            for (auto& entry : active) {
                if (entry.hop && entry.hop->easy() == message->easy_handle) {
                    // Removing the handle invalidates curl's message, so the result code is passed
                    // by value and the message is not touched again.
                    end_hop(entry, message->data.result);
                    break;
                }
            }
        }
        active.remove_if([](const Active& entry) { return entry.over; });
        // A wake-up sent before this call is remembered by curl and ends the wait at once, so a
        // post made since the inbox was emptied is not delayed.
        curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
}

}  // namespace shell::http
