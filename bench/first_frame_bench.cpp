// Start-up: the time from starting the game program to the first frame of
// its splash scene shown (the swap that put it on the screen returned), and
// to the first frame of Level1 shown after F11 is pressed on that splash.
// What the splash's frame does after its swap is counted to the frame's end,
// printed beside it. Each run is a fresh process (this program started
// again), timed from just before it is started, so the program's loading
// counts too. Each run also starts first_swap_reference (beside this
// program), a bare SDL2 and GLEW program, and times its first swap the same
// way: the ratio of the two says what the game adds to what any program pays
// on this machine.
// Needs a display (Xvfb will do); run from the folder the game runs in, or
// from beside the binaries (the window then takes its default size).
//   first_frame_bench [runs]   (5 runs unless told)
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/Message.h"
#include "Core/Engine/System.h"
#include "Core/Scenes/SceneManager.h"
#include "Core/Window/Win32System.h"
#include "Platform/Platform.h"
#include "Platform/VirtualKeys.h"
#include "StartUp/GameStartUp.h"

using namespace KiteFramework;

namespace
{
    double MonotonicSeconds()
    {
        return BenchClock::Seconds(CLOCK_MONOTONIC);
    }

    // The game's window, which notes when each of its frames has been
    // swapped to the screen: the moment it is shown, as the reference's
    // first swap is.
    class SwapTimedWindow : public Platform::Window
    {
    public:
        explicit SwapTimedWindow(Platform::Window* shown) : shown_(shown) {}

        Platform::Window* Shown() const { return shown_; }
        double SwappedAt() const { return swappedAt_; }
        double SwappedAtCpu() const { return swappedAtCpu_; }

        void Show() override { shown_->Show(); }
        void Minimise() override { shown_->Minimise(); }
        void Restore() override { shown_->Restore(); }
        bool IsMinimised() const override { return shown_->IsMinimised(); }
        void SetFullScreen(bool fullScreen) override { shown_->SetFullScreen(fullScreen); }
        bool IsFullScreen() const override { return shown_->IsFullScreen(); }
        void GetClientSize(int& width, int& height) const override { shown_->GetClientSize(width, height); }
        void SetTitle(const std::string& title) override { shown_->SetTitle(title); }
        bool CreateGLContext() override { return shown_->CreateGLContext(); }
        bool MakeCurrent() override { return shown_->MakeCurrent(); }
        void SwapBuffers() override
        {
            shown_->SwapBuffers();
            swappedAt_ = MonotonicSeconds();
            swappedAtCpu_ = BenchClock::Seconds(CLOCK_THREAD_CPUTIME_ID);
        }

    private:
        Platform::Window* shown_;
        double swappedAt_ = 0.0;
        double swappedAtCpu_ = 0.0;
    };

    // Runs after Graphics in every frame (in the editor's slot, which the
    // game leaves empty): the scene it sees was drawn in this frame, and the
    // window's last swap showed it. What Graphics does after the swap (the
    // first pictures loaded behind the frames) is not part of the frame
    // shown, but is counted until the frame's end, printed beside it.
    class FrameProbe : public System
    {
    public:
        explicit FrameProbe(int out) : System(ST_Editor), out_(out) {}
        ~FrameProbe() override { GiveWindowBack(); }

        // Puts the timed window in the game window's place, where Graphics
        // finds it at each swap; false without a window.
        bool TimeSwaps()
        {
            if (!WINDOWSSYSTEM || !WINDOWSSYSTEM->GetWindowHandleAddress() || !WINDOWSSYSTEM->GetWindow())
                return false;
            slot_ = WINDOWSSYSTEM->GetWindowHandleAddress();
            timed_ = std::make_unique<SwapTimedWindow>(*slot_);
            *slot_ = timed_.get();
            return true;
        }

