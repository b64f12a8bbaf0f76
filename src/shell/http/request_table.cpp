/*
 * Tracks each request under a numeric id through its stages, with one mutex guarding the whole
 * table. add() files a request, start() hands it out for sending, store_body() parks the answer,
 * and take_body() or drop_body() removes it. The cancel signal is shared with whoever called
 * start(), so a cancel made through the table reaches a request already being sent.
 */
#include "shell/http/request_table.h"

namespace shell::http {
namespace {

util::Error no_body(std::uint64_t rid) { return util::err("no response body for request " + std::to_string(rid)); }

}  // namespace

std::uint64_t RequestTable::add(PreparedRequest request, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const std::uint64_t rid = ++last_id_;
    entries_.emplace(rid, Entry{Stage::Pending, std::move(request), std::make_shared<CancelSignal>(), {}, now});
    return rid;
}

util::Result<RequestTable::Started> RequestTable::start(std::uint64_t rid) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(rid);
    if (it == entries_.end()) return util::err("no pending request " + std::to_string(rid));
    Entry& entry = it->second;
    if (entry.stage != Stage::Pending) return util::err("request " + std::to_string(rid) + " was already sent");
    // Cancelling a pending request only raises its signal; the entry is removed here, or by
    // drop_expired() if it is never started.
    if (entry.cancel->raised()) {
        entries_.erase(it);
        return util::err("request cancelled");
    }
    entry.stage = Stage::Sending;
    Started started{std::move(*entry.request), entry.cancel};
    // Moving from the optional's content leaves it engaged, so it is reset explicitly.
    entry.request.reset();
    return started;
}

void RequestTable::store_body(std::uint64_t rid, std::string body, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(rid);
    // The entry may have been forgotten while the request was being sent; the late body is then
    // discarded.
    if (it == entries_.end() || it->second.stage != Stage::Sending) return;
    it->second.stage = Stage::Answered;
    it->second.body = std::move(body);
    // Restarts the retention period, so an unread body is kept for the full time from its arrival,
    // however long sending took.
    it->second.since = now;
}

void RequestTable::forget(std::uint64_t rid) {
    std::lock_guard lock(mutex_);
    entries_.erase(rid);
}

util::Result<std::string> RequestTable::take_body(std::uint64_t rid) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(rid);
    if (it == entries_.end() || it->second.stage != Stage::Answered) return no_body(rid);
    std::string body = std::move(it->second.body);
    // A body can be read once; a second call finds no entry and returns the error.
    entries_.erase(it);
    return body;
}

util::Result<util::Unit> RequestTable::drop_body(std::uint64_t rid) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(rid);
    if (it == entries_.end() || it->second.stage != Stage::Answered) return no_body(rid);
    entries_.erase(it);
    return util::Unit{};
}

util::Result<util::Unit> RequestTable::cancel(std::uint64_t rid) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(rid);
    if (it == entries_.end()) return util::err("no request " + std::to_string(rid));
    // mutex_ is held here and is not recursive, so nothing that raise() runs may call back into
    // this table.
    if (it->second.stage != Stage::Answered) it->second.cancel->raise();
    return util::Unit{};
}

void RequestTable::cancel_all() {
    std::lock_guard lock(mutex_);
    for (auto& [rid, entry] : entries_) {
        if (entry.stage != Stage::Answered) entry.cancel->raise();
    }
}

void RequestTable::drop_expired(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const auto& item) {
        const Entry& entry = item.second;
        // With a retention of 60 s, an entry stamped at 0 s goes at 60 s exactly.
        return entry.stage != Stage::Sending && now - entry.since >= retention_;
    });
}

}  // namespace shell::http
