#pragma once

#include "util/result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace stream {

// The one-shot reply of a reconcile: a success or an error text, sent at most once. The
// receiver hears of a reply dropped unsent (a nullopt), so nobody waits for an answer that
// cannot come.
class ReconcileReply {
public:
    using Receive = std::function<void(std::optional<util::Result<std::string>>)>;

    explicit ReconcileReply(Receive receive);
    ReconcileReply(ReconcileReply&&) noexcept = default;
    ReconcileReply& operator=(ReconcileReply&& other) noexcept;
    ReconcileReply(const ReconcileReply&) = delete;
    ReconcileReply& operator=(const ReconcileReply&) = delete;
    ~ReconcileReply();

    void send(util::Result<std::string> answer);

private:
    std::unique_ptr<Receive> receive_;
};

}  // namespace stream
