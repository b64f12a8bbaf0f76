/*
 * Runs update operations one after another on a worker thread. The public methods wrap their work
 * in a Job and post it; run takes jobs in the order posted and calls them with null to execute,
 * while post and the destructor call them with a text to refuse. A check records an Offer and
 * hands out its rid, a download fetches and verifies that offer's package, and an install writes
 * the verified bytes over the executable. mutex_ guards the queue, whereas offers_ belongs to the
 * worker and needs no lock.
 */
#include "shell/updater/updater.h"

#include "shell/updater/atomic_replace.h"
#include "shell/updater/package_fetch.h"

#include <pthread.h>

#include <system_error>

namespace shell::updater {
namespace {

// 512 MiB, or 536870912 bytes; the package is held in memory whole until it is installed.
constexpr std::uint64_t kMaxPackageBytes = std::uint64_t{512} << 20;
constexpr const char* kStopped = "the updater stopped";

bool same_package(const PlatformPackage& a, const PlatformPackage& b) {
    return a.url == b.url && a.signature == b.signature;
}

}  // namespace

std::shared_ptr<Updater> Updater::create(UpdaterOptions options) {
    std::shared_ptr<Updater> updater(new Updater(std::move(options)));
    try {
        // The thread starts after the constructor has finished, so run finds its members
        // initialised. A raw pointer is enough because the destructor joins the thread.
        updater->thread_ = std::thread([u = updater.get()] { u->run(); });
        // Linux allows 15 characters in a thread name, and this one has exactly 15; a longer one
        // would be rejected and not set.
        pthread_setname_np(updater->thread_.native_handle(), "kelvarin-update");
    } catch (const std::system_error& error) {
        // create still returns an object; post then refuses jobs with this text.
        updater->start_error_ = std::string("cannot start the updater: ") + error.what();
    }
    return updater;
}

Updater::Updater(UpdaterOptions options) : options_(std::move(options)) {
    auto key = parse_public_key(options_.settings.pubkey);
    if (key) {
        key_ = *key;
    } else {
        // A bad key does not stop construction. run_check answers this error before it records any
        // offer.
        key_error_ = key.error();
    }
}

Updater::~Updater() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep. A fetch in progress reads the same flag without the lock,
        // hence the atomic.
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // These jobs were never started. They are refused after the join, when the worker no longer
    // touches the queue.
    for (auto& job : jobs_) job(kStopped);
}

void Updater::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (!stop_ && start_error_.empty()) {
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    // Refused outside the lock, on the thread that called post, so a callback that posts again
    // does not deadlock on mutex_.
    job(start_error_.empty() ? kStopped : start_error_.c_str());
}

void Updater::run() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // Stopping comes before waiting jobs, which are left in the queue for the destructor
            // to refuse.
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.erase(jobs_.begin());
        }
        // Run without the lock, so that others can post during a long download.
        job(nullptr);
    }
}

void Updater::check(Done done) {
    post([this, done = std::move(done)](const char* refusal) { done(refusal ? util::err(refusal) : run_check()); });
}

void Updater::download(std::uint64_t rid, Progress progress, Done done) {
    post([this, rid, progress = std::move(progress), done = std::move(done)](const char* refusal) {
        done(refusal ? util::err(refusal) : run_download(rid, progress));
    });
}

void Updater::install(std::uint64_t rid, Done done) {
    post([this, rid, done = std::move(done)](const char* refusal) {
        done(refusal ? util::err(refusal) : run_install(rid));
    });
}

void Updater::download_and_install(std::uint64_t rid, Progress progress, Done done) {
    post([this, rid, progress = std::move(progress), done = std::move(done)](const char* refusal) {
        if (refusal) return done(util::err(refusal));
        auto downloaded = run_download(rid, progress);
        done(downloaded ? run_install(rid) : downloaded);
    });
}

