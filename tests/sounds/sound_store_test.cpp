/*
 * Drives the sound store through its seams: a scratch folder, a settable clock and a file writer
 * that can count, refuse, throw or end the process. Sounds go in through put, and the tests
 * compare the returned record, the list, the files on disk and the index text. Several tests open
 * another store on the same folder to see what a new process would read back.
 */
#include "sounds/sound_store.h"
#include "sounds/sound_bytes.h"
#include "storage/atomic_file.h"
#include "stream/scratch_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

using namespace sound_test;
using custom_sounds::SoundMeta;
using custom_sounds::SoundStore;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, not as an error.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class SoundStoreTest : public ::testing::Test {
protected:
    custom_sounds::StoreSeams seams() {
        auto seams = custom_sounds::default_store_seams();
        seams.config_dir = [this] { return std::optional<fs::path>(scratch.root()); };
        seams.wall_seconds = [this] { return now; };
        // A refused write is still counted and still reaches the hook, but does not touch the
        // disk. The lambdas capture the fixture, so a test can change the clock, the hook or the
        // refused name after the store was built.
        seams.write_file = [this](const fs::path& folder, std::string_view name, std::string_view bytes) {
            ++writes;
            if (write_hook) write_hook(folder, name, bytes);
            if (fail_writes_of == name) return util::Result<util::Unit>(util::err("refused"));
            return storage::write_file_atomically(folder, name, bytes);
        };
        return seams;
    }
    fs::path folder() const { return custom_sounds::sound_folder(scratch.root()); }
    fs::path index_file() const { return folder() / "index.json"; }
    // The folder must already exist, since the directory iterator throws otherwise. Its order is
    // unspecified, hence the sort.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Goes around the write seam, so writes does not count it and no hook or refusal applies.
    void write_index(const std::string& text) {
        fs::create_directories(folder());
        std::ofstream(index_file(), std::ios::binary) << text;
    }

    stream_test::ScratchDir scratch;
    std::uint64_t now = 1'700'000'000;
    int writes = 0;
    std::string fail_writes_of;
    std::function<void(const fs::path&, std::string_view, std::string_view)> write_hook;
};

TEST_F(SoundStoreTest, UploadsAreBoundedBeforeTheirFormatIsRead) {
    SoundStore store(seams());
    // The oversized WAV has a valid header and the oversized run of x has none, yet both get
    // too_large, so size is judged before format.
    const std::pair<Bytes, std::string> refused[] = {
        {{}, "empty_file"},
        {Bytes(custom_sounds::kMaxUploadBytes + 1, 'x'), "too_large"},
        {wav_file(custom_sounds::kMaxUploadBytes + 1), "too_large"},
        {mp3_frames(11), "unsupported_format"},
        {bytes_of("definitely not a sound file"), "unsupported_format"},
    };
    for (const auto& [data, code] : refused) {
        const auto answer = store.put("x.mp3", data);
        ASSERT_FALSE(answer) << code;
        EXPECT_EQ(answer.error(), code);
    }
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(fs::exists(index_file()));

    // The limit is inclusive: exactly kMaxUploadBytes passes.
    const auto largest = store.put("big.wav", wav_file(custom_sounds::kMaxUploadBytes));
    ASSERT_TRUE(largest) << largest.error();
    EXPECT_EQ(largest->bytes, custom_sounds::kMaxUploadBytes);
}

TEST_F(SoundStoreTest, APutStoresTheAudioAndRewritesTheIndexWhole) {
    SoundStore store(seams());
    const Bytes frames = mp3_frames(200);
    const auto stored = store.put("Bell.mp3", concat(id3_tag(30), frames));
    ASSERT_TRUE(stored) << stored.error();
    // The upload is 240 bytes, 40 of them tag; both the size and the id cover the 200 that are
    // kept.
    EXPECT_EQ(*stored, (SoundMeta{custom_sounds::content_id(frames), "Bell", "mp3", "audio/mpeg", 200, now}));

    EXPECT_EQ(files(), (std::vector<std::string>{stored->id + ".mp3", "index.json"}));
    EXPECT_EQ(read_text(folder() / (stored->id + ".mp3")), std::string(frames.begin(), frames.end()));
    // Compared as text, so field order and the absence of whitespace are part of the stored
    // format.
    EXPECT_EQ(read_text(index_file()),
              "{\"" + stored->id + "\":{\"id\":\"" + stored->id +
                  "\",\"name\":\"Bell\",\"ext\":\"mp3\",\"mime\":\"audio/mpeg\",\"bytes\":200,\"added_at\":1700000000}}");

    // A second process reads the same index.
    SoundStore reopened(seams());
    EXPECT_EQ(reopened.list(), std::vector<SoundMeta>{*stored});
}

