/*
 * Finds the inline scripts of an HTML page and returns their exact content as views into the
 * input, so the caller must keep the page's text alive. One forward scan steps over comments,
 * start tags and raw-text elements, so that a "<script>" written inside one of them is not taken
 * for an element. A script that never closes is an error, while other unfinished markup ends the
 * scan with the scripts found so far.
 */
#include "html_scripts.h"

#include <algorithm>
#include <array>
#include <string>

namespace asset_compiler {
namespace {

// The five whitespace characters of HTML. std::isspace would also accept a vertical tab and
// depends on the locale.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Folds ASCII letters alone; other bytes, including those of UTF-8 sequences, pass through
// unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    // With both end iterators given, std::equal returns false for different lengths, so a prefix
    // does not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

// Elements whose content the parser reads as plain text up to their end tag.
constexpr std::array<std::string_view, 7> kRawTextElements{"style",   "textarea", "title",  "xmp",
                                                           "iframe",  "noembed",  "noframes"};

bool is_raw_text(std::string_view name) {
    return std::any_of(kRawTextElements.begin(), kRawTextElements.end(),
                       [&](std::string_view raw) { return equals_ignoring_case(name, raw); });
}

struct StartTag {
    // A view into the page, in the page's own letter case; compare it with equals_ignoring_case.
    std::string_view name;
    bool has_src = false;
    std::size_t end = std::string_view::npos;  // just past the '>'; npos when the input ends inside the tag
};

// Parses the start tag whose '<' is at `at`.
StartTag parse_start_tag(std::string_view html, std::size_t at) {
    StartTag tag;
    std::size_t i = at + 1;
    const std::size_t name_begin = i;
    while (i < html.size() && !is_space(html[i]) && html[i] != '/' && html[i] != '>') ++i;
    tag.name = html.substr(name_begin, i - name_begin);
    while (true) {
        while (i < html.size() && (is_space(html[i]) || html[i] == '/')) ++i;
        // Returning here leaves tag.end at npos, which tells the caller that the input ended
        // inside the tag.
        if (i >= html.size()) return tag;
        if (html[i] == '>') {
            tag.end = i + 1;
            return tag;
        }
        // An attribute name may start with '='; it ends at whitespace, '/', '>' or '='.
        const std::size_t attribute_begin = i++;
        while (i < html.size() && !is_space(html[i]) && html[i] != '/' && html[i] != '>' && html[i] != '=') ++i;
        // The whole name is compared, so "data-src" does not count. A src without a value does.
        if (equals_ignoring_case(html.substr(attribute_begin, i - attribute_begin), "src")) tag.has_src = true;
        while (i < html.size() && is_space(html[i])) ++i;
        // An attribute without a value: the character at i is not consumed, and the outer loop
        // takes it as a separator, the tag's end or the next name.
        if (i >= html.size() || html[i] != '=') continue;
        ++i;
        while (i < html.size() && is_space(html[i])) ++i;
        if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
            // Jumps to the matching quote, so a '>' within a quoted value, as in data-x="a>b",
            // does not end the tag.
            const std::size_t close = html.find(html[i], i + 1);
            if (close == std::string_view::npos) return tag;
            i = close + 1;
        } else {
            while (i < html.size() && !is_space(html[i]) && html[i] != '>') ++i;
        }
    }
}

// Offset of the "</name" that ends an element whose content starts at `from`, or npos.
std::size_t find_end_tag(std::string_view html, std::size_t from, std::string_view name) {
    for (std::size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2)) {
        // Index of the character after the name. For "</script>" at offset 10 it is 10 + 2 + 6 =
        // 18, the '>'.
        const std::size_t after = at + 2 + name.size();
        // The name needs a character after it. Later matches would lie even closer to the end, so
        // the search can stop.
        if (after >= html.size()) return std::string_view::npos;
        // The delimiter test keeps "</scripts>" from closing a script element.
        if (equals_ignoring_case(html.substr(at + 2, name.size()), name) &&
            (is_space(html[after]) || html[after] == '/' || html[after] == '>'))
            return at;
    }
    return std::string_view::npos;
}

}  // namespace

util::Result<std::vector<std::string_view>> inline_scripts(std::string_view html) {
    std::vector<std::string_view> scripts;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        if (html.substr(at, 4) == "<!--") {
            // From at + 2, so "<!-->" and "<!--->" close at once, as the parser has them.
            const std::size_t close = html.find("-->", at + 2);
            // An unclosed comment swallows the rest of the page, so no further script can follow.
            if (close == std::string_view::npos) break;
            at = close + 3;
            continue;
        }
        // A '<' that no letter follows opens no element: it is plain text, an end tag or a
        // declaration. Moving one character on is enough to find the next '<'.
        if (at + 1 >= html.size() || !is_alpha(html[at + 1])) {
            ++at;
            continue;
        }
        const StartTag tag = parse_start_tag(html, at);
        const bool is_script = equals_ignoring_case(tag.name, "script");
        if (tag.end == std::string_view::npos) {
            // A cut-off script tag is reported, because stopping quietly would leave its script
            // without a hash.
            if (is_script) return util::err("unterminated <script> tag at offset " + std::to_string(at));
            break;
        }
        if (is_script) {
            const std::size_t close = find_end_tag(html, tag.end, "script");
            if (close == std::string_view::npos)
                return util::err("<script> at offset " + std::to_string(at) + " has no </script>");
            // In "<script>a</script>" the tag ends at 8 and the end tag starts at 9, so the view
            // is the one byte "a". The bytes are kept untrimmed because a hash must cover exactly
            // this text. A script with src is skipped, its content included.
            if (!tag.has_src) scripts.push_back(html.substr(tag.end, close - tag.end));
            // Resumes at the "</", which the letter test above then steps over.
            at = close;
        } else if (is_raw_text(tag.name)) {
            const std::size_t close = find_end_tag(html, tag.end, tag.name);
            // Without an end tag the rest of the page is this element's text, so there are no more
            // scripts to find.
            if (close == std::string_view::npos) break;
            at = close;
        } else {
            // Continues just past the '>', so the children of ordinary elements are scanned as
            // well.
            at = tag.end;
        }
    }
    return scripts;
}

}  // namespace asset_compiler