util::Result<Json> Updater::run_check() {
    if (!key_) return util::err(key_error_);
    if (options_.settings.endpoints.empty()) return util::err("no update endpoint is configured");
    std::optional<util::Result<std::string>> body;
    for (const auto& endpoint : options_.settings.endpoints) {
        // Endpoints are tried in order until one answers. If all fail, the last error is the one
        // reported; a fetched body that does not parse does not lead on to the next endpoint.
        body.emplace(fetch_url(endpoint, kMaxManifestBytes, {.started = nullptr, .chunk = nullptr, .stop = &stop_}));
        if (*body) break;
    }
    if (!*body) return util::err(body->error());
    auto manifest = parse_update_manifest(**body);
    if (!manifest) return util::err(manifest.error());
    auto package = offered_package(*manifest, options_.running_version, kUpdateTarget);
    if (!package) return util::err(package.error());
    if (!*package) return Json(nullptr);
    auto signature = parse_signature((*package)->signature);
    if (!signature) return util::err(signature.error());
    // Checked before the offer is recorded, so a failure here shows up in the check and not after
    // a long download.
    if (auto origin = verify_signature_origin(*signature, *key_); !origin) return util::err(origin.error());

    Offer* offer = nullptr;
    for (auto& known : offers_) {
        // Checking again for the same version and package finds the earlier offer, so its rid and
        // any package already verified stay usable.
        if (known.version == manifest->version && same_package(known.package, **package)) offer = &known;
    }
    if (!offer) {
        offers_.push_back(Offer{next_rid_++, manifest->version, **package, *signature, std::nullopt});
        offer = &offers_.back();
    }
    return Json{{"rid", offer->rid},
                {"currentVersion", options_.running_version.to_string()},
                {"version", manifest->version.to_string()},
                {"date", manifest->pub_date.empty() ? Json(nullptr) : Json(manifest->pub_date)},
                {"body", manifest->notes.empty() ? Json(nullptr) : Json(manifest->notes)},
                {"rawJson", manifest->raw}};
}

util::Result<Json> Updater::run_download(std::uint64_t rid, const Progress& progress) {
    Offer* offer = find_offer(rid);
    if (!offer) return util::err("no such update; check for updates first");
    const auto emit = [&](Json event) {
        if (progress) progress(event);
    };
    FetchWatch watch{
        .started = [&](std::optional<std::uint64_t> length) {
            emit({{"event", "Started"}, {"data", {{"contentLength", length ? Json(*length) : Json(nullptr)}}}});
        },
        .chunk = [&](std::uint64_t length) { emit({{"event", "Progress"}, {"data", {{"chunkLength", length}}}}); },
        .stop = &stop_,
    };
    auto bytes = fetch_url(offer->package.url, kMaxPackageBytes, watch);
    if (!bytes) return util::err(bytes.error());
    // key_ has a value here, since an offer exists only after run_check got past its key test.
    if (auto verified = verify_payload(*bytes, offer->signature, *key_); !verified) return util::err(verified.error());
    // Stored only once verified; a failed second download leaves an earlier verified package in
    // place.
    offer->verified_package = std::move(*bytes);
    emit({{"event", "Finished"}});
    return Json(nullptr);
}

util::Result<Json> Updater::run_install(std::uint64_t rid) {
    Offer* offer = find_offer(rid);
    if (!offer) return util::err("no such update; check for updates first");
    if (!offer->verified_package) return util::err("the update has not been downloaded and verified");
    if (options_.install_path.empty()) return util::err("cannot find the running executable to replace");
    auto replaced = replace_file_atomically(options_.install_path, *offer->verified_package);
    if (!replaced) return util::err(replaced.error());
    // Frees the memory after success, so installing the same rid again needs a new download. A
    // failed replacement keeps the bytes for another try.
    offer->verified_package.reset();
    return Json(nullptr);
}

// The pointer holds until run_check adds to offers_, which may move the elements. Jobs run one at
// a time, so it lasts for the operation that asked.
Updater::Offer* Updater::find_offer(std::uint64_t rid) {
    for (auto& offer : offers_) {
        if (offer.rid == rid) return &offer;
    }
    return nullptr;
}

}  // namespace shell::updater
