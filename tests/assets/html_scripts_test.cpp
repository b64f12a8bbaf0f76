/*
 * Tests the scanner that pulls inline scripts out of a page and the hashing of their text. The
 * scanner has to agree with a browser's HTML parser on where a script starts and ends, because a
 * browser compares the hash of exactly that text with the policy. The first tests check the
 * extracted text and the errors, and the later ones pass it on to the hash function.
 */
#include "html_scripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_hash.h"

namespace {

using Scripts = std::vector<std::string_view>;

TEST(InlineScripts, FindsEachScriptWithoutSrc) {
    // Having a src attribute, even without a value, makes a script external; data-src or the word
    // src inside a value does not. A slash before the closing bracket does not end a script
    // element, so the text after it still belongs to the external script. Comments, style, title
    // and textarea content and quoted attribute values hide any tags within them. An end tag
    // counts only if the name is followed by whitespace, a slash or a closing bracket, so scripts
    // does not close script. A comment opener directly followed by a closing bracket, or by a dash
    // and one, is already complete.
    const std::pair<std::string_view, Scripts> cases[] = {
        {"<p>no scripts</p>", {}},
        {"<script>a()</script>", {"a()"}},
        {"<SCRIPT>a()</SCRIPT >", {"a()"}},
        {"<Script type=\"text/javascript\">a()</sCrIpT>", {"a()"}},
        {"<script>a()</script><p></p><script>\n  b()\n</script>", {"a()", "\n  b()\n"}},
        {"<script></script>", {""}},
        {"<script type=\"module\" src=\"/assets/3f9a0c1d.js\"></script>", {}},
        {"<script crossorigin src=/assets/3f9a0c1d.js type=module></script>", {}},
        {"<script\nSRC='/x.js'\n></script>", {}},
        {"<script src></script>", {}},
        {"<script src=\"/x.js\" />c()</script>", {}},
        {"<script data-src=\"/x.js\">c()</script>", {"c()"}},
        {"<script title=\"src\" nonce='src'>c()</script>", {"c()"}},
        {"<script title=\"a > b\" data-x='</script>'>d()</script>", {"d()"}},
        {"<script>if (a < b && c > d) e(\"</scr\" + \"ipt>\")</script>", {"if (a < b && c > d) e(\"</scr\" + \"ipt>\")"}},
        {"<script>f(\"</scripts>\")</script>", {"f(\"</scripts>\")"}},
        {"<script>g()</script/>", {"g()"}},
        {"<!-- <script>h()</script> -->", {}},
        {"<!-- unterminated comment <script>h()</script>", {}},
        {"<!--><script>p()</script><!---><script>q()</script>", {"p()", "q()"}},
        {"<style>/* <script>i()</script> */</style><script>j()</script>", {"j()"}},
        {"<title><script>k()</script></title>", {}},
        {"<textarea></textarea ><script>l()</script>", {"l()"}},
        {"<scripts>m()</scripts>", {}},
        {"<div title=\"<script>n()</script>\"></div>", {}},
        {"<!doctype html><html><head><script>o()</script></head></html>", {"o()"}},
    };
    for (const auto& [html, expected] : cases) {
        const auto scripts = asset_compiler::inline_scripts(html);
        ASSERT_TRUE(scripts.ok()) << html << ": " << scripts.error();
        EXPECT_EQ(*scripts, expected) << html;
    }
}

TEST(InlineScripts, UnclosedScriptIsAnError) {
    // The cases are a script body without an end tag, the same with src, an attribute quote that
    // swallows the end tag, and a start tag cut off by the end of the page. An external script has
    // to be closed as well, though its text is not returned.
    const std::string_view pages[] = {
        "<p></p><script>never closed",
        "<script src=\"/x.js\">",
        "<script src=\"/x.js></script>",
        "<script",
    };
    for (std::string_view html : pages) {
        const auto scripts = asset_compiler::inline_scripts(html);
        ASSERT_FALSE(scripts.ok()) << html;
        EXPECT_NE(scripts.error().find("script"), std::string::npos) << scripts.error();
    }
}

// Results are dereferenced unchecked, so the page passed in must have all its scripts closed.
std::vector<std::string> page_hashes(std::string_view html) {
    const auto scripts = asset_compiler::inline_scripts(html);
    std::vector<std::string> hashes;
    for (std::string_view script : *scripts) hashes.push_back(*asset_compiler::inline_script_hash(script));
    return hashes;
}

TEST(InlineScriptHashes, FollowTheScriptTextAndNothingElse) {
    const std::string page = "<html><script>boot({ a: 1 })</script><p>x</p><script>go()</script></html>";
    const auto original = page_hashes(page);
    ASSERT_EQ(original.size(), 2u);
    EXPECT_EQ(original[0], *asset_compiler::script_hash("boot({ a: 1 })"));

    std::string one_char = page;
    // Turns a: 1 into a: 2 in the first script only, so the second hash has to stay the same.
    one_char[one_char.find("1 }")] = '2';
    const auto changed = page_hashes(one_char);
    EXPECT_NE(changed[0], original[0]);
    EXPECT_EQ(changed[1], original[1]);

    std::string outside = page;
    // Adding 3 steps over the p tag to the x, a change outside both scripts.
    outside[outside.find("<p>x") + 3] = 'y';
    EXPECT_EQ(page_hashes(outside), original);
}

TEST(InlineScriptHashes, HashTheTextWithNewlinesAsTheParserLeavesThem) {
    // An HTML parser turns a CR LF pair and a lone CR into one LF each, and browsers hash the
    // result. So CR CR LF becomes two newlines, not three or one.
    EXPECT_EQ(*asset_compiler::inline_script_hash("a()\r\nb()\rc()\n"), *asset_compiler::script_hash("a()\nb()\nc()\n"));
    EXPECT_EQ(*asset_compiler::inline_script_hash("\r\r\n"), *asset_compiler::script_hash("\n\n"));
}

}  // namespace
