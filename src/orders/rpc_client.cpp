/*
 * Admits betting calls on the caller's thread and runs them on one worker thread over a shared
 * libcurl multi handle. send checks the URL and headers and puts the call in inbox_; run moves it
 * to calls_, start_due starts its attempts, and end_attempt asks next_step whether to set a new
 * due time or end the call. mutex_ guards inbox_ and stopping_ alone; calls_ belongs to the worker
 * until the destructor has joined it. A refused or late call is answered inside send, the others
 * on the worker or in the destructor.
 */
#include "orders/rpc_client.h"

#include "orders/betting_hosts.h"
#include "orders/log_text.h"
#include "stream/connection_log.h"

#include <pthread.h>

#include <algorithm>
#include <system_error>

namespace orders {
namespace {

using Clock = std::chrono::steady_clock;

// Upper bound on one wait; new calls, due retries and socket activity end it sooner.
constexpr int kPollMs = 1000;
// Idle connections kept: a burst of placements leaves its connections for the next burst.
constexpr long kPooledConnections = 64;

const char* kStopped = "AMBIGUOUS|betting rpc client stopped";

TransportSettings transport_of(const ClientSettings& settings) {
    return {settings.connect_timeout, settings.request_timeout, settings.idle_keep, settings.tcp_keepalive};
}

}  // namespace

// One admitted call until it is answered. `sending` is set only while a transfer is on the multi
// handle; without it the call is waiting for `due`.
struct BettingRpcClient::Call {
    RpcCall call;
    std::string url;  // as the host check read it
    RpcDone done;
    std::uint8_t attempt = 0;
    Clock::time_point due;
    std::unique_ptr<net::HttpsRequest> sending;
};

util::Result<std::unique_ptr<BettingRpcClient>> BettingRpcClient::create(ClientSettings settings) {
    if (!net::libcurl_ready()) return util::err("cannot initialise libcurl");
    CURLM* multi = curl_multi_init();
    if (!multi) return util::err("cannot create a libcurl multi handle");
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, kPooledConnections);
    if (!settings.log) {
        settings.log = [](std::string_view event, std::string_view detail) {
            stream::log_conn_event_inner(event, detail, false);
        };
    }
    std::unique_ptr<BettingRpcClient> client(new BettingRpcClient(std::move(settings), multi));
    try {
        // The worker holds a plain pointer to the client, which stays valid because the destructor
        // joins the thread first. If the thread cannot start, the return below destroys a client
        // with nothing to join.
        client->thread_ = std::thread([c = client.get()] { c->run(); });
    } catch (const std::system_error& error) {
        return util::err(std::string("cannot start the betting rpc worker: ") + error.what());
    }
    // Linux allows 15 characters in a thread name, and this one uses them all; a longer name would
    // not be set.
    pthread_setname_np(client->thread_.native_handle(), "kelvarin-orders");
    return client;
}

BettingRpcClient::BettingRpcClient(ClientSettings settings, CURLM* multi)
    : settings_(std::move(settings)), transport_(transport_of(settings_)), multi_(multi) {
#if KELVARIN_TEST_BUILD
    exact_hosts_ = settings_.test_hosts;
#endif
}

BettingRpcClient::~BettingRpcClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The worker may be blocked in curl_multi_poll; waking it lets the join return without sitting
    // out the rest of the wait.
    curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
    for (auto& call : calls_) {
        // With the worker joined, calls_ may be touched from this thread. Each easy handle has to
        // leave the multi handle before its request is destroyed, and both come before
        // curl_multi_cleanup.
        if (call->sending) curl_multi_remove_handle(multi_, call->sending->easy());
        call->done(util::err(kStopped));
    }
    for (auto& call : inbox_) call->done(util::err(kStopped));
    calls_.clear();
    curl_multi_cleanup(multi_);
}

void BettingRpcClient::log(const RpcCall& call, const LogEvent& event) const {
    settings_.log(call.command + event.suffix, event.detail);
}

