#pragma once

#include "config/semantic_version.h"
#include "config/updater_settings.h"
#include "shell/updater/minisign.h"
#include "shell/updater/update_manifest.h"
#include "util/result.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace shell::updater {

using Json = nlohmann::json;

struct UpdaterOptions {
    config::UpdaterSettings settings;
    config::SemanticVersion running_version;
    // The executable an update replaces.
    std::filesystem::path install_path;
};

// Finds, fetches, verifies and installs updates on a thread of its own, one operation at a
// time. Everything that decides what gets installed comes from the settings and the signed
// manifest; a page only names an update it was offered.
class Updater {
public:
    // Answers a value (or null) or an error text, on the updater's thread.
    using Done = std::function<void(util::Result<Json>)>;
    // {"event": "Started", "data": {"contentLength": n | null}}, {"event": "Progress", "data":
    // {"chunkLength": n}}, {"event": "Finished"}.
    using Progress = std::function<void(const Json& event)>;

    static std::shared_ptr<Updater> create(UpdaterOptions options);
    // Operations still waiting answer "the updater stopped".
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    // Null when the manifest offers nothing newer than the running version; else {rid,
    // currentVersion, version, date, body, rawJson}.
    void check(Done done);
    // Fetches the offered package and keeps it only if its signature verifies.
    void download(std::uint64_t rid, Progress progress, Done done);
    // Installs a package that `download` verified.
    void install(std::uint64_t rid, Done done);
    void download_and_install(std::uint64_t rid, Progress progress, Done done);

private:
    struct Offer {
        std::uint64_t rid = 0;
        config::SemanticVersion version;
        PlatformPackage package;
        MinisignSignature signature;
        std::optional<std::string> verified_package;
    };
    // Runs with no refusal, or answers the refusal without running.
    using Job = std::function<void(const char* refusal)>;

    explicit Updater(UpdaterOptions options);
    void post(Job job);
    void run();
    util::Result<Json> run_check();
    util::Result<Json> run_download(std::uint64_t rid, const Progress& progress);
    util::Result<Json> run_install(std::uint64_t rid);
    Offer* find_offer(std::uint64_t rid);

    UpdaterOptions options_;
    std::optional<MinisignPublicKey> key_;
    std::string key_error_;
    // Touched only on the updater's thread.
    std::vector<Offer> offers_;
    std::uint64_t next_rid_ = 1;

    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> jobs_;
    std::string start_error_;
    std::thread thread_;
};

}  // namespace shell::updater
