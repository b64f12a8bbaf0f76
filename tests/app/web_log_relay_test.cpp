#include "app/web_log_relay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string event;
    std::string detail;
    std::string label;
    std::string want_event;
    std::string want_detail;
};

TEST(WebLogRelay, EventDetailAndLabelAreSanitisedCappedAndRedacted) {
    const std::string twelve = "abcdefghijkl";
    const Case cases[] = {
        {"exclamation joins the words", "boot!done", "ok", "main", "bootdone", "ok win=main"},
        {"empty detail", "x", "", "main", "x", " win=main"},
        {"allowed punctuation kept", "a-b_c.d e", "ok", "main", "a-b_cde", "ok win=main"},
        {"event cut to 40", std::string(45, 'e'), "ok", "main", std::string(40, 'e'), "ok win=main"},
        {"line break joins two short runs into a long one", "e", twelve + "\n" + twelve, "main", "e",
         "[redacted] win=main"},
        {"19 stays", "e", "k " + std::string(19, 'a'), "main", "e", "k " + std::string(19, 'a') + " win=main"},
        {"20 goes", "e", "k " + std::string(20, 'a'), "main", "e", "k [redacted] win=main"},
        {"detail cut to 200 before redaction", "e", std::string(190, '.') + std::string(60, 'a'), "main", "e",
         std::string(190, '.') + std::string(10, 'a') + " win=main"},
        {"credentials in a url", "e", "url=https://u:secret@h/", "main", "e", "url=https://[redacted]@h/ win=main"},
        {"label cut to 48", "e", "ok", std::string(50, 'l') + "::::1", "e", "ok win=" + std::string(48, 'l')},
        {"label loses other characters", "e", "ok", "1_2 :::marketView!", "e", "ok win=1_2:::marketView"},
    };
    for (const auto& c : cases) {
        const auto line = app::web_log_line(c.event, c.detail, c.label);
        ASSERT_TRUE(line) << c.name;
        EXPECT_EQ(line->event, c.want_event) << c.name;
        EXPECT_EQ(line->detail, c.want_detail) << c.name;
    }
}

TEST(WebLogRelay, AnEventNameThatKeepsNothingWritesNothing) {
    for (const char* event : {"!!!", "", " ", "\xc3\xa9"}) {
        EXPECT_FALSE(app::web_log_line(event, "ok", "main")) << event;
    }
}

}  // namespace
