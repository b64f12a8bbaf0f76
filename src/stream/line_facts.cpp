#include "stream/line_facts.h"

#include "core/utf8_text.h"

#include <utility>

namespace stream {
namespace {

using simdjson::ondemand::value;

// Reads the members the classifier needs, as the types it needs. A value of another type
// reads as nothing; a malformed value (a bad escape, a broken number) breaks the line.
class MemberReader {
public:
    bool broken() const { return broken_; }

    std::optional<std::string_view> text(value& member) {
        std::string_view text;
        if (!took(member.get_string().get(text))) return std::nullopt;
        return text;
    }

    std::optional<std::int64_t> non_negative_integer(value& member) {
        std::int64_t number = 0;
        if (!took(member.get_int64().get(number)) || number < 0) return std::nullopt;
        return number;
    }

    std::optional<std::uint64_t> positive_integer(value& member) {
        std::uint64_t number = 0;
        if (!took(member.get_uint64().get(number)) || number == 0) return std::nullopt;
        return number;
    }

    // An integer, or null read as 0.
    std::optional<std::int64_t> integer_or_null(value& member) {
        bool null = false;
        if (!took(member.is_null().get(null))) return std::nullopt;
        if (null) return 0;
        std::int64_t number = 0;
        if (!took(member.get_int64().get(number))) return std::nullopt;
        return number;
    }

    // False unless the value is the literal false.
    bool is_false(value& member) {
        bool flag = true;
        return took(member.get_bool().get(flag)) && !flag;
    }

private:
    bool took(simdjson::error_code error) {
        if (error == simdjson::SUCCESS) return true;
        if (error != simdjson::INCORRECT_TYPE && error != simdjson::NUMBER_OUT_OF_RANGE) broken_ = true;
        return false;
    }

    bool broken_ = false;
};

}  // namespace

LineFacts LineClassifier::classify(simdjson::padded_string_view text) {
    if (text.padding() >= simdjson::SIMDJSON_PADDING) return classify_padded(text);
    padded_copy_.assign(text);
    padded_copy_.reserve(padded_copy_.size() + simdjson::SIMDJSON_PADDING);
    return classify_padded(simdjson::padded_string_view(padded_copy_));
}

LineFacts LineClassifier::classify_padded(simdjson::padded_string_view text) {
    simdjson::ondemand::document document;
    simdjson::ondemand::object object;
    if (parser_.iterate(text).get(document) != simdjson::SUCCESS ||
        document.get_object().get(object) != simdjson::SUCCESS) {
        return {};
    }

    LineFacts facts;
    MemberReader read;
    std::optional<std::string_view> op;
    std::optional<std::int64_t> id;
    std::optional<std::string_view> status_code;
    bool connection_closed_false = false;
    // Members that make a line worth passing on; the status ones also make it urgent.
    bool has_window_member = false;
    bool has_status_fields = false;
    bool has_error_code = false;
    // Values the classifier does not read (the market and order changes among them) are
    // skipped, not parsed.
    for (auto entry : object) {
        simdjson::ondemand::field field;
        std::string_view key;
        if (std::move(entry).get(field) != simdjson::SUCCESS || field.unescaped_key().get(key) != simdjson::SUCCESS) return {};
        value& member = field.value();
        if (key == "op") {
            op = read.text(member);
            has_window_member = true;
        } else if (key == "id") {
            id = read.non_negative_integer(member);
        } else if (key == "_pb") {
            has_window_member = true;
        } else if (key == "statusCode") {
            has_status_fields = true;
            status_code = read.text(member);
        } else if (key == "connectionClosed") {
            has_status_fields = true;
            connection_closed_false = read.is_false(member);
        } else if (key == "errorCode") {
            has_status_fields = true;
            has_error_code = true;
            facts.error_code = read.text(member);
        } else if (key == "connectionId") {
            facts.connection_id = read.text(member);
        } else if (key == "pt") {
            facts.publish_time = read.non_negative_integer(member);
        } else if (key == "initialClk") {
            facts.initial_clk = read.text(member);
        } else if (key == "clk") {
            facts.clk = read.text(member);
        } else if (key == "segmentType") {
            const auto segment = read.text(member);
            facts.segment_complete = !segment || *segment == "SEG_END";
        } else if (key == "heartbeatMs") {
            facts.heartbeat_ms = read.positive_integer(member);
        } else if (key == "status") {
            facts.api_status = read.integer_or_null(member);
        }
        if (read.broken()) return {};
    }
    // Anything after the object's end makes the line invalid: at the end there is no location.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) return {};

    facts.valid_json = true;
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
