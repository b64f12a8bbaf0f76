#include "stream/line_facts.h"

#include "core/utf8_text.h"

namespace stream {
namespace {

std::optional<std::string_view> text_of(simdjson::dom::element value) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
    return text;
}

std::optional<std::int64_t> non_negative_integer(simdjson::dom::element value) {
    std::int64_t number = 0;
    if (value.is_int64() && value.get_int64().get(number) == simdjson::SUCCESS && number >= 0) return number;
    return std::nullopt;
}

}  // namespace

LineFacts LineClassifier::classify(std::string& text) {
    LineFacts facts;
    text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    simdjson::dom::element root;
    if (parser_.parse(text.data(), text.size(), false).get(root) != simdjson::SUCCESS) return facts;
    facts.valid_json = true;
    simdjson::dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS) return facts;

    std::optional<std::string_view> op;
    std::optional<std::int64_t> id;
    std::optional<std::string_view> status_code;
    bool connection_closed_false = false;
    // Members that make a line worth passing on; the status ones also make it urgent.
    bool has_window_member = false;
    bool has_status_fields = false;
    bool has_error_code = false;
    for (const auto field : object) {
        const std::string_view key = field.key;
        const simdjson::dom::element value = field.value;
        if (key == "op") {
            op = text_of(value);
            has_window_member = true;
        } else if (key == "id") {
            id = non_negative_integer(value);
        } else if (key == "_pb") {
            has_window_member = true;
        } else if (key == "statusCode") {
            has_status_fields = true;
            status_code = text_of(value);
        } else if (key == "connectionClosed") {
            has_status_fields = true;
            bool closed = true;
            connection_closed_false = value.get_bool().get(closed) == simdjson::SUCCESS && !closed;
        } else if (key == "errorCode") {
            has_status_fields = true;
            has_error_code = true;
            facts.error_code = text_of(value);
        } else if (key == "connectionId") {
            facts.connection_id = text_of(value);
        } else if (key == "pt") {
            facts.publish_time = non_negative_integer(value);
        } else if (key == "initialClk") {
            facts.initial_clk = text_of(value);
        } else if (key == "clk") {
            facts.clk = text_of(value);
        } else if (key == "segmentType") {
            const auto segment = text_of(value);
            facts.segment_complete = !segment || *segment == "SEG_END";
        } else if (key == "heartbeatMs") {
            std::uint64_t ms = 0;
            if (value.is_uint64() && value.get_uint64().get(ms) == simdjson::SUCCESS && ms > 0) facts.heartbeat_ms = ms;
        } else if (key == "status") {
            std::int64_t status = 0;
            if (value.is_null()) {
                facts.api_status = 0;
            } else if (value.is_int64() && value.get_int64().get(status) == simdjson::SUCCESS) {
                facts.api_status = status;
            }
        }
    }
    facts.heartbeat_ack = op == "status" && id == 4 && !has_error_code;
    facts.pass_on = has_window_member || has_status_fields;
    facts.urgent = has_status_fields;
    facts.connection_confirmed = status_code == "SUCCESS" && connection_closed_false;
    if (op == "connection") facts.op = LineOp::Connection;
    if (op == "mcm") facts.op = LineOp::MarketChange;
    if (op == "ocm") facts.op = LineOp::OrderChange;
    return facts;
}

void decode_utf8_into(std::string_view bytes, std::string& out) {
    out.clear();
    if (simdjson::validate_utf8(bytes.data(), bytes.size())) {
        out.append(bytes);
        return;
    }
    for (const char32_t code_point : core::decode_utf8_lossy(bytes)) core::append_utf8(out, code_point);
}

}  // namespace stream
