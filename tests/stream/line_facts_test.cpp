/*
 * Checks stream::LineClassifier, which reads facts from the top level of a line, against a full
 * simdjson DOM parse of the same line. Both sides are turned into one text by described(), so a
 * single comparison covers the facts it prints. described_by_whole_parse states the rules afresh
 * and serves as the reference; classified() gives the line the padding simdjson needs. One test
 * uses hand-written lines and demands the same verdict on bad JSON too; the other uses recorded
 * lines and random damage, and skips copies the full parse refuses.
 */
#include "stream/line_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using stream::LineFacts;
using stream::LineOp;

template <typename T>
std::string shown(const std::optional<T>& value) {
    if (!value) return "-";
    std::ostringstream out;
    out << *value;
    return out.str();
}

std::string described(const LineFacts& facts) {
    if (!facts.valid_json) return "not json";
    std::ostringstream out;
    out << "ack=" << facts.heartbeat_ack << " pass=" << facts.pass_on << " urgent=" << facts.urgent
        << " op=" << static_cast<int>(facts.op) << " conn=" << shown(facts.connection_id)
        << " pt=" << shown(facts.publish_time) << " confirmed=" << facts.connection_confirmed
        << " error=" << shown(facts.error_code) << " initialClk=" << shown(facts.initial_clk)
        << " clk=" << shown(facts.clk) << " segmentEnd=" << facts.segment_complete
        << " heartbeatMs=" << shown(facts.heartbeat_ms) << " status=" << shown(facts.api_status);
    return out.str();
}

// The rules read off a whole parse of the line, every nested value checked: what the
// classifier must find wherever that parse finds the line to be JSON.
std::string described_by_whole_parse(const std::string& line) {
    // The string views taken below point into this parser's buffers, so it has to live until the
    // facts have been turned into text.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // Kept apart from "not json", which here means valid JSON whose root is not an object, such as
    // [1,2]; the two tests treat a failed parse differently.
    if (parser.parse(line).get(root) != simdjson::SUCCESS) return "whole parse failed";
    simdjson::dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS) return "not json";
    const auto text = [](simdjson::dom::element value) -> std::optional<std::string_view> {
        std::string_view result;
        if (value.get_string().get(result) != simdjson::SUCCESS) return std::nullopt;
        return result;
    };
    const auto non_negative = [](simdjson::dom::element value) -> std::optional<std::int64_t> {
        std::int64_t result = 0;
        // An int64 is required: 1.5, 4E0 and 9223372036854775808 all give no value, and so does a
        // negative number.
        if (value.get_int64().get(result) != simdjson::SUCCESS || result < 0) return std::nullopt;
        return result;
    };
    LineFacts facts;
    std::optional<std::string_view> op;
    std::optional<std::string_view> status_code;
    std::optional<std::int64_t> id;
    bool closed_false = false;
    bool window_member = false;
    bool status_member = false;
    // Repeated keys are visited in order and the last one wins, even by removing a value: "pt":5
    // followed by "pt":"late" leaves no publish time.
    for (const auto field : object) {
        const std::string_view key = field.key;
        const simdjson::dom::element value = field.value;
        if (key == "op") op = text(value), window_member = true;
        if (key == "_pb") window_member = true;
        if (key == "id") id = non_negative(value);
        if (key == "statusCode") status_code = text(value), status_member = true;
        // Only the literal false counts; the string "false" does not confirm a connection, though
        // the key still makes the line urgent.
        if (key == "connectionClosed") closed_false = value.is_bool() && !bool(value), status_member = true;
        if (key == "errorCode") facts.error_code = text(value), status_member = true;
        if (key == "connectionId") facts.connection_id = text(value);
        if (key == "pt") facts.publish_time = non_negative(value);
        if (key == "initialClk") facts.initial_clk = text(value);
        if (key == "clk") facts.clk = text(value);
        // A value that is not a string, such as null or 7, counts as the end of a segment;
        // "SEG_START" does not.
        if (key == "segmentType") facts.segment_complete = !text(value) || *text(value) == "SEG_END";
        if (key == "heartbeatMs") {
            std::uint64_t ms = 0;
            facts.heartbeat_ms = value.get_uint64().get(ms) == simdjson::SUCCESS && ms > 0 ? std::optional(ms) : std::nullopt;
        }
        if (key == "status") {
            std::int64_t status = 0;
            // null is read as status 0, while 2.0 or true gives no status at all.
            if (value.is_null()) facts.api_status = 0;
            else facts.api_status = value.get_int64().get(status) == simdjson::SUCCESS ? std::optional(status) : std::nullopt;
        }
    }
    bool has_error = false;
    // The presence of the key decides: a null errorCode leaves no text in facts.error_code but
    // still stops the line from being a heartbeat answer.
    for (const auto field : object) has_error = has_error || field.key == "errorCode";
    facts.valid_json = true;
    facts.heartbeat_ack = op == "status" && id == 4 && !has_error;
    // A heartbeat answer is marked pass_on as well, since it has an op, so heartbeat_ack has to be
    // looked at too before a line is passed on.
    facts.pass_on = window_member || status_member;
    facts.urgent = status_member;
    facts.connection_confirmed = status_code == "SUCCESS" && closed_false;
    facts.op = op == "connection" ? LineOp::Connection : op == "mcm" ? LineOp::MarketChange : op == "ocm" ? LineOp::OrderChange : LineOp::Other;
    return described(facts);
}

