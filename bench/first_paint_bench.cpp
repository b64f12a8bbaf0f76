// Time from exec of Kelvarin to the first paint of the web UI in its main window, seen from
// outside as a user would: one screen pixel inside the page's top strip is sampled every
// millisecond until it shows the page's colour. Needs an X display without a window manager
// (Xvfb), so the window opens at 0,0.
//   first_paint_bench EXECUTABLE [RUNS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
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

pid_t launch(const char* exe, const std::string& profile) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("XDG_DATA_HOME", (profile + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (profile + "/cache").c_str(), 1);
        execl(exe, exe, static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

void stop(pid_t child) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_paint_bench EXECUTABLE [RUNS]\n");
        return 2;
    }
    const char* exe = argv[1];
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    char profile_template[] = "/tmp/kelvarin-first-paint-XXXXXX";
    const std::string profile = mkdtemp(profile_template);

    const unsigned long empty = probe(display);
    pid_t child = launch(exe, profile);
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const unsigned long settled = probe(display);
    stop(child);
    if (settled == empty) {
        std::fprintf(stderr, "the page never painted the probe point\n");
        return 1;
    }

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto started = Clock::now();
        child = launch(exe, profile);
        while (probe(display) != settled) {
            if (Clock::now() - started > std::chrono::seconds(10)) {
                std::fprintf(stderr, "no paint within 10 s\n");
                stop(child);
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        stop(child);
    }
    std::sort(times.begin(), times.end());
    std::printf("exec -> first paint over %d runs: median %.0f ms, min %.0f ms, max %.0f ms (target <= 1000 ms)\n",
                runs, times[times.size() / 2], times.front(), times.back());
    std::system(("rm -rf " + profile).c_str());
    return 0;
}
