#include "shell/bridge_script.h"

#include <gtest/gtest.h>

namespace {

TEST(BridgeScript, EmbedsTheLabelAndKeyAsLiterals) {
    const auto script = shell::bridge_script("1_234:::marketView", "k\"ey");
    EXPECT_NE(script.find(R"(const label = "1_234:::marketView";)"), std::string::npos);
    EXPECT_NE(script.find(R"(const key = "k\"ey";)"), std::string::npos);
    EXPECT_EQ(script.find('@'), std::string::npos);
}

TEST(BridgeScript, EventDispatchPassesThePayloadAsOneEscapedJsonText) {
    const std::string target = "main";
    const std::string source = "1_2:::marketView";
    EXPECT_EQ(shell::event_dispatch_script("stream-data", nullptr, nullptr, R"({"op":"mcm"})"),
              R"(window.__KELVARIN__&&window.__KELVARIN__.__dispatch("stream-data",null,null,"{\"op\":\"mcm\"}");)");
    EXPECT_EQ(shell::event_dispatch_script("ping", &target, &source, "null"),
              R"(window.__KELVARIN__&&window.__KELVARIN__.__dispatch("ping","main","1_2:::marketView","null");)");
}

TEST(BridgeScript, AStringPayloadGoesAsItsOwnLiteral) {
    const std::string batch = R"("{"op":"mcm","clk":"A "}
")";
    EXPECT_EQ(shell::event_dispatch_script("stream-data", nullptr, nullptr, batch),
              "window.__KELVARIN__&&window.__KELVARIN__.__dispatchString(\"stream-data\",null,null," + batch + ");");
}

}  // namespace