void BettingRpcClient::send(RpcCall call, RpcDone done) {
    auto admitted = admit_betting_url(call.url, settings_.betting_domains, exact_hosts_);
    if (!admitted) {
        // By host only: a refused URL's path and query stay out of the log.
        log(call, {"_blocked", "ref " + log_safe(call.reference, kLogReferenceBytes) + " url " +
                                   log_safe(url_host(call.url), kLogHostBytes)});
        return done(util::err(std::string(kBlockedHost)));
    }
    if (auto headers = net::check_headers(rpc_headers(call)); !headers) {
        log(call, {"_blocked", "ref " + log_safe(call.reference, kLogReferenceBytes) + ": " + headers.error()});
        return done(util::err("BLOCKED|" + headers.error()));
    }
    auto entry = std::make_unique<Call>(
        Call{std::move(call), std::move(admitted->url), std::move(done), 0, Clock::now(), nullptr});
    {
        // Checking stopping_ and queueing under one lock means a call is either in inbox_ for the
        // worker or destructor to find, or still in `entry` and answered below. `done` runs after
        // the lock is released, since a callback that called send would need the same mutex.
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            inbox_.push_back(std::move(entry));
            entry = nullptr;
        }
    }
    if (entry) return entry->done(util::err(kStopped));
    curl_multi_wakeup(multi_);
}

void BettingRpcClient::start_due(Clock::time_point now) {
    for (auto& call : calls_) {
        if (call->sending || call->due > now) continue;
        ++call->attempt;
        auto attempt = net::HttpsRequest::prepare(rpc_post(call->call, call->url, transport_), settings_.roots);
        if (attempt && curl_multi_add_handle(multi_, (*attempt)->easy()) == CURLM_OK) {
            call->sending = std::move(*attempt);
            continue;
        }
        // A request that cannot be set up is final and is not retried. The empty `done` marks the
        // entry for the erase after the loop, because erasing here would upset the iteration.
        call->done(util::err("CONNECT|cannot start the request"));
        call->done = nullptr;
    }
    std::erase_if(calls_, [](const auto& call) { return !call->done; });
}

void BettingRpcClient::end_attempt(CURL* easy, CURLcode code) {
    auto found = std::find_if(calls_.begin(), calls_.end(),
                              [easy](const auto& call) { return call->sending && call->sending->easy() == easy; });
    if (found == calls_.end()) return;
    Call& call = **found;
    // The handle comes off the multi handle before `sending` is reset, since the request it
    // belongs to goes with that reset.
    curl_multi_remove_handle(multi_, easy);
    AttemptOutcome outcome = attempt_outcome(call.sending->finish(code));
    call.sending.reset();
    Step step = next_step(call.call, call.attempt, std::move(outcome));
    if (auto* retry = std::get_if<RetryStep>(&step)) {
        log(call.call, retry->event);
        // With `sending` empty and `due` moved ahead, start_due picks the call up again once the
        // wait is over, 250 ms by default.
        call.due = Clock::now() + settings_.retry_wait;
        return;
    }
    auto& final_step = std::get<FinalStep>(step);
    if (final_step.event) log(call.call, *final_step.event);
    // `call` refers into the entry being erased, so the callback is moved out first. It runs last,
    // when calls_ no longer holds the call.
    RpcDone done = std::move(call.done);
    calls_.erase(found);
    done(std::move(final_step.result));
}

int BettingRpcClient::wait_ms(Clock::time_point now) const {
    auto wait = std::chrono::milliseconds(kPollMs);
    for (const auto& call : calls_) {
        if (call->sending) continue;
        const auto until_due = std::max(call->due - now, Clock::duration::zero());
        wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(until_due));
    }
    return static_cast<int>(wait.count());
}

void BettingRpcClient::run() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            // Calls still in inbox_ or calls_ at this point are left for the destructor to answer.
            if (stopping_) return;
            for (auto& call : inbox_) calls_.push_back(std::move(call));
            inbox_.clear();
        }
        start_due(Clock::now());
        int running = 0;
        curl_multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            // Removing the handle inside end_attempt invalidates `message`, so the handle and
            // result are passed by value and `message` is not read again.
            if (message->msg == CURLMSG_DONE) end_attempt(message->easy_handle, message->data.result);
        }
        const int wait = wait_ms(Clock::now());
        if (wait > 0) curl_multi_poll(multi_, nullptr, 0, wait, nullptr);
    }
}

}  // namespace orders
