/*
 * Talks to a local Discord client over a Unix stream socket. Candidate paths come from the
 * environment; connect takes the first one that accepts, performs the handshake, and hands back an
 * object that alone owns the descriptor, with -1 standing for none. The handshake is the one
 * exchange whose answer is examined; later requests discard whatever has arrived and then write.
 * Nothing here locks, so callers must keep two threads off one connection.
 */
#include "app/discord_ipc.h"

#include "app/discord_ipc_frame.h"

#include <glib.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace app {
namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr int kSocketsPerFolder = 10;
// A Discord client that stops reading or answering holds the presence thread no longer than this.
constexpr int kSocketTimeoutSeconds = 5;
// The handshake answer is a small READY message; anything far larger is not Discord.
constexpr std::uint32_t kLargestAnswerBytes = 1 << 20;

// Reads errno, so call it straight after the failing system call, before another call can
// overwrite it.
std::string os_error(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

// Loops because a stream socket may take only part of the data: if 60 of 100 bytes go out, the
// view shrinks to the last 40. After an error part of a frame may already be sent, so the same
// socket can't be used to retry it.
util::Result<util::Unit> send_all(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a vanished peer into an EPIPE error; without it SIGPIPE would by
        // default end the whole process.
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return util::err(os_error("write failed"));
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return util::Unit{};
}

// Collects partial reads until the count is reached; a count of zero returns an empty string
// without touching the socket. The buffer is allocated up front, so a length received from the
// peer must be bounded before it is passed in.
util::Result<std::string> receive_exactly(int socket, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t received = 0;
    while (received < count) {
        const ssize_t got = ::recv(socket, bytes.data() + received, count - received, 0);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the peer ended the stream and sets no errno, hence the fixed text. A receive
        // timeout comes back as a negative result instead.
        if (got == 0) return util::err("Discord closed the connection");
        if (got < 0) return util::err(os_error("read failed"));
        received += static_cast<std::size_t>(got);
    }
    return bytes;
}

// Far more than Discord sends between two updates; a flood holds the presence thread no longer.
constexpr std::size_t kLargestDropPerRequest = 1 << 20;

// Reads and drops, without waiting, what Discord has sent since the last request (its answers,
// events), so its messages never pile up in the socket.
void drop_waiting_messages(int socket) {
    std::array<char, 16384> scratch;
    // The limit is tested between reads: 64 full buffers of 16384 bytes reach it, and after short
    // reads the total can pass it by less than one buffer.
    for (std::size_t dropped = 0; dropped < kLargestDropPerRequest;) {
        const ssize_t got = ::recv(socket, scratch.data(), scratch.size(), MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) continue;
        // Nothing waiting, or a closed or failed socket, which the write that follows reports.
        if (got <= 0) return;
        dropped += static_cast<std::size_t>(got);
    }
}

// Returns a connected descriptor that the caller must close, or -1 for any failure.
int open_socket(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The path needs room for its terminating zero, so a text exactly as long as sun_path is
    // refused too.
    if (text.size() >= sizeof(address.sun_path)) return -1;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);

    // Close-on-exec keeps child programs started by this process from inheriting the connection.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return -1;
    const timeval timeout{kSocketTimeoutSeconds, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    // Also fails for a leftover socket file that nobody listens on. The caller sees only -1, so
    // the descriptor has to be closed here.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

util::Result<util::Unit> handshake(int socket, std::string_view application_id) {
    const OrderedJson hello = {{"v", 1}, {"client_id", std::string(application_id)}};
    if (auto sent = send_all(socket, encode_discord_frame(DiscordOpcode::Handshake, hello.dump())); !sent) return sent;

    // The fixed-size header is read first because it tells how many payload bytes follow.
    auto header_bytes = receive_exactly(socket, kDiscordFrameHeaderBytes);
    if (!header_bytes) return util::err(header_bytes.error());
    // Dereferenced unchecked because receive_exactly succeeded with exactly the eight bytes the
    // decoder requires.
    const DiscordFrameHeader header = *decode_discord_frame_header(*header_bytes);
    // Must precede the next read, which allocates the announced length: 1048576 bytes pass,
    // 1048577 do not.
    if (header.length > kLargestAnswerBytes) return util::err("handshake answer too large");
    auto answer = receive_exactly(socket, header.length);
    if (!answer) return util::err(answer.error());
    // Tested only after the payload is read, so that a refusal can carry Discord's own text.
    if (header.opcode != static_cast<std::uint32_t>(DiscordOpcode::Frame)) {
        return util::err("handshake refused: " + *answer);
    }
    return util::Unit{};
}

std::string random_nonce() {
    char* uuid = g_uuid_string_random();
    std::string nonce(uuid);
    g_free(uuid);
    return nonce;
}

}  // namespace

// The chosen folder is not checked for existence. With XDG_RUNTIME_DIR set to /run/user/1000 the
// list runs from /run/user/1000/discord-ipc-0 to /run/user/1000/discord-ipc-9.
std::vector<std::filesystem::path> discord_ipc_socket_paths(const std::function<const char*(const char*)>& environment) {
    std::filesystem::path folder = "/tmp";
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"}) {
        const char* value = environment(name);
        // A variable set to an empty string counts as unset, and the search moves to the next
        // name.
        if (value && *value) {
            folder = value;
            break;
        }
    }
    std::vector<std::filesystem::path> paths;
    for (int i = 0; i < kSocketsPerFolder; ++i) paths.push_back(folder / ("discord-ipc-" + std::to_string(i)));
    return paths;
}

