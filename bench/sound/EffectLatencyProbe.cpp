// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// Measures how long a sound takes from its cause to the sound server's sink: from a mouse press on the game's
// window to the first sample of the effect in a recording of the sink's monitor, and from the start of a
// `paplay` of the same file to its first sample, and prints the median and the 90th percentile of each.
//
//   effect_latency_probe MONITOR_SOURCE WAV_FILE CLICKS X Y [X Y ...]
//
// DISPLAY names the X server the game runs on and PULSE_SERVER the sound server; the game is expected to play
// a sound at every press on the points given (in turn). How the times are put side by side: `parec` records
// the monitor, and every block it delivers is stamped with the monotonic clock as it arrives; the recording's
// first sample is placed at the earliest "arrival minus the length recorded so far", which is at most a few
// milliseconds off the sink's own clock (the spread printed). A press is stamped just before XTest sends it, a paplay
// just before it is started; an onset is the first sample above a tenth of full scale after the stamp. Both
// figures carry the same small error of the recording, so they compare fairly.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr int Spacing = 400; // milliseconds between two sounds: the knock is over long before the next

double NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void SleepMs(double ms)
{
    timespec pause{static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(ms, 1000.0) * 1e6)};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

pid_t Spawn(const std::vector<const char*>& argv, int stdoutFd)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(stdoutFd >= 0 ? stdoutFd : null, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const char* a : argv)
            args.push_back(const_cast<char*>(a));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

class TRecording {
public:
    explicit TRecording(const char* monitor)
    {
        int fds[2];
        if (pipe(fds) != 0)
            std::exit(1);
        const std::string device = std::string("--device=") + monitor;
        m_pid = Spawn(
            {"parec", device.c_str(), "--raw", "--format=s16le", "--rate=22050", "--channels=1", "--latency-msec=10"},
            fds[1]);
        close(fds[1]);
        m_reader = std::thread([this, fd = fds[0]] {
            char block[4096];
            ssize_t got;
            while ((got = read(fd, block, sizeof block)) > 0) {
                const double arrived = NowMs();
                std::lock_guard lock(m_mutex);
                m_bytes.insert(m_bytes.end(), block, block + got);
                const double start = arrived - static_cast<double>(m_bytes.size() / 2) * 1000.0 / Rate;
                if (m_settled) {
                    m_start = std::min(m_start, start);
                    m_latest = std::max(m_latest, start);
                }
            }
            close(fd);
        });
    }

    ~TRecording()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_reader.join();
    }

    // A null sink renders a newly connected stream's first stretch at once, ahead of time, so the blocks of
    // the first second are left out of the clock.
    bool WaitUntilRecording()
    {
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard lock(m_mutex);
                if (m_bytes.size() > Rate) // half a second recorded
                    break;
            }
            SleepMs(10);
        }
        SleepMs(1000);
        std::lock_guard lock(m_mutex);
        m_settled = true;
        return m_bytes.size() > Rate;
    }

    // How far apart the blocks place the recording's first sample: the clock is good to about this much.
    double Spread()
    {
        std::lock_guard lock(m_mutex);
        return m_latest - m_start;
    }

    // Milliseconds from the moment to the first sample above a tenth of full scale within the next 500 ms; -1
    // when there is none.
    double OnsetAfter(double moment)
    {
        std::lock_guard lock(m_mutex);
        const auto samples = static_cast<int64_t>(m_bytes.size() / 2);
        const int64_t first = std::max<int64_t>(0, std::llround((moment - m_start) * Rate / 1000.0));
        for (int64_t i = first; i < std::min<int64_t>(samples, first + Rate / 2); ++i) {
            const auto sample = static_cast<int16_t>(static_cast<uint8_t>(m_bytes[2 * i])
                                                     | (static_cast<uint8_t>(m_bytes[2 * i + 1]) << 8));
            if (std::abs(sample) > 3277)
                return (m_start + static_cast<double>(i) * 1000.0 / Rate) - moment;
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::vector<char> m_bytes;
    bool m_settled = false;
    double m_start = 1e300;
    double m_latest = -1e300;
};

void Report(const char* what, std::vector<double> delays, int asked)
{
    std::vector<double> heard;
    for (double d : delays)
        if (d >= 0)
            heard.push_back(d);
    std::sort(heard.begin(), heard.end());
    if (heard.empty()) {
        std::printf("  %-34s none heard of %d\n", what, asked);
        return;
    }
    const auto at = [&](double q) {
        return heard[std::min(heard.size() - 1, static_cast<size_t>(q * static_cast<double>(heard.size())))];
    };
    std::printf("  %-34s median %5.1f ms   p90 %5.1f ms   min %5.1f   max %5.1f   (%zu of %d heard)\n", what, at(0.5),
                at(0.9), heard.front(), heard.back(), heard.size(), asked);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6 || (argc - 4) % 2 != 0) {
        std::fprintf(stderr, "usage: %s MONITOR_SOURCE WAV_FILE CLICKS X Y [X Y ...]\n", argv[0]);
        return 2;
    }
    const char* wav = argv[2];
    const int clicks = std::atoi(argv[3]);
    std::vector<std::pair<int, int>> points;
    for (int i = 4; i + 1 < argc; i += 2)
        points.emplace_back(std::atoi(argv[i]), std::atoi(argv[i + 1]));

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "effect_latency_probe: cannot open the display\n");
        return 1;
    }
    TRecording recording(argv[1]);
    if (!recording.WaitUntilRecording()) {
        std::fprintf(stderr, "effect_latency_probe: parec records nothing\n");
        return 1;
    }

    std::vector<double> pressed;
    for (int k = 0; k < clicks; ++k) {
        const auto [x, y] = points[k % points.size()];
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XSync(display, False);
        SleepMs(50);
        pressed.push_back(NowMs());
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        SleepMs(Spacing - 50);
    }
    std::vector<double> started;
    for (int k = 0; k < clicks; ++k) {
        started.push_back(NowMs());
        const pid_t player = Spawn({"paplay", wav}, -1);
        SleepMs(Spacing);
        waitpid(player, nullptr, 0);
    }
    SleepMs(500);

    std::vector<double> game, paplay;
    for (double t : pressed)
        game.push_back(recording.OnsetAfter(t));
    for (double t : started)
        paplay.push_back(recording.OnsetAfter(t));
    std::printf("effect latency, cause to first sample at the sink (%d each, recorded from the sink's monitor; "
                "blocks spread %.1f ms):\n",
                clicks, recording.Spread());
    Report("mouse press on a cell -> set.wav", game, clicks);
    Report("paplay set.wav started -> set.wav", paplay, clicks);
    XCloseDisplay(display);
    return 0;
}
