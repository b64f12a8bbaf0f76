/*
 * Checks how the JSON text a page sends is turned into a command with arguments, or into an error
 * text. The bounds on size and nesting apply before the key is compared; a message of the wrong
 * shape and one with the wrong key get different errors.
 */
#include "shell/bridge_request.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The arguments go in as raw JSON text, so a test can pass any nesting; the key is placed between
// quotes unescaped.
std::string message(const std::string& key, const std::string& args) {
    return R"({"key":")" + key + R"(","cmd":"app_kv_get","args":)" + args + "}";
}

std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(BridgeRequest, AMessageNestedThreeHundredThousandDeepIsRefusedBeforeItsKeyIsLookedAt) {
    const std::string deep = nested_arrays(300'000);
    // The right and the wrong key must give the same error, which shows that the depth is refused
    // before the key matters.
    for (const char* key : {"window-key", "another-key"}) {
        const auto read = shell::read_bridge_request(message(key, R"({"key":)" + deep + "}"), "window-key");
        ASSERT_FALSE(read) << key;
        EXPECT_EQ(read.error(), "malformed bridge message: JSON is nested deeper than 64 levels") << key;
    }
}

TEST(BridgeRequest, ReadsTheCommandAndArgumentsOfAMessageWithinTheBounds) {
    // The message itself is the first level.
    const auto read = shell::read_bridge_request(message("window-key", nested_arrays(63)), "window-key");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->command, "app_kv_get");
    EXPECT_EQ(read->args.dump(), nested_arrays(63));
    // With the message as level one, 63 arrays reach exactly 64 levels and 64 arrays make 65.
    const auto too_deep = shell::read_bridge_request(message("window-key", nested_arrays(64)), "window-key");
    EXPECT_FALSE(too_deep);

    // The argument alone fills the byte limit, so the text around it pushes the message over.
    const std::string large(shell::kBridgeMessageBounds.max_bytes, ' ');
    const auto too_large = shell::read_bridge_request(message("window-key", "\"" + large + "\""), "window-key");
    ASSERT_FALSE(too_large);
    EXPECT_EQ(too_large.error(), "malformed bridge message: JSON text is larger than 16777216 bytes");
}

TEST(BridgeRequest, RefusesMessagesOfTheWrongShapeOrKey) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{not json", "malformed bridge message: not valid JSON"},
        {"[]", "malformed bridge message"},
        {R"({"key":"window-key","cmd":7})", "malformed bridge message"},
        {R"({"cmd":"app_kv_get"})", "BLOCKED|bridge message not sent by this window's page"},
        {R"({"key":["window-key"],"cmd":"app_kv_get"})", "BLOCKED|bridge message not sent by this window's page"},
        {message("other-key", "{}"), "BLOCKED|bridge message not sent by this window's page"},
    };
    // A missing key, or one that is not a string, is answered like a wrong key rather than as a
    // malformed message.
    for (const auto& c : cases) {
        const auto read = shell::read_bridge_request(c.text, "window-key");
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error(), c.error) << c.text;
    }
    // Null arguments become an empty object, so a command can look up fields without a null case.
    const auto no_args = shell::read_bridge_request(R"({"key":"window-key","cmd":"x","args":null})", "window-key");
    ASSERT_TRUE(no_args);
    EXPECT_EQ(no_args->args, shell::Json::object());
}

}  // namespace