util::Result<DiscordIpcConnection> DiscordIpcConnection::connect(std::string_view application_id,
                                                                 const std::vector<std::filesystem::path>& socket_paths) {
    for (const auto& path : socket_paths) {
        const int socket = open_socket(path);
        // Only a socket that can't be opened leads to the next path; a failed handshake ends the
        // search with its error.
        if (socket < 0) continue;
        // Takes ownership before the handshake, so the early return closes the socket through the
        // destructor.
        DiscordIpcConnection connection(std::string(application_id), socket);
        if (auto greeted = handshake(socket, application_id); !greeted) return util::err(greeted.error());
        return connection;
    }
    return util::err("no Discord client is listening");
}

DiscordIpcConnection::DiscordIpcConnection(std::string application_id, int socket)
    : application_id_(std::move(application_id)), socket_(socket) {}

// Leaves -1 in the source, so its destructor does not close the descriptor that has moved here.
DiscordIpcConnection::DiscordIpcConnection(DiscordIpcConnection&& other) noexcept
    : application_id_(std::move(other.application_id_)), socket_(std::exchange(other.socket_, -1)) {}

DiscordIpcConnection& DiscordIpcConnection::operator=(DiscordIpcConnection&& other) noexcept {
    if (this != &other) {
        if (socket_ >= 0) ::close(socket_);
        application_id_ = std::move(other.application_id_);
        socket_ = std::exchange(other.socket_, -1);
    }
    return *this;
}

DiscordIpcConnection::~DiscordIpcConnection() {
    if (socket_ >= 0) ::close(socket_);
}

// After close() or a move the descriptor is -1: the drop returns at once and the write reports the
// error.
util::Result<util::Unit> DiscordIpcConnection::set_activity(const nlohmann::ordered_json& activity) {
    drop_waiting_messages(socket_);
    const OrderedJson request = {
        {"cmd", "SET_ACTIVITY"},
        {"args", {{"pid", static_cast<long>(::getpid())}, {"activity", activity}}},
        {"nonce", random_nonce()},
    };
    return send_all(socket_, encode_discord_frame(DiscordOpcode::Frame, request.dump()));
}

// Can be called repeatedly. Storing -1 while closing keeps the destructor from closing the same
// number again, which might by then belong to another file.
void DiscordIpcConnection::close() {
    if (socket_ < 0) return;
    (void)send_all(socket_, encode_discord_frame(DiscordOpcode::Close, "{}"));
    ::shutdown(socket_, SHUT_RDWR);
    ::close(std::exchange(socket_, -1));
}

}  // namespace app
