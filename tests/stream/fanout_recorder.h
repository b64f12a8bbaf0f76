#pragma once

// A recording stand-in for the shell and its UI thread, installed as the stream fan-out's
// target: posted tasks wait until the test runs them, and emissions are kept.

#include "core/shutdown_flags.h"
#include "shell/window_events.h"
#include "stream/stream_event_buffer.h"
#include "stream/stream_fanout.h"
#include "stream/stream_flags.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace stream_test {

struct Emission {
    std::string label;
    std::string text;                 // the payload's string value
    const std::string* payload;       // the serialised payload handed to the shell
};

class RecordingWindows : public shell::WindowEvents {
public:
    std::vector<std::string> labels{"main"};

    std::vector<std::string> open_window_labels() const override {
        std::lock_guard lock(mutex_);
        return labels;
    }
    void emit_now(const std::string* target, const std::string*, const std::string& event,
                  const shell::Json& payload) override {
        emit_json_now(target, nullptr, event, payload.dump());
    }
    void emit_json_now(const std::string* target, const std::string*, const std::string& event,
                       const std::string& payload_json) override {
        EXPECT_EQ(event, "stream-data");
        ASSERT_NE(target, nullptr) << "stream batches go window by window";
        std::lock_guard lock(mutex_);
        emissions.push_back({*target, shell::Json::parse(payload_json).get<std::string>(), &payload_json});
    }
    void set_labels(std::vector<std::string> open) {
        std::lock_guard lock(mutex_);
        labels = std::move(open);
    }
    std::vector<Emission> emissions;

private:
    mutable std::mutex mutex_;
};

struct FanoutRecording {
    RecordingWindows windows;
    std::mutex mutex;
    std::deque<std::function<void()>> posted;
    bool refuse_posts = false;
    std::vector<std::string> log_lines;

    std::size_t posted_count() {
        std::lock_guard lock(mutex);
        return posted.size();
    }
    // Runs what was posted, in order, as the UI thread would.
    void run_posted() {
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard lock(mutex);
            tasks.swap(posted);
        }
        for (auto& task : tasks) task();
    }
    // Every batch "main" received, joined.
    std::string main_text() const {
        std::string joined;
        for (const auto& emission : windows.emissions) {
            if (emission.label == "main") joined += emission.text;
        }
        return joined;
    }
};

// Installs a fresh recording as the fan-out's target, with an empty buffer, the stream open
// and "main" taking it; the recording outlives any batch still on its way.
class FanoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::APP_IS_SHUTTING_DOWN.store(false);
        stream::MAIN_STREAM_WANTED.store(true);
        stream::set_stream_fanout_target({});
        (void)stream::flush_stream_event_buffer();
        recording = std::make_shared<FanoutRecording>();
        stream::set_stream_fanout_target({
            .windows = &recording->windows,
            .post_to_ui = [keep = recording](std::function<void()> task) -> util::Result<util::Unit> {
                std::lock_guard lock(keep->mutex);
                if (keep->refuse_posts) return util::err("main loop gone");
                keep->posted.push_back(std::move(task));
                return util::Unit{};
            },
            .log =
                [keep = recording](std::string_view event, std::string_view detail) {
                    std::lock_guard lock(keep->mutex);
                    keep->log_lines.push_back(std::string(event) + " " + std::string(detail));
                },
        });
    }
    void TearDown() override {
        stream::set_stream_fanout_target({});
        (void)stream::flush_stream_event_buffer();
        core::APP_IS_SHUTTING_DOWN.store(false);
    }

    std::shared_ptr<FanoutRecording> recording;
};

}  // namespace stream_test
