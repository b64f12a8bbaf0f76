// Time from exec to the first paint of a program's window, seen from outside as a user would:
// one screen pixel near the window's top-left corner is sampled every millisecond until it
// shows the page's settled colour. Kelvarin and the floor (a bare GTK window with one WebKit
// view showing a one-colour page) are started in turn, so that a change of load weighs on
// both alike. Each program runs on a throw-away profile of its own (home, configuration, data,
// state and cache folders), made once and kept for its runs, with an environment of the
// display and locale only. Needs an X display without a window manager (Xvfb), so windows
// open at 0,0.
//   kelvarin_bench_first_paint EXECUTABLE [RUNS] [FLOOR_EXECUTABLE]

#include "bench_load.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kProbeX = 12;
constexpr int kProbeY = 12;

unsigned long probe(Display* display) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), kProbeX, kProbeY, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

struct Program {
    std::string name;
    std::string executable;
    std::filesystem::path profile;
    unsigned long settled = 0;
    // The colours the first run showed at the probe point, with when each came.
    std::vector<std::pair<unsigned long, double>> learnt;
    std::vector<double> times;
};

// What the user's session passes on; everything else (the caller's tuning variables, its
// home and configuration) stays out, so both programs start alike wherever the bench runs.
constexpr const char* kPassedVariables[] = {
    "DISPLAY", "XAUTHORITY", "PATH", "LANG", "LC_ALL", "TZ", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS",
};

std::vector<std::string> child_environment(const Program& program) {
    std::vector<std::string> environment;
    for (const char* name : kPassedVariables) {
        if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
    }
    const std::pair<const char*, const char*> profile_folders[] = {
        {"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
        {"XDG_STATE_HOME", "state"}, {"XDG_CACHE_HOME", "cache"},
    };
    for (const auto& [name, folder] : profile_folders) {
        const auto path = program.profile / folder;
        std::filesystem::create_directories(path);
        environment.push_back(std::string(name) + "=" + path.string());
    }
    return environment;
}

pid_t launch(const Program& program) {
    const std::vector<std::string> environment = child_environment(program);
    std::vector<char*> envp;
    for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.executable.c_str()), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        execve(program.executable.c_str(), argv, envp.data());
        _exit(127);
    }
    return child;
}

void stop(pid_t child) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

// The first run: the program's settled colour at the probe point, the one it shows at the end
// of a long first run and has held for seconds. A short fixed wait took the page's background
// for it on a busy machine, where the root's first frame came seconds later, and then timed
// only the background.
bool learn_settled_colour(Display* display, Program& program) {
    constexpr auto kLearnFor = std::chrono::seconds(12);
    constexpr auto kHeld = std::chrono::seconds(2);
    const unsigned long empty = probe(display);
    const auto started = Clock::now();
    const pid_t child = launch(program);
    unsigned long seen = empty;
    auto seen_since = started;
    while (Clock::now() - started < kLearnFor) {
        const auto now = Clock::now();
        const unsigned long pixel = probe(display);
        if (pixel != seen) {
            seen = pixel;
            seen_since = now;
            program.learnt.push_back({pixel, std::chrono::duration<double, std::milli>(now - started).count()});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    stop(child);
    program.settled = seen;
    if (program.settled != empty && Clock::now() - seen_since >= kHeld) return true;
    std::fprintf(stderr, "%s never settled at the probe point\n", program.name.c_str());
    return false;
}

std::optional<double> time_first_paint(Display* display, const Program& program) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto started = Clock::now();
    const pid_t child = launch(program);
    while (probe(display) != program.settled) {
        if (Clock::now() - started > std::chrono::seconds(20)) {
            std::fprintf(stderr, "%s: no paint within 20 s\n", program.name.c_str());
            stop(child);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    stop(child);
    return ms;
}

std::string floor_beside_this_benchmark() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / "kelvarin_bench_first_paint_floor").string();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kelvarin_bench_first_paint EXECUTABLE [RUNS] [FLOOR_EXECUTABLE]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    char profiles_template[] = "/tmp/kelvarin-first-paint-XXXXXX";
    const std::filesystem::path profiles = mkdtemp(profiles_template);
    std::vector<Program> programs = {
        {"Kelvarin", argv[1], profiles / "kelvarin", 0, {}, {}},
        {"floor", argc > 3 ? argv[3] : floor_beside_this_benchmark(), profiles / "floor", 0, {}, {}},
    };
    const std::string load_before = load_average();
    bool ok = true;
    for (auto& program : programs) ok = ok && learn_settled_colour(display, program);
    for (int run = 0; ok && run < runs; ++run) {
        for (auto& program : programs) {
            const auto ms = time_first_paint(display, program);
            if (!ms) ok = false;
            else program.times.push_back(*ms);
        }
    }
    std::filesystem::remove_all(profiles);
    if (!ok) return 1;

    std::printf("exec -> first paint, %d runs each in turn, load %s -> %s\n", runs, load_before.c_str(),
                load_average().c_str());
    for (const auto& program : programs) {
        std::printf("%-9s median %5.0f ms  min %5.0f ms  max %5.0f ms  settled #%06lx  (%s)\n", program.name.c_str(),
                    median(program.times), *std::min_element(program.times.begin(), program.times.end()),
                    *std::max_element(program.times.begin(), program.times.end()), program.settled & 0xffffff,
                    program.executable.c_str());
    }
    for (const auto& program : programs) {
        std::printf("%-9s first run's colours:", program.name.c_str());
        for (const auto& [pixel, ms] : program.learnt) std::printf(" #%06lx@%.0f", pixel & 0xffffff, ms);
        std::printf("\n");
    }
    std::printf("Kelvarin / floor, medians: %.2f (target <= 1.5)\n", median(programs[0].times) / median(programs[1].times));
    return 0;
}