TEST_F(SoundStoreTest, TheSameAudioUnderOtherTagsReplacesItsEntryEvenAtTheLimit) {
    SoundStore store(seams());
    // Each fill byte makes different audio and so a new id; equal audio would replace an entry and
    // not fill the store.
    for (std::uint8_t i = 0; i < custom_sounds::kMaxSounds; ++i) ASSERT_TRUE(store.put("s.wav", wav_file(64, i)));
    const auto eleventh = store.put("new.wav", wav_file(64, 0xEE));
    ASSERT_FALSE(eleventh);
    EXPECT_EQ(eleventh.error(), "too_many");

    const Bytes frames = mp3_frames(100);
    SoundStore small(seams());
    // This store read the full index, so one entry has to go before the MP3 can take the last free
    // place. The later put of the same frames then meets a full store and must still succeed.
    ASSERT_TRUE(small.remove(small.list().front().id));
    const auto first = small.put("first.mp3", concat(id3_tag(10), frames));
    ASSERT_TRUE(first);
    // Until here every entry has the same added_at. The replacement takes the new time, which is
    // what moves it to the end of the list.
    now += 5;
    const auto again = small.put("second name.mp3", concat(id3_tag(70, 0x7A), frames));
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again->id, first->id);
    const auto listed = small.list();
    ASSERT_EQ(listed.size(), custom_sounds::kMaxSounds);
    EXPECT_EQ(listed.back(), (SoundMeta{first->id, "second name", "mp3", "audio/mpeg", 100, now}));
}

TEST_F(SoundStoreTest, TheListIsOldestFirstAndByIdWithinASecond) {
    SoundStore store(seams());
    now = 20;
    const auto late = store.put("late.wav", wav_file(64, 1));
    now = 10;
    const auto a = store.put("a.wav", wav_file(64, 2));
    const auto b = store.put("b.wav", wav_file(64, 3));
    ASSERT_TRUE(late && a && b);
    std::vector<std::string> expected{a->id, b->id};
    // Ids are hashes, so which of the two comes first is not known beforehand. The late sound was
    // stored first but has time 20 against 10, so it goes last.
    std::sort(expected.begin(), expected.end());
    expected.push_back(late->id);
    std::vector<std::string> ids;
    for (const auto& meta : store.list()) ids.push_back(meta.id);
    EXPECT_EQ(ids, expected);
}

TEST_F(SoundStoreTest, DeleteChecksTheIdAndRemovesOnlyWhatIsListed) {
    SoundStore store(seams());
    const auto stored = store.put("x.wav", wav_file(64));
    ASSERT_TRUE(stored);
    const int writes_before = writes;

    std::string upper = stored->id;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The upper-case id spells a stored sound but is malformed, and must be reported as such, not
    // matched loosely.
    for (const std::string& bad : {upper, std::string("../index.json"), std::string("")}) {
        const auto answer = store.remove(bad);
        ASSERT_FALSE(answer) << bad;
        EXPECT_EQ(answer.error(), "bad_id");
    }
    EXPECT_TRUE(store.remove("0123456789abcdef"));
    EXPECT_EQ(writes, writes_before) << "an id that is not stored writes nothing";

    EXPECT_TRUE(store.remove(stored->id));
    EXPECT_TRUE(store.list().empty());
    EXPECT_EQ(files(), std::vector<std::string>{"index.json"});
    EXPECT_EQ(read_text(index_file()), "{}");
}

TEST_F(SoundStoreTest, AFailedWriteUndoesANewPut) {
    SoundStore store(seams());
    const auto kept = store.put("kept.wav", wav_file(64, 1));
    ASSERT_TRUE(kept);
    const std::string index_before = read_text(index_file());

    // Refuses the index alone, so the audio write can go through; the file list below shows that
    // no audio without an entry stays behind.
    fail_writes_of = "index.json";
    const auto failed = store.put("lost.wav", wav_file(64, 2));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "write_failed");
    EXPECT_EQ(store.list(), std::vector<SoundMeta>{*kept});
    EXPECT_EQ(files(), (std::vector<std::string>{kept->id + ".wav", "index.json"}));
    EXPECT_EQ(read_text(index_file()), index_before);

    // Now the audio write of a sound already listed is refused. The put carries a new name and
    // time, so any part of it left in the entry would show in the comparison.
    fail_writes_of = kept->id + ".wav";
    now += 1;
    const auto replaced = store.put("renamed.wav", wav_file(64, 1));
    ASSERT_FALSE(replaced);
    EXPECT_EQ(replaced.error(), "write_failed");
    EXPECT_EQ(store.list(), std::vector<SoundMeta>{*kept});
}

TEST_F(SoundStoreTest, WithoutAConfigurationFolderNothingIsStored) {
    auto no_folder = seams();
    no_folder.config_dir = [] { return std::optional<fs::path>(); };
    SoundStore store(no_folder);
    const auto put = store.put("x.wav", wav_file(64));
    ASSERT_FALSE(put);
    EXPECT_EQ(put.error(), "no_storage_dir");
    EXPECT_TRUE(store.list().empty());
    EXPECT_TRUE(store.remove("0123456789abcdef"));
}