        void Update() override
        {
            const std::string scene = SCENEMNGR ? SCENEMNGR->GetCurrentSceneName() : std::string();
            if (splashEnd_ == 0.0 && scene == "Splash1")
            {
                splashEnd_ = MonotonicSeconds();
                splashShown_ = timed_ ? timed_->SwappedAt() : splashEnd_;
                splashCpu_ = timed_ ? timed_->SwappedAtCpu() : BenchClock::Seconds(CLOCK_THREAD_CPUTIME_ID);
                PressF11();
            }
            else if (splashEnd_ != 0.0 && scene == "Level1")
            {
                const double level = timed_ ? timed_->SwappedAt() : MonotonicSeconds();
                char line[160];
                const int n = std::snprintf(line, sizeof line, "%.6f %.6f %.6f %.6f\n", splashShown_, level,
                                            splashCpu_, splashEnd_);
                if (n > 0 && write(out_, line, static_cast<std::size_t>(n)) < 0)
                    std::perror("first_frame_bench");
                Quit();
            }
            else if (++frames_ > 6000)
            {
                // Neither scene came: give up rather than run forever.
                Quit();
            }
        }

    private:
        static void PressF11()
        {
            if (!WINDOWSSYSTEM)
                return;
            Platform::Event key;
            key.vk = VK::F11;
            key.type = Platform::EventType::KeyDown;
            WINDOWSSYSTEM->WndProc(key);
            key.type = Platform::EventType::KeyUp;
            WINDOWSSYSTEM->WndProc(key);
        }

        void Quit()
        {
            GiveWindowBack();
            MessageQuit quit;
            ENGINE->BroadcastMessage(&quit);
        }

        // The game window goes back in its place before the engine ends.
        void GiveWindowBack()
        {
            if (slot_ && timed_ && *slot_ == timed_.get())
                *slot_ = timed_->Shown();
        }

        int out_;
        Platform::Window** slot_ = nullptr;
        std::unique_ptr<SwapTimedWindow> timed_;
        // The splash's first frame: when its swap returned, and when that
        // frame's update was over.
        double splashShown_ = 0.0;
        double splashEnd_ = 0.0;
        // The main thread's processor time at the swap.
        double splashCpu_ = 0.0;
        long frames_ = 0;
    };

    int RunOnce(int out)
    {
        HostSteps steps;
        steps.beforeSystems = [](Engine& engine) { engine.SetLogPath("/dev/null"); };
        steps.afterSystems = [out](Engine& engine) {
            auto* probe = new FrameProbe(out);
            probe->TimeSwaps();
            engine.AddSystem(probe);
        };
        return RunHost("first_frame_bench", steps);
    }

    // Starts `program` with `arg` and the write end of a pipe, with its
    // standard output (and, when `quiet`, its errors) thrown away; what it
    // wrote to the pipe, and the time just before it was started. False when
    // it could not be started.
    bool RunAndRead(const char* program, const char* arg, bool quiet, std::string& answer, double& start)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        start = MonotonicSeconds();
        const pid_t child = fork();
        if (child == 0)
        {
            close(fds[0]);
            std::freopen("/dev/null", "w", stdout);
            if (quiet)
                std::freopen("/dev/null", "w", stderr);
            const std::string fd = std::to_string(fds[1]);
            if (arg)
                execl(program, program, arg, fd.c_str(), static_cast<char*>(nullptr));
            else
                execl(program, program, fd.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        close(fds[1]);
        if (child < 0)
        {
            close(fds[0]);
            return false;
        }
        char buffer[256];
        ssize_t got = 0;
        while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
            answer.append(buffer, static_cast<std::size_t>(got));
        close(fds[0]);
        waitpid(child, nullptr, 0);
        return true;
    }

    // One run of the game, in seconds after its start: the splash's first
    // frame shown (its swap returned) and over (its update done), and Level1's
    // first frame shown; the main thread's processor time at the splash's swap.
    struct GameRun
    {
        double splash = 0.0;
        double splashOver = 0.0;
        double level = 0.0;
        double splashCpu = 0.0;
    };

    // Starts this program again to run the game once (the loader's lines
    // are not what is measured); false when the run gave no times.
    bool TimeOneRun(const char* self, GameRun& run)
    {
        std::string answer;
        double start = 0.0;
        double shown = 0.0;
        double level = 0.0;
        double cpu = 0.0;
        double over = 0.0;
        if (!RunAndRead(self, "--once", true, answer, start) ||
            std::sscanf(answer.c_str(), "%lf %lf %lf %lf", &shown, &level, &cpu, &over) != 4)
            return false;
        run.splash = shown - start;
        run.splashOver = over - start;
        run.level = level - start;
        run.splashCpu = cpu;
        return true;
    }

    // Starts the bare reference program; the time of its first swap after
    // the start, or false when it gave none.
    bool TimeReference(const std::string& program, double& shown)
    {
        std::string answer;
        double start = 0.0;
        double a = 0.0;
        if (!RunAndRead(program.c_str(), nullptr, false, answer, start) || std::sscanf(answer.c_str(), "%lf", &a) != 1)
            return false;
        shown = a - start;
        return true;
    }

    std::string ReferencePath()
    {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0)
            return "first_swap_reference";
        const std::string path(self, static_cast<std::size_t>(n));
        return path.substr(0, path.rfind('/') + 1) + "first_swap_reference";
    }

