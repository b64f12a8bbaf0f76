/*
 * Runs the updater end to end against an HTTP server on the local machine. A test adjusts
 * `release_`, calls `serve`, builds an Updater with a chosen key and drives it through `wait`,
 * which turns the callback into a blocking result. The `rid` in a check's answer names the update
 * in later download and install calls. The assertions then compare the answer, the reported events
 * and the bytes of the installed file, which starts out as "running build".
 */
#include "shell/updater/updater.h"
#include "http/loopback_server.h"
#include "updater/test_signer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using shell::updater::Json;
using shell::updater::Updater;
using updater_test::TestSigner;

const config::SemanticVersion kRunning{0, 4, 51, "", ""};

http_test::CannedReply ok(std::string body) {
    http_test::CannedReply reply;
    reply.body = std::move(body);
    return reply;
}

// A release as the loopback server publishes it: the manifest and the package it points at.
struct Release {
    std::string version = "0.4.52";
    // 300 * 1024 = 307,200 bytes, the figure that contentLength and the sum of the chunk lengths
    // must both match.
    std::string package = std::string(300 * 1024, 'k');
    // Filled in by the fixture's SetUp; a later change to `package` leaves it signing the old
    // bytes.
    std::string signature;
};

class UpdaterLoopback : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kelvarin-update-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        installed_ = folder_ / "Kelvarin";
        // Known content, so a test can tell that a refused update left the installed file alone.
        std::ofstream(installed_) << "running build";
        release_.signature = signer_.sign(release_.package);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // May be called again within a test: the new server replaces the old one, and an updater built
    // afterwards takes the new address. The handler reads `release_` on each request, so what is
    // served is the release as it stands then, not as it stood when the server started.
    void serve() {
        server_ = std::make_unique<http_test::LoopbackServer>([this](const http_test::ServedRequest& request) {
            // The manifest's package URL is built from `server_`, which is set by the time a
            // request arrives, since tests get the address from it. Any path other than the two
            // known ones gets a 404.
            if (request.target == "/latest.json") {
                const Json manifest = {
                    {"version", release_.version},
                    {"notes", "Faster ladders"},
                    {"pub_date", "2026-01-01T00:00:00Z"},
                    {"platforms",
                     {{"linux-x86_64", {{"url", server_->url("/releases/download/v0.4.52/Kelvarin")},
                                        {"signature", release_.signature}}}}}};
                return ok(manifest.dump());
            }
            if (request.target == "/releases/download/v0.4.52/Kelvarin") return ok(release_.package);
            http_test::CannedReply missing;
            missing.status = 404;
            missing.reason = "Not Found";
            return missing;
        });
    }

    // Needs `serve` first, because the endpoint is taken from the running server.
    std::shared_ptr<Updater> updater(const std::string& key) {
        return Updater::create({{{server_->url("/latest.json")}, key}, kRunning, installed_});
    }

    // Blocks the test's thread until `done` is called, so the callback must come from another
    // thread or from within `start`. It must be called just once: a second set_value on the
    // promise would throw.
    static util::Result<Json> wait(const std::function<void(Updater::Done)>& start) {
        std::promise<util::Result<Json>> answered;
        auto future = answered.get_future();
        start([&answered](util::Result<Json> result) { answered.set_value(std::move(result)); });
        return future.get();
    }

    std::string installed() const {
        std::ifstream file(installed_, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TestSigner signer_;
    Release release_;
    // Declared after `release_` so that it is destroyed first; its handler reads `release_`.
    std::unique_ptr<http_test::LoopbackServer> server_;
    fs::path folder_;
    fs::path installed_;
};

TEST_F(UpdaterLoopback, OffersDownloadsVerifiesAndInstallsANewerSignedBuild) {
    serve();
    const auto updates = updater(signer_.public_key_setting());

    const auto offer = wait([&](auto done) { updates->check(done); });
    ASSERT_TRUE(offer.ok()) << offer.error();
    ASSERT_TRUE(offer->is_object());
    EXPECT_EQ((*offer)["version"], "0.4.52");
    EXPECT_EQ((*offer)["currentVersion"], "0.4.51");
    EXPECT_EQ((*offer)["body"], "Faster ladders");
    EXPECT_EQ((*offer)["rawJson"]["version"], "0.4.52");

    std::vector<Json> events;
    const auto rid = (*offer)["rid"].get<std::uint64_t>();
    // The callback fills `events` while this thread waits. Reading the list afterwards relies on
    // every event being delivered before `done`.
    const auto installed_answer = wait([&](auto done) {
        updates->download_and_install(rid, [&events](const Json& event) { events.push_back(event); }, done);
    });
    ASSERT_TRUE(installed_answer.ok()) << installed_answer.error();

    EXPECT_EQ(installed(), release_.package);
    // The least possible is Started, one Progress and Finished.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), (Json{{"event", "Started"}, {"data", {{"contentLength", release_.package.size()}}}}));
    EXPECT_EQ(events.back(), (Json{{"event", "Finished"}}));
    std::uint64_t received = 0;
    // Skips the first and last events: with five events it visits 1, 2 and 3. Each chunkLength is
    // the size of one piece, not a running total, so the sum must come to the package size.
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
        ASSERT_EQ(events[i]["event"], "Progress");
        received += events[i]["data"]["chunkLength"].get<std::uint64_t>();
    }
    EXPECT_EQ(received, release_.package.size());
}

