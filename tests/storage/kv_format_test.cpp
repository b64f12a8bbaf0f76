/*
 * Pins down the text form of the key-value store: what parses, what is refused, and that written
 * text reads back equal.
 */
#include "storage/kv_format.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using storage::KvMap;

TEST(KvFormat, ParsesOnlyOneObjectWithWhitespaceAround) {
    // Refused text gives an empty map, the same as {}, so the result does not tell the two apart.
    // Of duplicate keys the last wins; a byte order mark or invalid UTF-8 spoils the whole
    // document.
    const struct {
        const char* text;
        KvMap want;
    } cases[] = {
        {"{\"a\":1,\"b\":[true,null,{\"c\":\"d\"}]}", {{"a", 1}, {"b", json::parse("[true,null,{\"c\":\"d\"}]")}}},
        {"\n\r\n\t  {\"a\":1} \n", {{"a", 1}}},
        {"{\"a\":1,\"a\":2}", {{"a", 2}}},
        {"{}", {}},
        {"[1,2]", {}},
        {"{\"a\":1}x", {}},
        {"{\"a\":1}{}", {}},
        {"{\"a\":1", {}},
        {"", {}},
        {"\xEF\xBB\xBF{\"a\":1}", {}},
        {"{\"a\":\"\xC3\x28\"}", {}},
        {"\"text\"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(storage::parse_store(c.text), c.want) << c.text;
}

TEST(KvFormat, WritesCompactJsonWithUtf8KeptAndControlsEscaped) {
    EXPECT_EQ(storage::serialise_store({}), "{}");
    EXPECT_EQ(storage::serialise_store({{"k", json::parse(R"({"x": [1, 2.5, null], "y": "a b"})")}}),
              R"({"k":{"x":[1,2.5,null],"y":"a b"}})");
    EXPECT_EQ(storage::serialise_store({{"chá \"1\"", "ação\\\n\x01"}}),
              "{\"chá \\\"1\\\"\":\"ação\\\\\\n\\u0001\"}");
}

TEST(KvFormat, ManyEntriesReadBackAsWritten) {
    KvMap map;
    for (int i = 0; i < 200; ++i) map.emplace("key-" + std::to_string(i), json{{"i", i}, {"s", std::string(i, 'x')}});
    const auto text = storage::serialise_store(map);
    // No key or string here contains a space or line break, so finding one would mean the writer
    // added formatting.
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos);
    EXPECT_EQ(storage::parse_store(text), map);
}

}  // namespace
