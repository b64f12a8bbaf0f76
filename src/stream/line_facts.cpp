#include "stream/line_facts.h"

#include "core/utf8_text.h"
#include "stream/json_string.h"
#include "stream/top_level_members.h"

namespace stream {
namespace {

using Kind = TopLevelValue::Kind;

// Reads the members the classifier needs, as the types it needs. A value of another type
// reads as nothing; a malformed escape in a text read breaks the line.
class MemberReader {
public:
    MemberReader(std::string& unescaped, std::size_t line_size) : unescaped_(unescaped), line_size_(line_size) {}

    bool broken() const { return broken_; }

    // Inline for the usual text without escapes: a call returned its optional through memory.
    [[gnu::always_inline]] std::optional<std::string_view> text(const TopLevelValue& member) {
        if (member.kind != Kind::String) return std::nullopt;
        if (!member.escaped) return member.raw;
        return unescaped_text(member.raw);
    }

    // The integers are set into the caller's member in place: an optional returned and copied
    // went through memory in two parts that the next load of it could not take from the store.
    static void non_negative_integer(const TopLevelValue& member, std::optional<std::int64_t>& into) {
        const std::optional<std::int64_t> number = json_int64(member);
        if (number && *number >= 0) into = *number;
        else into.reset();
    }

    static void positive_integer(const TopLevelValue& member, std::optional<std::uint64_t>& into) {
        const std::optional<std::uint64_t> number = json_uint64(member);
        if (number && *number != 0) into = *number;
        else into.reset();
    }

    // An integer, or null read as 0.
    static void integer_or_null(const TopLevelValue& member, std::optional<std::int64_t>& into) {
        const std::optional<std::int64_t> number = member.kind == Kind::Null ? 0 : json_int64(member);
        if (number) into = *number;
        else into.reset();
    }

    static bool is_false(const TopLevelValue& member) { return member.kind == Kind::False; }

private:
    [[gnu::noinline]] std::optional<std::string_view> unescaped_text(std::string_view raw) {
        // Texts read earlier in the line keep their place: the buffer never outgrows the line.
        if (unescaped_.capacity() < line_size_) unescaped_.reserve(line_size_);
        const std::size_t start = unescaped_.size();
        if (!unescape_json_string(raw, unescaped_)) {
            broken_ = true;
            return std::nullopt;
        }
        return std::string_view(unescaped_).substr(start);
    }

    std::string& unescaped_;
    const std::size_t line_size_;
    bool broken_ = false;
};

// The members the classifier reads, and the rest.
enum class Member {
    Other, Op, Id, Pb, StatusCode, ConnectionClosed, ErrorCode, ConnectionId, PublishTime, InitialClk, Clk,
    SegmentType, HeartbeatMs, Status,
};

Member member_named(std::string_view key) {
    // By length first: most keys are then told apart by one comparison.
    switch (key.size()) {
    case 2: return key == "op" ? Member::Op : key == "pt" ? Member::PublishTime : key == "id" ? Member::Id : Member::Other;
    case 3: return key == "clk" ? Member::Clk : key == "_pb" ? Member::Pb : Member::Other;
    case 6: return key == "status" ? Member::Status : Member::Other;
    case 9: return key == "errorCode" ? Member::ErrorCode : Member::Other;
    case 10: return key == "statusCode" ? Member::StatusCode : key == "initialClk" ? Member::InitialClk : Member::Other;
    case 11: return key == "segmentType" ? Member::SegmentType : key == "heartbeatMs" ? Member::HeartbeatMs : Member::Other;
    case 12: return key == "connectionId" ? Member::ConnectionId : Member::Other;
    case 16: return key == "connectionClosed" ? Member::ConnectionClosed : Member::Other;
    default: return Member::Other;
    }
}

}  // namespace

LineFacts LineClassifier::classify(simdjson::padded_string_view text) {
    if (text.padding() >= simdjson::SIMDJSON_PADDING) return classify_padded(text);
    padded_copy_.assign(text);
    padded_copy_.reserve(padded_copy_.size() + simdjson::SIMDJSON_PADDING);
    return classify_padded(simdjson::padded_string_view(padded_copy_));
}

LineFacts LineClassifier::classify_padded(simdjson::padded_string_view text) {
    // One object returned from every path, built in the caller's place.
    LineFacts facts;
    scan_line(text, scan_);
    if (!scan_.sound) return facts;

    unescaped_.clear();
    MemberReader read(unescaped_, text.size());
    std::optional<std::string_view> op;
    std::optional<std::int64_t> id;
    std::optional<std::string_view> status_code;
    bool connection_closed_false = false;
    // Members that make a line worth passing on; the status ones also make it urgent.
    bool has_window_member = false;
    bool has_status_fields = false;
    bool has_error_code = false;
    // Nested values are jumped over; the scalars not read are checked but not converted.
    TopLevelMembers members(text, scan_);
    const bool whole = members.read([&](std::string_view key, bool key_escaped, const TopLevelValue& member) {
        if (key_escaped) {
            key_unescaped_.clear();
            if (!unescape_json_string(key, key_unescaped_)) return false;
            key = key_unescaped_;
        }
        switch (member_named(key)) {
        case Member::Op:
            op = read.text(member);
            has_window_member = true;
            break;
        case Member::Id: id = json_int64(member); break;
        case Member::Pb: has_window_member = true; break;
        case Member::StatusCode:
            has_status_fields = true;
            status_code = read.text(member);
            break;
        case Member::ConnectionClosed:
            has_status_fields = true;
            connection_closed_false = read.is_false(member);
            break;
        case Member::ErrorCode:
            has_status_fields = true;
            has_error_code = true;
            facts.error_code = read.text(member);
            break;
        case Member::ConnectionId: facts.connection_id = read.text(member); break;
        case Member::PublishTime: read.non_negative_integer(member, facts.publish_time); break;
        case Member::InitialClk: facts.initial_clk = read.text(member); break;
        case Member::Clk: facts.clk = read.text(member); break;
        case Member::SegmentType: {
            const auto segment = read.text(member);
            facts.segment_complete = !segment || *segment == "SEG_END";
            break;
        }
        case Member::HeartbeatMs: read.positive_integer(member, facts.heartbeat_ms); break;
        case Member::Status: read.integer_or_null(member, facts.api_status); break;
        case Member::Other: break;
        }
        return !read.broken();
    });
    if (!whole) {
        facts = {};
        return facts;
    }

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