TEST_F(SoundStoreTest, ABadIndexRecordIsSkippedAndTheOthersKept) {
    SoundStore writer(seams());
    const auto a = writer.put("a.wav", wav_file(64, 1));
    const auto b = writer.put("b.mp3", mp3_frames(64));
    ASSERT_TRUE(a && b);
    auto index = nlohmann::json::parse(read_text(index_file()));
    // nlohmann::json sorts object keys, so this copy has another field order than the store
    // writes, and must still be accepted.
    const std::string good_a = index[a->id].dump();

    const std::pair<const char*, std::string> bad_records[] = {
        {"no added_at", R"({"id":"1111111111111111","name":"n","ext":"wav","mime":"audio/wav","bytes":1})"},
        {"a path in ext", R"({"id":"1111111111111111","name":"n","ext":"/../../x","mime":"audio/wav","bytes":1,"added_at":1})"},
        {"a mime of another ext", R"({"id":"1111111111111111","name":"n","ext":"wav","mime":"audio/mpeg","bytes":1,"added_at":1})"},
        {"a line break in mime", R"({"id":"1111111111111111","name":"n","ext":"wav","mime":"audio/wav\r\nX: y","bytes":1,"added_at":1})"},
        {"an upper-case id", R"({"id":"111111111111111A","name":"n","ext":"wav","mime":"audio/wav","bytes":1,"added_at":1})"},
        {"a negative size", R"({"id":"1111111111111111","name":"n","ext":"wav","mime":"audio/wav","bytes":-1,"added_at":1})"},
        {"a name too long", R"({"id":"1111111111111111","name":")" + std::string(49, 'n') +
                                 R"(","ext":"wav","mime":"audio/wav","bytes":1,"added_at":1})"},
        {"not an object", "7"},
    };
    for (const auto& [what, record] : bad_records) {
        // The record of b is gone while its audio file stays in the folder, so the list also shows
        // that a file without an entry is ignored.
        write_index("{\"" + a->id + "\":" + good_a + ",\"1111111111111111\":" + record + "}");
        SoundStore store(seams());
        EXPECT_EQ(store.list(), std::vector<SoundMeta>{*a}) << what;
    }

    // A record filed under another id than its own is left out too.
    write_index("{\"2222222222222222\":" + good_a + "}");
    EXPECT_TRUE(SoundStore(seams()).list().empty());

    // A document that is broken as a whole gives an empty list, even when a complete object comes
    // before the trailing text.
    for (const char* broken : {"", "[]", "{", "{} trailing", "null"}) {
        write_index(broken);
        EXPECT_TRUE(SoundStore(seams()).list().empty()) << broken;
    }
}

TEST_F(SoundStoreTest, ACrashWhileTheIndexIsWrittenLeavesTheOldIndexWhole) {
    SoundStore first(seams());
    const auto kept = first.put("kept.wav", wav_file(64, 1));
    ASSERT_TRUE(kept);
    const std::string index_before = read_text(index_file());

    // The child dies with half of the new index in the temporary file.
    write_hook = [](const fs::path& folder, std::string_view name, std::string_view bytes) {
        if (name != "index.json") return;
        // The stream is a temporary, closed at the end of this statement, so the half is written
        // out before _exit ends the child without running destructors.
        std::ofstream(folder / storage::temporary_name(name), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        ::_exit(3);
    };
    // The block runs in a child process. The parent sees just what it left on disk, so the checks
    // below read the state after a crash.
    EXPECT_EXIT(
        {
            SoundStore store(seams());
            (void)store.put("second.wav", wav_file(64, 2));
        },
        ::testing::ExitedWithCode(3), "");
    write_hook = nullptr;

    EXPECT_EQ(read_text(index_file()), index_before);
    EXPECT_EQ(SoundStore(seams()).list(), std::vector<SoundMeta>{*kept});
}

TEST_F(SoundStoreTest, ACallThatFailsHoldingTheLockPoisonsChangesButNotReads) {
    SoundStore store(seams());
    const auto kept = store.put("kept.wav", wav_file(64, 1));
    ASSERT_TRUE(kept);
    // The exception leaves put from inside the write. The hook is cleared afterwards, so the later
    // refusals come from the store and not from the hook.
    write_hook = [](const fs::path&, std::string_view, std::string_view) { throw std::runtime_error("disk gone"); };
    EXPECT_THROW((void)store.put("next.wav", wav_file(64, 2)), std::runtime_error);
    write_hook = nullptr;

    const auto put = store.put("next.wav", wav_file(64, 2));
    ASSERT_FALSE(put);
    EXPECT_EQ(put.error(), "lock_poisoned");
    const auto removed = store.remove(kept->id);
    ASSERT_FALSE(removed);
    EXPECT_EQ(removed.error(), "lock_poisoned");
    // Reads go on, and show nothing of the sound whose put was broken off.
    EXPECT_EQ(store.list(), std::vector<SoundMeta>{*kept});
    EXPECT_TRUE(store.read(kept->id));
}

}  // namespace
