// Whole processes: from starting `pegloom` to its first settled frame of the level selection written as a
// PNG, against the bare stack (pegloom_bare_stack: a GL ES context, one frame of beads, the same PNG)
// started the same way in the same run, alternately, so machine noise hits both alike. Headless, and in a
// window on an Xvfb server of the benchmark's own: there the level selection's slide-in plays in real time
// before it is settled, so the window is also timed to its first frame shown (`--frames 1`, no PNG).
// Peak memory is each child's maximum resident set.
// "TenLevelRun" is the headless demo playing ten levels: its time and peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
    double milliseconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

fs::path ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// `display` empty: no display at all, so the game runs headless as on a server.
ProcessRun Run(const std::vector<std::string>& args, const std::string& display) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ProcessRun run;
    if (child < 0) return run;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// An X server of the benchmark's own, gone with it.
class XServer {
public:
    explicit XServer(int number) : _display(":" + std::to_string(number)) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (fs::exists(socket)) return;
        _pid = fork();
        if (_pid == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", _display.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        _ready = fs::exists(socket);
    }
    ~XServer() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    bool Ready() const { return _ready; }
    const std::string& Display() const { return _display; }

private:
    std::string _display;
    pid_t _pid = -1;
    bool _ready = false;
};

struct Pair {
    std::vector<std::string> game, bare;
};

enum class Start { Headless, WindowSettled, WindowFirstFrame };

Pair Commands(const fs::path& data, const fs::path& shot, Start start) {
    const fs::path folder = ProgramFolder();
    const bool window = start != Start::Headless;
    Pair p;
    p.game = {(folder / "pegloom").string(), "--data-dir", data.string(), "--size",
              window ? "540x960" : "1080x1920"};
    if (start == Start::WindowFirstFrame)
        p.game.insert(p.game.end(), {"--frames", "1"});
    else
        p.game.insert(p.game.end(), {"--screenshot", shot.string()});
    if (!window) p.game.push_back("--headless");
    p.bare = {
        (folder / "pegloom_bare_stack").string(), "--frames",     "1",          "--beads", "64", "--size",
        window ? "540x960" : "1080x1920",         "--screenshot", shot.string()};
    if (window) p.bare.push_back("--window");
    return p;
}

void StartToFirstFrame(benchmark::State& state, Start start) {
    const bool window = start != Start::Headless;
    const fs::path data = fs::temp_directory_path() / ("pegloom-startup-" + std::to_string(getpid()));
    const fs::path shot = data / "first.png";
    fs::create_directories(data);
    std::unique_ptr<XServer> server;
    if (window) {
        server = std::make_unique<XServer>(97);
        if (!server->Ready()) return state.SkipWithError("no Xvfb server could be started");
    }
    const std::string display = window ? server->Display() : "";
    Pair commands = Commands(data, shot, start);
    if (!fs::exists(commands.bare.front())) return state.SkipWithError("pegloom_bare_stack is not built");
    double game = 0, bare = 0, gameMemory = 0, bareMemory = 0;
    for (auto _ : state) {
        ProcessRun g = Run(commands.game, display), b = Run(commands.bare, display);
        if (!g.ok || !b.ok) return state.SkipWithError("a run failed");
        game += g.milliseconds;
        bare += b.milliseconds;
        gameMemory = std::max(gameMemory, g.peakMegabytes);
        bareMemory = std::max(bareMemory, b.peakMegabytes);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = game / n;
    state.counters["bare_ms"] = bare / n;
    state.counters["ratio"] = game / bare;
    state.counters["game_peak_mb"] = gameMemory;
    state.counters["bare_peak_mb"] = bareMemory;
    fs::remove_all(data);
}

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    StartToFirstFrame(state, Start::Headless);
}
BENCHMARK(BM_StartToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToFirstFrameWindow(benchmark::State& state) {
    StartToFirstFrame(state, Start::WindowSettled);
}
BENCHMARK(BM_StartToFirstFrameWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToFirstFrameShownInWindow(benchmark::State& state) {
    StartToFirstFrame(state, Start::WindowFirstFrame);
}
BENCHMARK(BM_StartToFirstFrameShownInWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TenLevelRun(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("pegloom-ten-" + std::to_string(getpid()));
    double peak = 0;
    for (auto _ : state) {
        fs::remove_all(data);
        fs::create_directories(data);
        ProcessRun run = Run({(ProgramFolder() / "pegloom").string(), "--headless", "--levels", "10",
                              "--data-dir", data.string()},
                             "");
        if (!run.ok) return state.SkipWithError("the ten-level run failed");
        state.SetIterationTime(run.milliseconds / 1000);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["peak_mb"] = peak;
    fs::remove_all(data);
}
BENCHMARK(BM_TenLevelRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
