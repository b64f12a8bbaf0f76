/*
 * Decides what follows one send of a call: another attempt, or the final result with the log event
 * that goes with it. next_step tests the outcome kinds in turn and hands a 2xx body to
 * parse_answer. Nothing here keeps state, so the caller counts attempts, waits and writes the
 * events. Each error text starts with a tag and a bar, such as "CONNECT|" or "HTTP|", that tells
 * the kind of failure.
 */
#include "orders/retry_policy.h"

#include "orders/log_text.h"
#include "shell/http/byte_text.h"

namespace orders {
namespace {

bool retryable_status(long status) {
    return status == 429 || status == 500 || status == 502 || status == 503 || status == 504;
}

std::string ref(const RpcCall& call) { return log_safe(call.reference, kLogReferenceBytes); }

std::string failure_detail(const RpcCall& call, const std::string& error) {
    return "ref " + ref(call) + ": " + log_safe(error, kLogTextBytes);
}

// Valid UTF-8 `text` cut to at most `max_bytes`, never inside a character.
std::string capped(std::string text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return text;
    // `text[end]` is the first byte to be dropped; if it is a continuation byte, the cut would
    // split a character and moves back. With a limit of 4, "abc€" (6 bytes) goes from 4 to 3 and
    // leaves "abc".
    std::size_t end = max_bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

Step parse_answer(std::uint8_t attempt, const std::string& body) {
    try {
        return FinalStep{std::nullopt, nlohmann::json::parse(body)};
    } catch (const nlohmann::json::exception& error) {
        return FinalStep{std::nullopt, util::err("DECODE|attempt " + std::to_string(attempt) + ": " + error.what())};
    }
}

}  // namespace

Step next_step(const RpcCall& call, std::uint8_t attempt, AttemptOutcome outcome) {
    // Attempts count from 1: with max_attempts 3, the first and second may be followed by another,
    // the third may not.
    const bool attempt_left = attempt < call.max_attempts;
    if (auto* failed = std::get_if<ConnectFailed>(&outcome)) {
        if (attempt_left) return RetryStep{{"_connect_retry", failure_detail(call, failed->error)}};
        return FinalStep{LogEvent{"_connect_failed", failure_detail(call, failed->error)},
                         util::err("CONNECT|" + failed->error)};
    }
    if (auto* failed = std::get_if<SendFailed>(&outcome)) {
        // The exchange may already have acted on this request, so sending it again could do the
        // same thing twice unless the call is idempotent.
        if (call.idempotent && attempt_left)
            return RetryStep{{"_ambiguous_retry", failure_detail(call, failed->error)}};
        return FinalStep{LogEvent{"_ambiguous", failure_detail(call, failed->error)},
                         util::err("AMBIGUOUS|" + failed->error)};
    }
    if (auto* cut = std::get_if<BodyUnreadable>(&outcome)) {
        return FinalStep{std::nullopt,
                         util::err("AMBIGUOUS|attempt " + std::to_string(attempt) + " body read: " + cut->error)};
    }
    auto& answer = std::get<Answered>(outcome);
    if (answer.status >= 200 && answer.status <= 299) return parse_answer(attempt, answer.body);
    const std::string status = std::to_string(answer.status);
    if (retryable_status(answer.status) && call.idempotent && attempt_left)
        return RetryStep{{"_http_retry", "status " + status + " ref " + ref(call)}};
    // The error keeps up to 8 KiB of the answer for the caller; the log detail takes the same text
    // cleaned and cut much shorter.
    const std::string text = capped(shell::http::as_text(answer.body), kErrorTextBytes);
    const std::string detail = "status " + status + " ref " + ref(call) + ": " + log_safe(text, kLogTextBytes);
    return FinalStep{LogEvent{"_http_error", detail}, util::err("HTTP|" + status + "|" + text)};
}

}  // namespace orders
