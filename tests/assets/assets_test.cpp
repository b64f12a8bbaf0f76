/*
 * Exercises the run-time lookup over the table linked into this executable. Expected keys and
 * bytes are read from the fixture folder on disk, so that folder must be the one the table was
 * built from. Misses, an empty table and damaged entries cover the failure paths, each of which
 * must end in a null pointer or an error result. The script hashes are recomputed with OpenSSL and
 * compared in order.
 */
#include "shell/assets.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace {

// The inline scripts of the fixture pages, as written there.
constexpr std::string_view kIndexInlineScript = "window.__kelvarinBoot = { started: Date.now() };";
// A hash covers the exact script text, so this must equal the page byte for byte, spaces included.
constexpr std::string_view kRadarInlineScript = "document.documentElement.dataset.view = \"radar\";";

// Independent of asset-compiler's own SHA-256 and Base64 code.
std::string expected_hash(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    // A SHA-256 digest is 32 bytes, which Base64 turns into 44 characters; EVP_EncodeBlock adds a
    // NUL, so 45 of the 64 bytes are used. The returned length leaves the NUL out.
    unsigned char base64[64];
    const int length = EVP_EncodeBlock(base64, digest, static_cast<int>(size));
    return "'sha256-" + std::string(reinterpret_cast<const char*>(base64), static_cast<std::size_t>(length)) + "'";
}

TEST(EmbeddedAssets, EveryFixtureFileIsFoundAndDecodesByteIdentical) {
    const shell::Assets assets(shell::embedded_asset_table());
    const auto files = fixture::files();
    // These views point into the keys of the files map, which therefore has to stay alive until
    // the final comparison.
    std::vector<std::string_view> expected_keys;
    for (const auto& [key, bytes] : files) {
        SCOPED_TRACE(key);
        expected_keys.push_back(key);
        const shell::AssetEntry* entry = assets.find(key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->key, key);
        EXPECT_EQ(entry->size, bytes.size());
        const auto read = assets.read(key);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(*read, bytes);
    }
    // A std::map iterates in key order, so this also requires keys() to be sorted and to hold
    // nothing beyond the fixture files.
    EXPECT_EQ(assets.keys(), expected_keys);
}

TEST(EmbeddedAssets, KeysThatAreNotEmbeddedAreNotFound) {
    const shell::Assets assets(shell::embedded_asset_table());
    // find() takes finished keys, so query strings, missing slashes and other letter cases are
    // misses here. The entry built with length 12 keeps a NUL after the 11 characters of
    // /index.html, which catches a comparison that stops at the NUL.
    const std::string near_misses[] = {
        "",
        "/",
        "index.html",
        "/index.htm",
        "/index.html ",
        "/INDEX.HTML",
        "/index.html/",
        "//index.html",
        std::string("/index.html\0", 12),
        "/assets/",
        "/assets/3f9a0c1d",
        "/assets/3f9a0c1d.jsx",
        "/assets/3f9a0c1e.js",
        "/assets/3f9a0c1d.js?v=1",
        "/missing.html",
    };
    for (const std::string& key : near_misses) {
        SCOPED_TRACE(key);
        EXPECT_EQ(assets.find(key), nullptr);
        const auto read = assets.read(key);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error(), "asset not found: " + key);
    }
}

TEST(EmbeddedAssets, EmptyTableHoldsNothing) {
    // With no buckets or entries there is nothing to index, so each lookup has to settle for a
    // miss before reading a slot.
    const shell::AssetTableData empty{};
    const shell::Assets assets(empty);
    EXPECT_EQ(assets.find("/index.html"), nullptr);
    EXPECT_EQ(assets.read("/index.html").error(), "asset not found: /index.html");
    EXPECT_TRUE(assets.keys().empty());
    EXPECT_TRUE(assets.script_hashes("/index.html").empty());
}

TEST(EmbeddedAssets, DamagedEntriesAreDecodeErrors) {
    const shell::AssetTableData& real = shell::embedded_asset_table();
    struct Damage {
        const char* name;
        void (*apply)(shell::AssetEntry&);
    };
    // Each change leaves the key alone, so the lookup still succeeds and the failure has to come
    // from decoding. The last one moves the start by one byte and shortens the stream by one,
    // which keeps its end in place and the read within the blob.
    const Damage damages[] = {
        {"truncated stream", [](shell::AssetEntry& e) { e.compressed_size /= 2; }},
        {"larger size than the stream holds", [](shell::AssetEntry& e) { e.size += 1; }},
        {"smaller size than the stream holds", [](shell::AssetEntry& e) { e.size -= 1; }},
        {"stream from the wrong offset", [](shell::AssetEntry& e) { e.offset += 1; e.compressed_size -= 1; }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // The damage goes into a copy, as the embedded table is shared by the other tests in this
        // process. Slot order is kept, because the displacements still refer to it.
        std::vector<shell::AssetEntry> entries(real.entries.begin(), real.entries.end());
        for (shell::AssetEntry& entry : entries) {
            if (entry.key == "/index.html") damage.apply(entry);
        }
        shell::AssetTableData damaged = real;
        damaged.entries = entries;
        const auto read = shell::Assets(damaged).read("/index.html");
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().find("/index.html"), std::string::npos) << read.error();
    }
}

TEST(EmbeddedAssets, ScriptHashesAreTheScriptFilesThenThePagesOwnInlineScripts) {
    const shell::Assets assets(shell::embedded_asset_table());
    std::vector<std::string> global;
    // Map order makes this list follow the sorted keys of the script files, the order in which
    // script_hashes() must return them.
    for (const auto& [key, bytes] : fixture::files()) {
        if (key.ends_with(".js")) global.push_back(expected_hash(bytes));
    }
    ASSERT_EQ(global.size(), 2u);

    const auto files = fixture::files();
    // Ties the constants at the top to the pages: if a fixture script is edited, this fails first,
    // instead of an unexplained hash mismatch below.
    ASSERT_NE(files.at("/index.html").find(std::string(kIndexInlineScript) + "</script>"), std::string::npos);
    ASSERT_NE(files.at("/radar.html").find(std::string(kRadarInlineScript) + "</SCRIPT>"), std::string::npos);

    const auto with = [&](std::string_view inline_script) {
        std::vector<std::string> hashes = global;
        if (!inline_script.empty()) hashes.push_back(expected_hash(inline_script));
        return hashes;
    };
    // Script file hashes apply to any key, so a stylesheet or an unknown page still gets them,
    // just without an inline hash.
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"/index.html", with(kIndexInlineScript)},
        {"/radar.html", with(kRadarInlineScript)},
        {"/assets/b07e44a2.css", global},
        {"/not-embedded.html", global},
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key);
        const std::vector<std::string_view> hashes = assets.script_hashes(key);
        EXPECT_EQ(std::vector<std::string>(hashes.begin(), hashes.end()), expected);
        // Two quotes, the 7 characters of sha256- and 44 of Base64 make 53.
        for (std::string_view hash : hashes) EXPECT_EQ(hash.size(), 53u) << hash;
    }
}

}  // namespace
