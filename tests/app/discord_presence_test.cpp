#include "app/discord_ipc.h"
#include "app/discord_ipc_frame.h"
#include "app/discord_presence.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct ReceivedFrame {
    // Counts accepted connections from 0, so a test can tell a reconnection from the first
    // connection.
    int connection;
    std::uint32_t opcode;
    std::string json;
};

// A Discord client on a Unix socket: answers the handshake with READY, records every frame,
// and hangs up on a connection after `drop_after_activities` SET_ACTIVITY frames. With
// `answer_bytes`, each SET_ACTIVITY is answered with a frame that long, sent without waiting:
// an answer that does not fit is counted as backed up.
class StandInDiscord {
public:
    StandInDiscord(const fs::path& socket_path, int drop_after_activities, std::size_t answer_bytes = 0)
        : path_(socket_path), drop_after_(drop_after_activities), answer_bytes_(answer_bytes) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and one byte is held back, so the path stays terminated; a longer
        // path would be cut short.
        std::strncpy(address.sun_path, path_.c_str(), sizeof(address.sun_path) - 1);
        // The socket listens before the thread starts, so once the constructor returns a client
        // can connect even if accept has not been reached yet.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener_, 4) != 0) {
            throw std::runtime_error("stand-in Discord cannot listen");
        }
        thread_ = std::thread([this] { serve(); });
    }
    // Shutting the sockets down wakes the server thread: accept fails on the listener and a
    // pending recv on the client ends. Only then can the join return, and the listener is closed
    // after it, when serve() no longer uses it.
    ~StandInDiscord() {
        ::shutdown(listener_, SHUT_RDWR);
        ::shutdown(client_.load(), SHUT_RDWR);
        thread_.join();
        ::close(listener_);
        fs::remove(path_);
    }

    // Waits until `enough` holds for the frames so far.
    bool wait_for(const std::function<bool(const std::vector<ReceivedFrame>&)>& enough) {
        std::unique_lock lock(mutex_);
        // The predicate runs with the mutex held, so `enough` must not call frames(). After five
        // seconds without success the answer is false.
        return changed_.wait_for(lock, 5s, [&] { return enough(frames_); });
    }
    // Answers a copy, so the test can walk it while the server thread goes on recording.
    std::vector<ReceivedFrame> frames() {
        std::lock_guard lock(mutex_);
        return frames_;
    }
    // Backed-up answers count too, so this wait ends even when an answer did not fit.
    bool wait_answered(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] { return answered_ >= count; });
    }
    int backed_up() {
        std::lock_guard lock(mutex_);
        return backed_up_;
    }

private:
    static bool read_exactly(int socket, std::string& out, std::size_t count) {
        out.assign(count, '\0');
        std::size_t got = 0;
        // A stream socket may hand over fewer bytes than asked, so it reads on until `count` is
        // reached. A closed peer gives 0 and an error gives -1; both end the read as false.
        while (got < count) {
            const ssize_t n = ::recv(socket, out.data() + got, count - got, 0);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

    void answer(int client) {
        const std::string prefix = R"({"cmd":"SET_ACTIVITY","evt":null,"data":{"pad":")";
        const std::string suffix = R"("}})";
        // Pads the body to exactly answer_bytes_. Prefix and suffix take 48 and 3 bytes, so 65536
        // leaves 65485 for the padding. A size below 51 would wrap the unsigned subtraction.
        const std::string body = prefix + std::string(answer_bytes_ - prefix.size() - suffix.size(), 'x') + suffix;
        const std::string frame = app::encode_discord_frame(app::DiscordOpcode::Frame, body);
        // With MSG_DONTWAIT a full socket buffer gives a short count or -1 instead of blocking,
        // which is how backing up is noticed. MSG_NOSIGNAL keeps a closed peer from raising
        // SIGPIPE.
        const ssize_t sent = ::send(client, frame.data(), frame.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        {
            std::lock_guard lock(mutex_);
            if (sent != static_cast<ssize_t>(frame.size())) ++backed_up_;
            ++answered_;
        }
        changed_.notify_all();
    }

    // Serves one client at a time until accept fails. The activity count starts again with each
    // connection, and a frame is recorded before it is answered, so a frame that causes a hang-up
    // is still seen by the test.
    void serve() {
        for (int connection = 0;; ++connection) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            client_.store(client);
            int activities = 0;
            std::string header;
            std::string body;
            while (read_exactly(client, header, app::kDiscordFrameHeaderBytes)) {
                const auto frame = *app::decode_discord_frame_header(header);
                if (!read_exactly(client, body, frame.length)) break;
                {
                    std::lock_guard lock(mutex_);
                    frames_.push_back({connection, frame.opcode, body});
                }
                changed_.notify_all();
                // A frame with any other opcode counts as an activity. The count is at least 1
                // when compared, so a drop_after_ of 0 never hangs up; with 2, the second activity
                // is recorded and the connection then closes without an answer.
                if (frame.opcode == static_cast<std::uint32_t>(app::DiscordOpcode::Handshake)) {
                    const std::string ready = app::encode_discord_frame(
                        app::DiscordOpcode::Frame, R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1}})");
                    ::send(client, ready.data(), ready.size(), MSG_NOSIGNAL);
                } else if (++activities == drop_after_) {
                    break;
                } else if (answer_bytes_ > 0) {
                    answer(client);
                }
            }
            ::close(client);
        }
    }

    fs::path path_;
    int drop_after_;
    std::size_t answer_bytes_;
    int answered_ = 0;
    int backed_up_ = 0;
    int listener_ = -1;
    // Atomic because the server thread stores it while the destructor reads it without the mutex.
    std::atomic<int> client_{-1};
    // Guards frames_, answered_ and backed_up_, which the server thread writes and the test thread
    // reads.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ReceivedFrame> frames_;
    std::thread thread_;
};