    double Median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
    }
}

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--once") == 0)
        return RunOnce(std::atoi(argv[2]));
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
    {
        std::printf("first frame: not measured (no display)\n");
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string reference = ReferencePath();
    std::vector<double> splashes;
    std::vector<double> splashOvers;
    std::vector<double> splashCpus;
    std::vector<double> levels;
    std::vector<double> references;
    std::vector<double> ratios;
    std::vector<double> overRatios;
    for (int i = 0; i < runs; ++i)
    {
        // The two take turns going first, so that neither always finds the
        // caches the other warmed.
        double shown = 0.0;
        bool haveReference = false;
        if (i % 2 == 0)
            haveReference = TimeReference(reference, shown);
        GameRun game;
        const bool haveGame = TimeOneRun("/proc/self/exe", game);
        if (i % 2 == 1)
            haveReference = TimeReference(reference, shown);
        if (!haveGame)
        {
            std::printf("run %d: the game drew neither scene\n", i + 1);
            continue;
        }
        std::printf("run %d: first frame of Splash1 shown %.0f ms after start (main thread's processor time %.0f ms; "
                    "that frame over at %.0f ms); first frame of Level1 %.0f ms after start (%.0f ms after F11)",
                    i + 1, 1000.0 * game.splash, 1000.0 * game.splashCpu, 1000.0 * game.splashOver,
                    1000.0 * game.level, 1000.0 * (game.level - game.splash));
        if (haveReference)
        {
            std::printf("; reference's first swap %.0f ms: %.2fx (frame over: %.2fx)", 1000.0 * shown,
                        game.splash / shown, game.splashOver / shown);
            references.push_back(shown);
            ratios.push_back(game.splash / shown);
            overRatios.push_back(game.splashOver / shown);
        }
        std::printf("\n");
        std::fflush(stdout);
        splashes.push_back(game.splash);
        splashOvers.push_back(game.splashOver);
        splashCpus.push_back(game.splashCpu);
        levels.push_back(game.level);
    }
    if (splashes.empty())
        return 1;
    std::printf("first frame of Splash1 shown: min %.0f ms, median %.0f ms (main thread's processor time until "
                "then: median %.0f ms; that frame over: median %.0f ms); first frame of Level1 after F11: min %.0f "
                "ms, median %.0f ms after start (%d runs)\n",
                1000.0 * *std::min_element(splashes.begin(), splashes.end()), 1000.0 * Median(splashes),
                1000.0 * Median(splashCpus), 1000.0 * Median(splashOvers),
                1000.0 * *std::min_element(levels.begin(), levels.end()), 1000.0 * Median(levels),
                static_cast<int>(splashes.size()));
    if (references.empty())
        std::printf("reference (%s): did not run\n", reference.c_str());
    else
        std::printf("reference's first swap: min %.0f ms, median %.0f ms; Splash1 shown to reference: median %.2fx "
                    "(engine %.0f ms, reference %.0f ms by medians; to the end of the splash's frame: median %.2fx)\n",
                    1000.0 * *std::min_element(references.begin(), references.end()), 1000.0 * Median(references),
                    Median(ratios), 1000.0 * Median(splashes), 1000.0 * Median(references), Median(overRatios));
    return 0;
}
