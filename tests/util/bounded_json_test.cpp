/*
 * Runs a table of texts through util::parse_bounded_json under small limits and compares the
 * error, or the parsed value, with what each row expects. The rows sit on both sides of each
 * limit, so an off-by-one in either shows up here.
 */
#include "util/bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives `depth` opening brackets and then as many closing ones: depth 3 makes "[[[]]]".
std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BoundedJson, RefusesTextBeyondItsSizeOrDepthAndReadsWhatIsWithin) {
    // The size rows add two brackets to their padding: 62 + 2 = 64 bytes still reads, 63 + 2 = 65
    // does not. The last row keeps 15 of 20 characters, ten opening and five closing brackets, and
    // must report depth rather than bad syntax.
    const util::JsonBounds bounds{.max_bytes = 64, .max_depth = 3};
    const struct {
        const char* name;
        std::string text;
        const char* error;  // null when it reads
    } cases[] = {
        {"three levels", nested_arrays(3), nullptr},
        {"four levels", nested_arrays(4), "JSON is nested deeper than 3 levels"},
        {"objects count as levels", R"({"a":{"b":{"c":{}}}})", "JSON is nested deeper than 3 levels"},
        {"siblings are not levels", "[[1],[2],[3],{\"a\":[4]}]", nullptr},
        {"brackets inside strings are text", R"(["[[[[[[[["])", nullptr},
        {"a scalar", "12", nullptr},
        {"at the size", std::string(62, ' ') + "[]", nullptr},
        {"past the size", std::string(63, ' ') + "[]", "JSON text is larger than 64 bytes"},
        {"not JSON", "{not json", "not valid JSON"},
        {"deep and not JSON", nested_arrays(10).substr(0, 15), "JSON is nested deeper than 3 levels"},
    };
    for (const auto& c : cases) {
        const auto parsed = util::parse_bounded_json(c.text, bounds);
        if (c.error) {
            ASSERT_FALSE(parsed) << c.name;
            EXPECT_EQ(parsed.error(), c.error) << c.name;
        } else {
            ASSERT_TRUE(parsed) << c.name << ": " << parsed.error();
            // Accepted text must give the same value as the unbounded parser, so the limits may
            // not alter what is read.
            EXPECT_EQ(parsed->dump(), nlohmann::json::parse(c.text).dump()) << c.name;
        }
    }
}

}  // namespace