// A temporary XDG_RUNTIME_DIR, restored afterwards.
class DiscordPresence : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelvarin-discord-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        runtime_dir_ = pattern;
        if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) previous_ = previous;
        ::setenv("XDG_RUNTIME_DIR", runtime_dir_.c_str(), 1);
    }
    // The loop is joined before the environment changes and the folder goes, so the presence
    // thread does not run during either.
    void TearDown() override {
        stop();
        if (previous_) {
            ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        fs::remove_all(runtime_dir_);
    }

    // Keeps the product's settings except the two links, which the exact-activity test compares,
    // and the period, cut to 20 ms so that several updates fit into a short test.
    app::DiscordPresenceSettings settings() const {
        app::DiscordPresenceSettings settings = app::product_discord_presence();
        settings.website_url = "https://kelvarin.example/";
        settings.community_invite_url = "https://discord.example/invite";
        settings.period = 20ms;
        return settings;
    }
    // The presence loop on its own thread, until the test ends.
    void start(const app::DiscordPresenceSettings& presence) {
        loop_ = std::thread([this, presence] {
            // The callback waits out one period and answers true, or answers false as soon as
            // stop() has set stopping_. Waiting on the condition variable lets stop() interrupt a
            // period.
            app::run_discord_presence(slot_, presence, [this](std::chrono::milliseconds period) {
                std::unique_lock lock(stop_mutex_);
                return !stop_changed_.wait_for(lock, period, [this] { return stopping_; });
            });
        });
    }
    // Tests may call this before TearDown does: the second call finds the thread no longer
    // joinable. stopping_ is not reset, so a fixture runs its loop once.
    void stop() {
        {
            std::lock_guard lock(stop_mutex_);
            stopping_ = true;
        }
        stop_changed_.notify_all();
        if (loop_.joinable()) loop_.join();
    }
    fs::path socket_path() const { return runtime_dir_ / "discord-ipc-0"; }

    fs::path runtime_dir_;
    std::optional<std::string> previous_;
    app::DiscordClientSlot slot_;
    std::thread loop_;
    std::mutex stop_mutex_;
    std::condition_variable stop_changed_;
    bool stopping_ = false;
};

// A negative `connection` counts over all connections.
std::size_t count_opcode(const std::vector<ReceivedFrame>& frames, app::DiscordOpcode opcode, int connection = -1) {
    return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), [&](const ReceivedFrame& frame) {
        return frame.opcode == static_cast<std::uint32_t>(opcode) && (connection < 0 || frame.connection == connection);
    }));
}

TEST(DiscordIpc, FramesAreOpcodeAndLengthLittleEndianThenJson) {
    const std::string frame = app::encode_discord_frame(app::DiscordOpcode::Close, "{}");
    // The explicit length keeps the zero bytes in the string: four for opcode 2, four for length 2
    // and two of JSON make 10.
    EXPECT_EQ(frame, std::string("\x02\x00\x00\x00\x02\x00\x00\x00{}", 10));
    // The length bytes 00 01 00 00 read little-endian as 1 * 256 = 256.
    const auto header = app::decode_discord_frame_header(std::string("\x01\x00\x00\x00\x00\x01\x00\x00", 8));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->opcode, 1u);
    EXPECT_EQ(header->length, 256u);
    EXPECT_FALSE(app::decode_discord_frame_header("\x01\x00"));
}

