// Frame loop: frames per second and the CPU time of the main thread per
// second of running, for the idle loop at the fixed 60 Hz step: once with the
// window and input only, once drawing an empty scene as the game does (clear
// and swap each frame), and once for a plain SDL2 program that clears and
// swaps the same window at 60 Hz, for the ratio. Runs with the real window
// when a display is present, else without one (and without drawing).
//   frame_loop_bench [seconds]
#include <GL/glew.h>
#include <SDL.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "BenchClock.h"
#include "PlainContext.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/Message.h"
#include "Core/Engine/System.h"
#include "Core/Graphics/Graphics.h"
#include "Core/Input/Input.h"
#include "Core/Window/Win32System.h"

using namespace KiteFramework;
using Clock = std::chrono::steady_clock;

namespace
{
    // CPU time of the calling thread: the loop runs on the main thread,
    // while the drawing library may keep threads of its own.
    double ThreadCpuSeconds()
    {
        return BenchClock::Seconds(CLOCK_THREAD_CPUTIME_ID);
    }

    double ProcessCpuSeconds()
    {
        return BenchClock::Seconds(CLOCK_PROCESS_CPUTIME_ID);
    }

    // Counts frames and ends the loop after the given time.
    class StopWatchSystem : public System
    {
    public:
        explicit StopWatchSystem(double seconds) : System(ST_SceneManager), seconds_(seconds) {}
        void Update() override
        {
            if (frames_ == 0)
            {
                // What start-up loads behind its first frames is not the
                // idle loop: it is finished before the watch starts.
                if (GRAPHICS)
                    GRAPHICS->FinishLoadingTextures();
                start_ = Clock::now();
                threadStart_ = ThreadCpuSeconds();
                processStart_ = ProcessCpuSeconds();
            }
            ++frames_;
            elapsed_ = std::chrono::duration<double>(Clock::now() - start_).count();
            if (elapsed_ >= seconds_)
            {
                thread_ = ThreadCpuSeconds() - threadStart_;
                process_ = ProcessCpuSeconds() - processStart_;
                MessageQuit quit;
                ENGINE->BroadcastMessage(&quit);
            }
        }
        long frames_ = 0;
        double elapsed_ = 0.0;
        double thread_ = 0.0;
        double process_ = 0.0;

    private:
        double seconds_;
        Clock::time_point start_;
        double threadStart_ = 0.0;
        double processStart_ = 0.0;
    };

    // The plain program: its own window and context as the engine's, clear,
    // swap and events each frame, then a sleep to the next 60th of a second.
    // Returns the main thread's CPU milliseconds per second, or a negative
    // figure when it has no window.
    double RunPlain(double seconds)
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return -1.0;
        PlainContext::AskForTheEnginesFramebuffer();
        SDL_Window* window = SDL_CreateWindow("FrameLoopPlain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1600,
                                              900, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
        {
            SDL_Quit();
            return -1.0;
        }
        SDL_GL_SetSwapInterval(0);
        glewExperimental = GL_TRUE;
        glewInit();
        const double step = 1.0 / 60.0;
        double next = 0.0;
        double threadStart = 0.0;
        double start = 0.0;
        double elapsed = 0.0;
        long frames = 0;
        while (elapsed < seconds)
        {
            SDL_Event event;
            while (SDL_PollEvent(&event))
            {
            }
            glClearColor(0.33f, 0.33f, 0.33f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(window);
            if (frames++ == 0)
            {
                start = BenchClock::Seconds(CLOCK_MONOTONIC);
                threadStart = ThreadCpuSeconds();
                next = start;
            }
            elapsed = BenchClock::Seconds(CLOCK_MONOTONIC) - start;
            next += step;
            timespec until{};
            until.tv_sec = static_cast<time_t>(next);
            until.tv_nsec = static_cast<long>((next - static_cast<double>(until.tv_sec)) * 1e9);
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
        }
        const double cpu = 1000.0 * (ThreadCpuSeconds() - threadStart) / elapsed;
        std::printf("idle frame loop (plain SDL program, clear and swap): %.1f s, %ld frames, %.2f frames/s; main "
                    "thread CPU per second: %.1f ms\n",
                    elapsed, frames, (frames - 1) / elapsed, cpu);
        std::fflush(stdout);
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return cpu;
    }

    // Runs the function in a process of its own, so that each run starts as
    // fresh as the others; its figure comes back through a pipe.
    template <typename F> double InChild(F run)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return -1.0;
        const pid_t child = fork();
        if (child == 0)
        {
            close(fds[0]);
            const double figure = run();
            const ssize_t written = write(fds[1], &figure, sizeof figure);
            std::_Exit(written == sizeof figure ? 0 : 1);
        }
        close(fds[1]);
        double figure = -1.0;
        if (child > 0)
        {
            if (read(fds[0], &figure, sizeof figure) != sizeof figure)
                figure = -1.0;
            waitpid(child, nullptr, 0);
        }
        close(fds[0]);
        return figure;
    }

    double Run(double seconds, bool display, bool drawing)
    {
        auto* engine = new Engine();
        engine->SetLogPath("/dev/null");
        if (display)
        {
            auto* window = new Win32System("FrameLoopBench", 1600, 900);
            engine->AddSystem(window);
            engine->AddSystem(new Input());
            if (drawing)
            {
                engine->AddSystem(new Graphics(window->GetWindowHandleAddress(), 1600, 900));
                if (GRAPHICS)
                    GRAPHICS->SetBG(0.33f, 0.33f, 0.33f, 0.0f);
            }
        }
        auto* watch = new StopWatchSystem(seconds);
        engine->AddSystem(watch);
        engine->Initialise();
        if (WINDOWSSYSTEM)
            WINDOWSSYSTEM->ActivateWindow();
        engine->Loop();

        // The first frame starts the watch, so frames - 1 intervals were timed.
        const double fps = (watch->frames_ - 1) / watch->elapsed_;
        const double cpu = 1000.0 * watch->thread_ / watch->elapsed_;
        std::printf("idle frame loop (%s): %.1f s, %ld frames, %.2f frames/s; main thread CPU per second: %.1f ms "
                    "(whole process %.1f ms)\n",
                    !display ? "no window" : drawing ? "window, drawing an empty scene" : "window and input only",
                    watch->elapsed_, watch->frames_, fps, cpu, 1000.0 * watch->process_ / watch->elapsed_);
        std::fflush(stdout);
        engine->CleanEngine();
        delete engine;
        return cpu;
    }
}

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const char* display = std::getenv("DISPLAY");
    const bool hasDisplay = display && *display;
    if (!hasDisplay)
    {
        Run(seconds, false, false);
        return 0;
    }
    InChild([seconds] { return Run(seconds, true, false); });
    const double plain = InChild([seconds] { return RunPlain(seconds); });
    const double engine = InChild([seconds] { return Run(seconds, true, true); });
    if (plain > 0.0 && engine > 0.0)
        std::printf("idle main thread, engine drawing an empty scene against the plain program: %.1f against %.1f "
                    "ms a second, %.2fx\n",
                    engine, plain, engine / plain);
    return 0;
}
