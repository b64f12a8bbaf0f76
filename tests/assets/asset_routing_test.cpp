/*
 * Pins down the two string mappings used to serve an asset: from a request path to a table key,
 * and from a key to a content type. Both tests are plain tables of input and expected output and
 * need no asset table. Neither mapping depends on whether the asset exists, so unknown names get
 * an answer too.
 */
#include <gtest/gtest.h>

#include "shell/asset_mime.h"
#include "shell/assets.h"

namespace {

TEST(AssetKeyForPath, MapsRequestPathsToKeys) {
    // The path ends at the first ? or #, whichever comes earlier, trailing slashes go, a leading
    // slash is added if needed, and an empty rest means the index page. For example,
    // /#/market/1.234 is cut to / and becomes /index.html. Percent escapes stay undecoded, and a
    // folder path such as /assets/ does not fall back to the index.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "/index.html"},
        {"/", "/index.html"},
        {"//", "/index.html"},
        {"?tab=markets", "/index.html"},
        {"/#/market/1.234", "/index.html"},
        {"/index.html", "/index.html"},
        {"/radar.html", "/radar.html"},
        {"/radar.html/", "/radar.html"},
        {"/radar.html?market=1.2#top", "/radar.html"},
        {"/radar.html#x?y", "/radar.html"},
        {"radar.html", "/radar.html"},
        {"assets/3f9a0c1d.js", "/assets/3f9a0c1d.js"},
        {"/assets/3f9a0c1d.js?v=2", "/assets/3f9a0c1d.js"},
        {"/assets/a%20b.js", "/assets/a%20b.js"},
        {"/assets/", "/assets"},
    };
    for (const auto& [path, key] : cases) EXPECT_EQ(shell::asset_key_for_path(path), key) << '"' << path << '"';
}

TEST(MimeTypeFor, KnowsTheWebBuildsFileTypes) {
    // Only the text after the last dot counts, in either case, so .js.map is looked up as map and
    // gets the generic type. A dot in a folder name, as in /assets.d/readme, is no extension.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/index.html", "text/html; charset=utf-8"},
        {"/assets/3f9a0c1d.js", "text/javascript; charset=utf-8"},
        {"/assets/b07e44a2.css", "text/css; charset=utf-8"},
        {"/icon.svg", "image/svg+xml"},
        {"/assets/00000000.json", "application/json"},
        {"/assets/00000000.png", "image/png"},
        {"/assets/00000000.jpg", "image/jpeg"},
        {"/assets/00000000.jpeg", "image/jpeg"},
        {"/assets/00000000.gif", "image/gif"},
        {"/assets/00000000.webp", "image/webp"},
        {"/assets/00000000.ico", "image/x-icon"},
        {"/assets/00000000.woff", "font/woff"},
        {"/assets/00000000.woff2", "font/woff2"},
        {"/assets/00000000.ttf", "font/ttf"},
        {"/assets/00000000.mp3", "audio/mpeg"},
        {"/assets/00000000.wav", "audio/wav"},
        {"/assets/00000000.ogg", "audio/ogg"},
        {"/assets/00000000.txt", "text/plain"},
        {"/assets/00000000.wasm", "application/wasm"},
        {"/INDEX.HTML", "text/html; charset=utf-8"},
        {"/assets/00000000.WOFF2", "font/woff2"},
        {"/assets/00000000.js.map", "application/octet-stream"},
        {"/assets/00000000.jsx", "application/octet-stream"},
        {"/assets/00000000.", "application/octet-stream"},
        {"/assets.d/readme", "application/octet-stream"},
        {"/html", "application/octet-stream"},
        {"", "application/octet-stream"},
    };
    for (const auto& [key, type] : cases) EXPECT_EQ(shell::mime_type_for(key), type) << key;
}

}  // namespace