TEST_F(UpdaterLoopback, ASecondCheckOfTheSameReleaseNamesTheSameUpdate) {
    serve();
    const auto updates = updater(signer_.public_key_setting());
    const auto first = wait([&](auto done) { updates->check(done); });
    const auto second = wait([&](auto done) { updates->check(done); });
    ASSERT_TRUE(first.ok() && second.ok());
    // A caller may still hold the id from the first check, so a repeated check of an unchanged
    // release must not give it a new one.
    EXPECT_EQ((*first)["rid"], (*second)["rid"]);
}

TEST_F(UpdaterLoopback, OffersNothingThatIsNotNewer) {
    // The last version differs from the running one only in build metadata, which does not count
    // in the comparison. The package and signature stay valid, so the version alone decides.
    for (const char* version : {"0.4.51", "0.4.50", "0.4.51+rebuilt"}) {
        release_.version = version;
        serve();
        const auto updates = updater(signer_.public_key_setting());
        const auto offer = wait([&](auto done) { updates->check(done); });
        ASSERT_TRUE(offer.ok()) << version << ": " << offer.error();
        // Having no update is a successful answer holding null, not an error.
        EXPECT_TRUE(offer->is_null()) << version;
    }
}

TEST_F(UpdaterLoopback, RefusesAReleaseSignedWithAnotherKeyOrAnEditedComment) {
    const TestSigner stranger;
    // The second row derives its signature from `release_.signature` here, before the loop
    // overwrites that field; each row keeps its own copy.
    const struct {
        const char* name;
        std::string signature;
        const char* error;
    } cases[] = {
        {"another key", stranger.sign(release_.package), "signed with another key"},
        {"an edited trusted comment", updater_test::with_trusted_comment(release_.signature, "timestamp:1\tfile:x"),
         "trusted comment does not verify"},
    };
    for (const auto& c : cases) {
        release_.signature = c.signature;
        serve();
        const auto updates = updater(signer_.public_key_setting());
        // The check itself must fail, with no download asked for. The key id and the signed
        // trusted comment can both be judged from the manifest's signature, without the package
        // bytes.
        const auto offer = wait([&](auto done) { updates->check(done); });
        ASSERT_FALSE(offer.ok()) << c.name;
        EXPECT_NE(offer.error().find(c.error), std::string::npos) << c.name << ": " << offer.error();
        EXPECT_EQ(installed(), "running build");
    }
}

