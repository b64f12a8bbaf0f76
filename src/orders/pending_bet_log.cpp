/*
 * Builds one orange terminal line from a cleaned message and writes it to the given stream,
 * flushing so it shows at once.
 */
#include "orders/pending_bet_log.h"

#include "orders/log_text.h"

namespace orders {

std::string pending_bet_line(std::string_view message) {
    return "\x1b[38;2;255;165;0m" + log_safe(message, kPendingBetLogBytes) + "\x1b[0m\n";
}

void log_pending_bet(std::string_view message, std::FILE* out) {
    const std::string line = pending_bet_line(message);
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
}

}  // namespace orders
