#pragma once

#include "stream/line_scan.h"

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stream {

enum class LineOp { Other, Connection, MarketChange, OrderChange };

// What the supervisor needs to know about one stream line. Text views point into the line
// or the classifier's buffers and are valid until its next line and while the line lives.
struct LineFacts {
    // Sets the members' own initial values and no more: left implicit, the object was cleared
    // whole first (168 bytes by `rep stosq`, slower than the flags' dozen stores).
    LineFacts() noexcept {}

    // A JSON object, its UTF-8 valid and its top level well formed; nested values are checked
    // only as far as jumping over them needs (line_scan.h).
    bool valid_json = false;
    // {"op":"status","id":4} without an error code: the answer to our heartbeat.
    bool heartbeat_ack = false;
    // An object with "op", "_pb", "statusCode", "connectionClosed" or "errorCode".
    bool pass_on = false;
    // Carries "statusCode", "connectionClosed" or "errorCode": windows hear of it at once.
    bool urgent = false;
    LineOp op = LineOp::Other;
    std::optional<std::string_view> connection_id;
    std::optional<std::int64_t> publish_time;
    // "statusCode" is "SUCCESS" and "connectionClosed" is false.
    bool connection_confirmed = false;
    std::optional<std::string_view> error_code;
    std::optional<std::string_view> initial_clk;
    std::optional<std::string_view> clk;
    // A "segmentType" other than "SEG_END" leaves the segment open.
    bool segment_complete = true;
    std::optional<std::uint64_t> heartbeat_ms;
    // An integer "status", or null read as 0.
    std::optional<std::int64_t> api_status;
};

// Classifies lines with reused buffers; not for use by two threads at once.
class LineClassifier {
public:
    // Parsed where it lies when it has the parser's padding after it, else from a copy.
    LineFacts classify(simdjson::padded_string_view text);

private:
    LineFacts classify_padded(simdjson::padded_string_view text);

    LineScan scan_;
    std::string padded_copy_;
    // The texts read that had escapes, unescaped, and the last such key.
    std::string unescaped_;
    std::string key_unescaped_;
};

// `bytes` as UTF-8 into `out`: unchanged when valid, otherwise with U+FFFD for every byte
// that does not start a valid sequence.
void decode_utf8_into(std::string_view bytes, std::string& out);

}  // namespace stream
