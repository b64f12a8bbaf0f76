#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stream {

// The resume points a subscription sends back, so the exchange resumes instead of sending
// full images.
struct ResumeClocks {
    std::optional<std::string> initial_clk;
    std::optional<std::string> clk;
};

// The request lines, without their CRLF. The spacing of each is the exchange's own and is kept
// byte for byte: the market subscription and the heartbeat are compact, the other two are not.
std::string authentication_line(std::string_view app_key, std::string_view session);
// `market_ids` is a market-id text; when it names no id the placeholder market "1.0" is sent.
std::string market_subscription_line(std::string_view market_ids, const ResumeClocks& clocks);
std::string order_subscription_line(const ResumeClocks& clocks);
std::string heartbeat_line();

// Whether a market-id text asks for orders as well: anything but white space does.
bool wants_order_subscription(std::string_view market_ids);

}  // namespace stream