TEST(DiscordIpc, TheSocketIsInTheFirstRuntimeFolderThatIsSet) {
    // Two of the variables are set, so the result also shows that TMPDIR comes before TEMP. With
    // none set, the paths fall back to /tmp.
    const std::map<std::string, std::string> environment = {{"TMPDIR", "/var/tmp/me"}, {"TEMP", "/other"}};
    const auto paths = app::discord_ipc_socket_paths([&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
    ASSERT_EQ(paths.size(), 10u);
    EXPECT_EQ(paths.front(), "/var/tmp/me/discord-ipc-0");
    EXPECT_EQ(paths.back(), "/var/tmp/me/discord-ipc-9");
    EXPECT_EQ(app::discord_ipc_socket_paths([](const char*) { return nullptr; }).front(), "/tmp/discord-ipc-0");
}

TEST_F(DiscordPresence, TheHandshakeAndTheExactActivityArriveAgainEveryPeriod) {
    StandInDiscord discord(socket_path(), 0);
    start(settings());
    // Three frames besides the handshake show that the activity is repeated and not sent once.
    ASSERT_TRUE(discord.wait_for([](const auto& frames) { return count_opcode(frames, app::DiscordOpcode::Frame) >= 3; }));
    stop();

    const auto frames = discord.frames();
    EXPECT_EQ(frames[0].opcode, static_cast<std::uint32_t>(app::DiscordOpcode::Handshake));
    EXPECT_EQ(frames[0].json, R"({"v":1,"client_id":"1187369554311462912"})");
    EXPECT_EQ(count_opcode(frames, app::DiscordOpcode::Handshake), 1u) << "one connection is kept";

    // The pid must be this process's own. The capture takes the nonce, which has to look like a
    // version 4 UUID: a 4 opens the third group and one of 8, 9, a or b the fourth.
    const std::regex activity(
        R"re(\{"cmd":"SET_ACTIVITY","args":\{"pid":)re" + std::to_string(::getpid()) +
        R"re(,"activity":\{"type":3,"assets":\{"large_image":"kelvarin_logo","large_text":"Kelvarin"\},)re"
        R"re("buttons":\[\{"label":"Visit Kelvarin","url":"https://kelvarin.example/"\},)re"
        R"re(\{"label":"Visit Discord","url":"https://discord.example/invite"\}\]\}\},)re"
        R"re("nonce":"([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})"\})re");
    std::set<std::string> nonces;
    // Starts at 1 because frame 0 is the handshake.
    for (std::size_t i = 1; i < frames.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(frames[i].json, match, activity)) << frames[i].json;
        nonces.insert(match[1]);
    }
    // The set drops duplicates, so equal sizes mean that no nonce came twice.
    EXPECT_EQ(nonces.size(), frames.size() - 1) << "every update has its own nonce";
}

TEST_F(DiscordPresence, ADiscordStartedLaterIsFoundAndADroppedConnectionIsMadeAgain) {
    start(settings());
    // More than two periods of 20 ms pass with no socket to connect to, so the loop has to survive
    // failed attempts.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(fs::exists(socket_path()));

    // Hangs up after the second activity of each connection.
    StandInDiscord discord(socket_path(), 2);
    // A frame on connection 1 can only come after the first connection was dropped and a new one
    // made.
    ASSERT_TRUE(discord.wait_for([](const auto& frames) {
        return count_opcode(frames, app::DiscordOpcode::Frame, 1) >= 1;
    })) << "the presence was not re-made after Discord hung up";
    stop();

    const auto frames = discord.frames();
    EXPECT_EQ(count_opcode(frames, app::DiscordOpcode::Handshake, 0), 1u);
    EXPECT_EQ(count_opcode(frames, app::DiscordOpcode::Frame, 0), 2u);
    EXPECT_EQ(count_opcode(frames, app::DiscordOpcode::Handshake, 1), 1u);
}

TEST_F(DiscordPresence, AnswersAreReadSoTheyNeverBackUp) {
    // A few large answers left unread fill the socket.
    StandInDiscord discord(socket_path(), 0, 64 * 1024);
    // Sixteen answers of 64 KiB add up to 1 MiB. Waiting for each answer before the next update
    // keeps both sides in step, so a backed-up answer means that earlier ones were left unread.
    for (int update = 1; update <= 16; ++update) {
        app::update_discord_presence(slot_, settings());
        ASSERT_TRUE(discord.wait_answered(update)) << update;
    }
    EXPECT_EQ(discord.backed_up(), 0);
    EXPECT_EQ(count_opcode(discord.frames(), app::DiscordOpcode::Handshake), 1u) << "one connection is kept";
}

// Uses a server of its own because StandInDiscord answers each handshake with READY. This one
// takes a single connection, reads the eight header bytes, replies with a Close frame and hangs
// up.
TEST_F(DiscordPresence, ARefusedHandshakeHoldsNothing) {
    const std::string refused = app::encode_discord_frame(app::DiscordOpcode::Close, R"({"code":4000})");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_path().c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    std::thread server([&] {
        const int client = ::accept(listener, nullptr, nullptr);
        char header[8];
        (void)::recv(client, header, sizeof(header), MSG_WAITALL);
        ::send(client, refused.data(), refused.size(), MSG_NOSIGNAL);
        ::close(client);
    });
    app::update_discord_presence(slot_, settings());
    server.join();
    ::close(listener);
    // The slot must stay empty, or a later update would find a connection that was refused.
    EXPECT_FALSE(slot_.connection.has_value());
}

}  // namespace