std::string classified(stream::LineClassifier& classifier, std::string line) {
    // simdjson takes the room for padding from the string's capacity. The line is a copy of its
    // own, alive until the facts are text.
    line.reserve(line.size() + simdjson::SIMDJSON_PADDING);
    return described(classifier.classify(simdjson::padded_string_view(line)));
}

// Lines written to try the top level: each is as the whole parse sees it, JSON or not.
TEST(LineClassifier, ReadsTheTopLevelAsAWholeParseDoes) {
    // Good and bad lines side by side: spacing, escaped and repeated keys, wrong types, the limits
    // of int64 and uint64, and broken syntax. Text after the object or an unbalanced bracket must
    // be refused, though the members before it read well.
    const char* lines[] = {
        R"({"op":"mcm","id":2,"clk":"AAA","pt":1617072731470,"mc":[{"id":"1.2","rc":[{"atb":[[1.5,2]]}]}]})",
        R"({"op":"ocm","initialClk":"i","clk":"c","heartbeatMs":5000,"status":null,"segmentType":"SEG_START"})",
        R"({"op":"status","id":4,"statusCode":"SUCCESS","connectionClosed":false})",
        R"({"op":"status","id":4,"errorCode":"TIMEOUT","connectionClosed":true})",
        R"({"op":"connection","connectionId":"002-051134157842-432409"})",
        R"( { "op" : "mcm" , "pt" : 0 , "mc" : [ ] } )",
        "{\"op\":  \"mcm\" ,\t\"pt\" :\t 5 ,\r\n \"mc\":[ ] ,  \"clk\"  : \"x\" }",
        R"({"op": ,"pt":1})",
        R"({"op": "mcm", })",
        R"({"op": "mcm" "pt": 1})",
        R"({"o\u0070":"m\u0063m","clk":"a\"b\\c\/d\n"})",
        R"({"op":"mcm","connectionId":"\ud83d\ude00"})",
        R"({"op":"x","op":"mcm","pt":5,"pt":"late"})",
        R"({"op":"mcm","pt":1.5,"id":-1,"status":2.0,"heartbeatMs":-3})",
        R"({"op":"mcm","pt":1e3,"id":4E0,"status":-9223372036854775808})",
        R"({"op":"mcm","pt":9223372036854775807,"heartbeatMs":18446744073709551615})",
        R"({"op":"mcm","pt":9223372036854775808,"id":123456789012345678})",
        R"({"op":"mcm","pt":-0,"status":true,"clk":5,"segmentType":null})",
        R"({"_pb":{},"connectionClosed":"false"})",
        R"({"clk":"x","mc":[]})",
        R"({})",
        R"([{"op":"mcm"}])",
        R"("op")",
        R"({"op":"mcm","x":abc})",
        R"({"op":"mcm","x":tru})",
        R"({"op":"mcm","x":nul,"y":1})",
        R"({"op":"mcm","x":falsey})",
        R"({"op":"mcm",})",
        R"({"op" "mcm"})",
        R"({"op":"mcm""pt":1})",
        R"({op:"mcm"})",
        R"({"op":"mcm","pt":01})",
        R"({"op":"mcm","pt":1.})",
        R"({"op":"mcm","pt":.5})",
        R"({"op":"mcm","pt":1e})",
        R"({"op":"mcm","pt":-})",
        R"({"op":"mcm","pt":+1})",
        R"({"op":"mcm"}{"op":"ocm"})",
        R"({"op":"mcm"} x)",
        R"({"op":"mcm","clk":"a\qb"})",
        R"({"op":"mcm","clk":"\ud83d"})",
        R"({"o\qp":"mcm"})",
        R"({"op":"mcm","mc":[1,2]]})",
        R"({"op":"mcm","mc":[1,2})",
    };
    std::vector<std::string> all(std::begin(lines), std::end(lines));
    // Integers of every length read in one pass, and the first past it.
    for (std::size_t digits = 1; digits <= 16; ++digits) {
        // For 1 digit pt is 9 and heartbeatMs is 1; for 3 they are 987 and 871. The added 1 keeps
        // the second number from being empty.
        const std::string number = std::string("9876543210987654").substr(0, digits);
        all.push_back(R"({"op":"mcm","pt":)" + number + R"(,"heartbeatMs":)" + number.substr(1) + "1}");
    }
    // One classifier reads all the lines, so facts left over from the line before would show.
    stream::LineClassifier classifier;
    for (const std::string& line : all) {
        for (const std::string& ending : {std::string(), std::string("\r\n")}) {
            SCOPED_TRACE(line + ending);
            const std::string expected = described_by_whole_parse(line + ending);
            // Stricter than the test with broken copies below: where the whole parse fails, the
            // classifier must report "not json".
            EXPECT_EQ(classified(classifier, line + ending), expected == "whole parse failed" ? "not json" : expected);
        }
    }
}

