/*
 * Exercises the handler that answers a request path with a stored sound. Each test starts with one
 * WAV put into a store over a scratch folder, then requests paths and checks status, body and
 * headers. The path supplies just the id; the content type follows the stored sound.
 */
#include "sounds/sound_scheme.h"
#include "sounds/sound_bytes.h"
#include "storage/atomic_file.h"
#include "stream/scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace sound_test;
namespace fs = std::filesystem;

// Gives the first value under exactly this name, or a marker that no expected value uses, so a
// missing header stands out in the failure text.
std::string header(const shell::SchemeAnswer& answer, std::string_view name) {
    for (const auto& [key, value] : answer.headers) {
        if (key == name) return value;
    }
    return "<none>";
}

class SoundSchemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto seams = custom_sounds::default_store_seams();
        seams.config_dir = [this] { return std::optional<fs::path>(scratch.root()); };
        store.emplace(seams);
        auto stored = store->put("ring.wav", audio);
        ASSERT_TRUE(stored);
        id = stored->id;
    }

    // Members are destroyed in reverse order, so the store goes before the scratch folder its
    // seams point into.
    stream_test::ScratchDir scratch;
    Bytes audio = wav_file(300, 0x42);
    std::optional<custom_sounds::SoundStore> store;
    std::string id;
};

TEST_F(SoundSchemeTest, ServesAStoredSoundByItsIdToTheAppOriginOnly) {
    const std::string body(audio.begin(), audio.end());
    // Extra slashes and the query are dropped and the extension is ignored: the .mp3 request still
    // gets audio/wav below.
    for (const std::string& path : {"/" + id + ".wav", "/" + id + ".mp3", "/" + id, "///" + id + ".wav",
                                    "/" + id + ".wav?v=2"}) {
        const auto answer = custom_sounds::serve_custom_sound(*store, path);
        EXPECT_EQ(answer.status, 200) << path;
        EXPECT_EQ(answer.body, body) << path;
        EXPECT_EQ(header(answer, "Content-Type"), "audio/wav");
        EXPECT_EQ(header(answer, "X-Content-Type-Options"), "nosniff");
        EXPECT_EQ(header(answer, "Cache-Control"), "no-cache");
        EXPECT_EQ(header(answer, "Access-Control-Allow-Origin"), "kelvarin://localhost");
    }
}

TEST_F(SoundSchemeTest, AnythingElseIsNotFound) {
    std::string upper = id;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The index lies in the same folder as the sounds and still must not be served, and a stored
    // id behind /../ is refused as well.
    for (const std::string& path : {"/" + upper + ".wav", std::string("/0123456789abcdef.wav"), std::string("/"),
                                    std::string(""), "/../" + id + ".wav", std::string("/index.json"),
                                    "/" + id.substr(0, 15) + ".wav"}) {
        const auto answer = custom_sounds::serve_custom_sound(*store, path);
        EXPECT_EQ(answer.status, 404) << path;
        EXPECT_TRUE(answer.body.empty()) << path;
        EXPECT_EQ(header(answer, "Access-Control-Allow-Origin"), "kelvarin://localhost");
    }

    // A listed sound whose file has gone, or has grown past what the store keeps.
    const fs::path file = custom_sounds::sound_folder(scratch.root()) / (id + ".wav");
    // One byte over the limit, written without going through the store, so the entry is still
    // listed when the file is refused.
    ASSERT_TRUE(storage::write_file_atomically(file.parent_path(), file.filename().string(),
                                               std::string(custom_sounds::kMaxUploadBytes + 1, 'x')));
    EXPECT_EQ(custom_sounds::serve_custom_sound(*store, "/" + id + ".wav").status, 404);
    fs::remove(file);
    EXPECT_EQ(custom_sounds::serve_custom_sound(*store, "/" + id + ".wav").status, 404);
}

}  // namespace
