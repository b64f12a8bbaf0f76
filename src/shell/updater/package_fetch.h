#pragma once

#include "util/result.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace shell::updater {

struct FetchWatch {
    // Once, when the answer's headers are in: the announced length, if any.
    std::function<void(std::optional<std::uint64_t> content_length)> started;
    // Each piece of the body as it arrives.
    std::function<void(std::uint64_t chunk_length)> chunk;
    // Checked while the transfer runs; true stops it.
    const std::atomic<bool>* stop = nullptr;
};

// A blocking GET over HTTPS (a test build also allows plain HTTP, for its loopback server),
// following at most a few redirects; a non-2xx status, or a body beyond `max_bytes`, fails.
util::Result<std::string> fetch_url(const std::string& url, std::uint64_t max_bytes, const FetchWatch& watch = {});

}  // namespace shell::updater
