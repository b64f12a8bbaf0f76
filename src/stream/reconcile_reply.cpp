/*
 * Hands one answer to the receiver, or a nullopt when the reply is destroyed or overwritten
 * unsent; a null receive_ marks a reply already sent or moved from.
 */
#include "stream/reconcile_reply.h"

namespace stream {

ReconcileReply::ReconcileReply(Receive receive) : receive_(std::make_unique<Receive>(std::move(receive))) {}

ReconcileReply& ReconcileReply::operator=(ReconcileReply&& other) noexcept {
    if (this != &other) {
        if (receive_) (*receive_)(std::nullopt);
        receive_ = std::move(other.receive_);
    }
    return *this;
}

ReconcileReply::~ReconcileReply() {
    if (receive_) (*receive_)(std::nullopt);
}

void ReconcileReply::send(util::Result<std::string> answer) {
    if (!receive_) return;
    // Emptied before the call, so the destructor cannot report a drop as well.
    const auto receive = std::move(receive_);
    (*receive)(std::move(answer));
}

}  // namespace stream