TEST_F(UpdaterLoopback, AFlippedByteIsRefusedBeforeAnythingIsWritten) {
    // The byte goes from 'k' (0x6b) to 'K' (0x4b). The length stays the same, so only the
    // signature can reveal the change.
    release_.package[1000] ^= 0x20;  // signed before the flip
    serve();
    const auto updates = updater(signer_.public_key_setting());
    const auto offer = wait([&](auto done) { updates->check(done); });
    // The offer still succeeds: the signature file is genuine, and the altered bytes are not seen
    // until the download.
    ASSERT_TRUE(offer.ok() && offer->is_object()) << (offer.ok() ? offer->dump() : offer.error());
    const auto rid = (*offer)["rid"].get<std::uint64_t>();

    std::vector<Json> events;
    const auto answer = wait([&](auto done) {
        updates->download_and_install(rid, [&events](const Json& event) { events.push_back(event); }, done);
    });
    ASSERT_FALSE(answer.ok());
    EXPECT_NE(answer.error().find("does not match its signature"), std::string::npos) << answer.error();
    // The bytes arrived, but Finished is not sent for a package that fails verification.
    EXPECT_EQ(events.back()["event"], "Progress");
    EXPECT_EQ(installed(), "running build");
    // The one entry is the installed file, so no partial download was left next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

    // The rid is still known after the failed download but has no verified package behind it,
    // hence a different error from the one for an unknown update.
    const auto install = wait([&](auto done) { updates->install(rid, done); });
    ASSERT_FALSE(install.ok());
    EXPECT_EQ(install.error(), "the update has not been downloaded and verified");
}

TEST_F(UpdaterLoopback, InstallsOnlyWhatItWasOfferedAndVerified) {
    serve();
    const auto updates = updater(signer_.public_key_setting());
    // No check has run on this updater yet, so no rid has been handed out and 7 cannot name an
    // update.
    for (const auto& [name, start] : std::vector<std::pair<const char*, std::function<void(Updater::Done)>>>{
             {"download of an unknown update", [&](auto done) { updates->download(7, nullptr, done); }},
             {"install of an unknown update", [&](auto done) { updates->install(7, done); }},
         }) {
        const auto answer = wait(start);
        ASSERT_FALSE(answer.ok()) << name;
        EXPECT_EQ(answer.error(), "no such update; check for updates first") << name;
    }
    const auto offer = wait([&](auto done) { updates->check(done); });
    ASSERT_TRUE(offer.ok() && offer->is_object());
    // The rid is now real but nothing has been downloaded; install must refuse and not fetch the
    // package by itself.
    const auto install = wait([&](auto done) { updates->install((*offer)["rid"].get<std::uint64_t>(), done); });
    EXPECT_FALSE(install.ok());
    EXPECT_EQ(installed(), "running build");
}

TEST_F(UpdaterLoopback, AnUnreadableKeyOrManifestFailsTheCheck) {
    serve();
    // Creating the updater with an unusable key succeeds; the error comes out through the check's
    // callback.
    const auto with_bad_key = updater("not a key");
    const auto bad_key = wait([&](auto done) { with_bad_key->check(done); });
    ASSERT_FALSE(bad_key.ok());
    EXPECT_EQ(bad_key.error(), "the update key is not a minisign public key");

    // The key is good here and the server is up, so the 404 for this path is the only cause of
    // failure.
    const auto misdirected =
        Updater::create({{{server_->url("/nothing.json")}, signer_.public_key_setting()}, kRunning, installed_});
    const auto missing = wait([&](auto done) { misdirected->check(done); });
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("answered 404"), std::string::npos) << missing.error();

    // The endpoint list is empty while the key is valid, which separates this error from the key
    // error above.
    const auto without_endpoint = Updater::create({{{}, signer_.public_key_setting()}, kRunning, installed_});
    const auto unconfigured = wait([&](auto done) { without_endpoint->check(done); });
    ASSERT_FALSE(unconfigured.ok());
    EXPECT_EQ(unconfigured.error(), "no update endpoint is configured");
}

}  // namespace