// Every recorded line, and each of them broken at random places: wherever a whole parse finds
// JSON, the classifier finds the same. Breaks inside nested values that a whole parse refuses
// the classifier may pass over; nothing else.
TEST(LineClassifier, AgreesWithAWholeParseOnRecordedLinesAndBrokenCopies) {
    const std::filesystem::path fixtures = KELVARIN_EXCHANGE_FIXTURES;
    if (!std::filesystem::exists(fixtures / "streams")) GTEST_SKIP() << "no recorded exchange data in " << fixtures;
    std::vector<std::string> recorded;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "streams")) {
        std::ifstream in(entry.path(), std::ios::binary);
        int kept = 0;
        for (std::string line; std::getline(in, line) && kept < 400; ++kept) recorded.push_back(line + "\n");
    }
    ASSERT_FALSE(recorded.empty());
    // JSON punctuation, digits, the letters of true, false and null, a control byte and pieces of
    // UTF-8: damage that is likely to change the structure.
    const std::string alphabet = "\"{}[],:\\ 0123456789-.eEtrufalsn\t\x01\xc3\xa9\xff";
    // A fixed seed repeats the same damage in each run with the same standard library.
    std::mt19937 random(20261216);
    stream::LineClassifier classifier;
    int compared = 0;
    int found_broken = 0;
    for (const std::string& line : recorded) {
        EXPECT_EQ(classified(classifier, line), described_by_whole_parse(line)) << line;
        for (int mutation = 0; mutation < 6; ++mutation) {
            std::string broken = line;
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, broken.size() - 1)(random);
            const char c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
            switch (mutation % 3) {
            case 0: broken[at] = c; break;
            case 1: broken.insert(broken.begin() + static_cast<std::ptrdiff_t>(at), c); break;
            case 2: broken.erase(at, 1); break;
            }
            const std::string expected = described_by_whole_parse(broken);
            // The classifier does not check nested values in full, so its answer may differ here
            // and is not compared.
            if (expected == "whole parse failed") {
                ++found_broken;
                continue;
            }
            ++compared;
            EXPECT_EQ(classified(classifier, broken), expected) << broken;
        }
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(found_broken, 1000);
}

}  // namespace
