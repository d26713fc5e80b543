// The SDL back end against a real X display (Xvfb in CI): a window with an
// OpenGL context, full screen and back, native events through PollEvent,
// the cursor position, cursors and a virtual gamepad.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Platform/SDL/SDLBackend.h"
#include "Platform/SDL/SDLWindow.h"

using namespace KiteFramework::Platform;

// Declared here so that posix_spawnp below can hand Xvfb the test's own environment.
extern char** environ;

namespace
{
    // SDL is linked by the engine only; its entry points are taken from the
    // already loaded library rather than linked a second time.
    template <class F>
    F* SDLEntry(const char* name)
    {
        // RTLD_DEFAULT searches every library already loaded into the process, so this finds the
        // engine's SDL without linking it again; the result is null when no loaded library has
        // that name.
        auto* f = reinterpret_cast<F*>(dlsym(RTLD_DEFAULT, name));
        if (!f)
            ADD_FAILURE() << "no SDL entry " << name;
        // A missing entry is recorded as a test failure, and the null pointer is still returned to
        // the caller.
        return f;
    }
// decltype of the declared SDL function gives the pointer its exact type, and #name gives the
// symbol text; SDL_ENTRY(SDL_Delay) becomes SDLEntry<decltype(SDL_Delay)>("SDL_Delay").
#define SDL_ENTRY(name) SDLEntry<decltype(name)>(#name)

    // An X server of the test's own.
    class PrivateDisplay
    {
    public:
        // Starts Xvfb, waits until it reports which display it serves, and points DISPLAY there.
        // On any failure, `started` stays false and DISPLAY is left as it was.
        PrivateDisplay()
        {
            const char* old = std::getenv("DISPLAY");
            // An unset DISPLAY is remembered as an empty string.
            previous = old ? old : "";
            int fds[2];
            // Without a pipe no server is started: pid stays -1 and started stays false.
            if (pipe(fds) != 0)
                return;
            // The child inherits the write end, and -displayfd tells Xvfb to write its display
            // number to that descriptor.
            const std::string fd = std::to_string(fds[1]);
            // Without -noreset the server starts afresh whenever its last
            // client leaves, and a client arriving meanwhile is refused.
            const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                                  "tcp", "-noreset", nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            // The child closes its copy of the read end, so the parent is the only reader.
            posix_spawn_file_actions_addclose(&actions, fds[0]);
            // The server's messages on descriptor 2 go to /dev/null rather than into the test
            // output.
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            // posix_spawnp looks Xvfb up along PATH; if it cannot be started, pid becomes -1 and
            // the read loop below is skipped.
            if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ) != 0)
                pid = -1;
            posix_spawn_file_actions_destroy(&actions);
            // The parent closes its copy of the write end, so read returns 0 if the server exits
            // without writing, instead of blocking for ever.
            close(fds[1]);
            // The server writes its display number once it accepts clients.
            std::string number;
            char c;
            // One byte at a time up to the newline; "99\n" gives number "99" and DISPLAY ":99".
            while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
                number += c;
            close(fds[0]);
            // A server that was spawned but wrote nothing keeps its pid, so the destructor still
            // stops it, but DISPLAY is not changed.
            if (pid > 0 && !number.empty())
            {
                setenv("DISPLAY", (":" + number).c_str(), 1);
                started = true;
            }
        }

        // The server is sent SIGTERM and waited for, so no child process outlives the test;
        // DISPLAY is put back only if the constructor changed it.
        ~PrivateDisplay()
        {
            if (pid > 0)
            {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
            if (started)
                setenv("DISPLAY", previous.c_str(), 1);
        }

        pid_t pid = -1;
        bool started = false;
        std::string previous;
    };

    // Each test gets its own X server where one can be started, then a fresh back end, and windows
    // made through Open.
    class SDLDisplayTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // A private server is tried only where some X display exists already.
            const char* display = std::getenv("DISPLAY");
            if (!display || !*display)
                GTEST_SKIP() << "no X display";
            // A full-screen window or a moved pointer on the shared display
            // would reach other tests' windows.
            privateDisplay = std::make_unique<PrivateDisplay>();
            // The test goes on regardless; only full-screen and pointer side effects then reach
            // the shared display.
            if (!privateDisplay->started)
                std::fprintf(stderr, "no private X server could be started; using the shared display\n");
            // Made after DISPLAY is switched, so the back end connects to the private server.
            backend = std::make_unique<SDLBackend>();
        }

        // Torn down in the reverse order of creation: the window before the back end it came from,
        // and the X server last of all.
        void TearDown() override
        {
            window.reset();
            backend.reset();
            privateDisplay.reset();
        }

        // Settle drains what the mapping produced, so tests start with an empty queue. The
        // static_cast relies on SDLBackend making SDLWindow objects; on failure the null window is
        // returned and the caller's ASSERT stops the test.
        SDLWindow* Open(int width, int height, bool fullScreen = false)
        {
            window = backend->CreateWindow("Kite platform test", width, height, fullScreen);
            EXPECT_NE(window, nullptr);
            Settle();
            return static_cast<SDLWindow*>(window.get());
        }

        // The pointer in the window, and the window raised: what is typed reaches it.
        void Focus(SDLWindow* w)
        {
            // The pointer goes 20 pixels inside the window's top-left corner, so focus that
            // follows the mouse also lands on it.
            int wx = 0, wy = 0;
            SDL_ENTRY(SDL_GetWindowPosition)(w->GetNative(), &wx, &wy);
            SDL_ENTRY(SDL_WarpMouseGlobal)(wx + 20, wy + 20);
            SDL_ENTRY(SDL_RaiseWindow)(w->GetNative());
            Settle();
        }

        // Lets the X server catch up and drops whatever the window's mapping produced.
        void Settle()
        {
            // Twenty rounds of emptying the queue and sleeping 10 ms: about 200 ms for the server
            // to answer.
            Event e;
            for (int i = 0; i < 20; ++i)
            {
                while (backend->PollEvent(e))
                {
                }
                SDL_ENTRY(SDL_Delay)(10);
            }
        }

        // Focus events are dropped because the real server sends them whenever it chooses, so
        // pushed events can be compared exactly.
        std::vector<Event> Drain()
        {
            std::vector<Event> events;
            Event e;
            while (backend->PollEvent(e))
                if (e.type != EventType::FocusGained && e.type != EventType::FocusLost)
                    events.push_back(e);
            return events;
        }

        void Push(SDL_Event e)
        {
            // SDL_PushEvent returns 1 only when the event was queued; a failed ASSERT here returns
            // from Push only, though the test is still marked failed.
            ASSERT_EQ(SDL_ENTRY(SDL_PushEvent)(&e), 1);
        }

        // A button press or release of the window at (x, y).
        void PushButton(Uint32 type, Uint32 window, Uint8 button, int x = 0, int y = 0)
        {
            // Zero-initialised, so fields not set here, such as the button's state and click
            // count, are 0.
            SDL_Event e{};
            e.type = type;
            e.button.windowID = window;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
            Push(e);
        }

        std::unique_ptr<PrivateDisplay> privateDisplay;
        std::unique_ptr<SDLBackend> backend;
        std::unique_ptr<Window> window;
    };
}

TEST_F(SDLDisplayTest, WindowContextAndFullScreenRoundTrip)
{
    // Checks the desktop size, the windowed client size, a GL 3.3 context with depth, stencil and
    // double buffering and swapping without vsync, then full screen and back to the same size and
    // position, twice over.
    int desktopW = 0, desktopH = 0;
    backend->GetDesktopSize(desktopW, desktopH);
    ASSERT_GT(desktopW, 0);
    ASSERT_GT(desktopH, 0);

    SDLWindow* w = Open(320, 240);
    ASSERT_NE(w, nullptr);
    int width = 0, height = 0;
    w->GetClientSize(width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_FALSE(w->IsFullScreen());

    ASSERT_TRUE(w->CreateGLContext());
    ASSERT_TRUE(w->MakeCurrent());
    using GetStringFn = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetStringFn>(SDL_ENTRY(SDL_GL_GetProcAddress)("glGetString"));
    ASSERT_NE(getString, nullptr);
    // glGetString is taken through SDL because GL is not linked by the test either.
    const char* version = reinterpret_cast<const char*>(getString(0x1F02 /* GL_VERSION */));
    ASSERT_NE(version, nullptr);
    // atof reads the leading number of a string such as "4.5 (Compatibility Profile)" as 4.5; the
    // 1e-6 allows for 3.3 not being exact in floating point.
    EXPECT_GE(std::atof(version), 3.3 - 1e-6) << version;
    int depth = 0, stencil = 0, doubleBuffer = 0;
    SDL_ENTRY(SDL_GL_GetAttribute)(SDL_GL_DEPTH_SIZE, &depth);
    SDL_ENTRY(SDL_GL_GetAttribute)(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_ENTRY(SDL_GL_GetAttribute)(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_GE(depth, 24);
    EXPECT_GE(stencil, 8);
    EXPECT_EQ(doubleBuffer, 1);
    EXPECT_EQ(SDL_ENTRY(SDL_GL_GetSwapInterval)(), 0);
    w->SwapBuffers();

    int x0 = 0, y0 = 0;
    // The windowed position, to be compared after leaving full screen.
    SDL_ENTRY(SDL_GetWindowPosition)(w->GetNative(), &x0, &y0);

    w->SetFullScreen(true);
    Settle();
    EXPECT_TRUE(w->IsFullScreen());
    w->GetClientSize(width, height);
    EXPECT_EQ(width, desktopW);
    EXPECT_EQ(height, desktopH);
    // Full screen here is a borderless window the size of the desktop.
    EXPECT_TRUE(SDL_ENTRY(SDL_GetWindowFlags)(w->GetNative()) & SDL_WINDOW_BORDERLESS);
    // Going full screen twice must not overwrite the saved windowed placement.
    w->SetFullScreen(true);

    w->SetFullScreen(false);
    Settle();
    EXPECT_FALSE(w->IsFullScreen());
    w->GetClientSize(width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    int x1 = 0, y1 = 0;
    SDL_ENTRY(SDL_GetWindowPosition)(w->GetNative(), &x1, &y1);
    EXPECT_EQ(x1, x0);
    EXPECT_EQ(y1, y0);
    // The context must still be usable after the round trip.
    EXPECT_TRUE(w->MakeCurrent());

    // Made full screen from the start, it still comes back to the size asked for.
    window.reset();
    // Opened full screen, the window must still remember 400 by 300 as its windowed size.
    SDLWindow* full = Open(400, 300, true);
    ASSERT_NE(full, nullptr);
    full->GetClientSize(width, height);
    EXPECT_EQ(width, desktopW);
    EXPECT_EQ(height, desktopH);
    full->SetFullScreen(false);
    Settle();
    full->GetClientSize(width, height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
}

TEST_F(SDLDisplayTest, NativeEventsAreTranslated)
{
    SDLWindow* w = Open(320, 240);
    ASSERT_NE(w, nullptr);
    // The ID SDL gives the window; events carrying any other ID belong to no window of this back
    // end.
    const Uint32 id = w->GetID();

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = id;
    e.key.keysym.sym = SDLK_ESCAPE;
    Push(e);
    e.type = SDL_KEYUP;
    // The same event is reused, so this KMOD_LALT modifier stays set for the two keys pushed after
    // it.
    e.key.keysym.sym = SDLK_F4;
    e.key.keysym.mod = KMOD_LALT;
    Push(e);
    // Another window's key and a key without a number are passed over.
    e.key.windowID = id + 1000;
    e.key.keysym.sym = SDLK_q;
    Push(e);
    e.key.windowID = id;
    e.key.keysym.sym = SDLK_F20;
    Push(e);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    // Two bytes of UTF-8 after the 'h', which the back end must turn into one Character event with
    // code point 0xE9.
    std::strcpy(text.text.text, "h\xC3\xA9");
    Push(text);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = id;
    motion.motion.x = 17;
    motion.motion.y = 42;
    Push(motion);

    // A right-button press; the back end reports it as button 1.
    PushButton(SDL_MOUSEBUTTONDOWN, id, SDL_BUTTON_RIGHT, 18, 43);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = id;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);

    const std::vector<Event> got = Drain();
    std::vector<Event> events;
    // The real pointer may add its own moves; only ours are at (17, 42).
    for (const Event& ev : got)
        if (ev.type != EventType::MouseMove || (ev.x == 17 && ev.y == 42))
            events.push_back(ev);
    // Eight events: two keys, two characters, one move, one press, the close and the quit, in the
    // order pushed; the foreign window's key and F20 leave none.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].type, EventType::KeyDown);
    // Escape is reported as vk 27 and F4 as vk 115.
    EXPECT_EQ(events[0].vk, 27);
    EXPECT_FALSE(events[0].alt);
    EXPECT_EQ(events[1].type, EventType::KeyUp);
    EXPECT_EQ(events[1].vk, 115);
    EXPECT_TRUE(events[1].alt);
    EXPECT_EQ(events[2].type, EventType::Character);
    EXPECT_EQ(events[2].codepoint, unsigned('h'));
    EXPECT_EQ(events[3].type, EventType::Character);
    EXPECT_EQ(events[3].codepoint, 0xE9u);
    EXPECT_EQ(events[4].type, EventType::MouseMove);
    EXPECT_EQ(events[5].type, EventType::MouseDown);
    EXPECT_EQ(events[5].button, 1);
    EXPECT_EQ(events[5].x, 18);
    EXPECT_EQ(events[5].y, 43);
    EXPECT_EQ(events[6].type, EventType::Close);
    EXPECT_EQ(events[7].type, EventType::Quit);
}

TEST_F(SDLDisplayTest, PressesAreRememberedUntilQueriedEvenWhenReleased)
{
    SDLWindow* w = Open(320, 240);
    ASSERT_NE(w, nullptr);
    const Uint32 id = w->GetID();
    // A first query clears any flags these keys held, so only the events pushed below count.
    for (int vk : {27, 16, 160, 65, 1})
        backend->QueryKey(vk);

    SDL_Event e{};
    e.key.windowID = id;
    e.key.keysym.sym = SDLK_ESCAPE;
    // A press followed by its release before any query must still read as pressed.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
    {
        e.type = type;
        Push(e);
    }
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LSHIFT;
    Push(e);
    // Auto-repeat is no new press; another window's key is not ours.
    e.key.keysym.sym = SDLK_a;
    e.key.repeat = 1;
    Push(e);
    e.key.repeat = 0;
    e.key.windowID = id + 1000;
    Push(e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        PushButton(type, id, SDL_BUTTON_LEFT);
    // Only draining the queue makes the back end see these events and set the flags.
    Drain();

    EXPECT_TRUE(backend->QueryKey(27).pressedSinceLastQuery);
    EXPECT_FALSE(backend->QueryKey(27).pressedSinceLastQuery) << "a query clears it";
    EXPECT_TRUE(backend->QueryKey(16).pressedSinceLastQuery);
    // Left shift sets both vk 16 and vk 160.
    EXPECT_TRUE(backend->QueryKey(160).pressedSinceLastQuery);
    // Both events for 'a' were a repeat or another window's, so vk 65 was never pressed.
    EXPECT_FALSE(backend->QueryKey(65).pressedSinceLastQuery);
    EXPECT_TRUE(backend->QueryKey(1).pressedSinceLastQuery) << "the left button";
}

TEST_F(SDLDisplayTest, DroppedFilesAreFreedAndSkipped)
{
    SDLWindow* w = Open(160, 120);
    ASSERT_NE(w, nullptr);
    // SDL's count of its own allocations still outstanding.
    auto* allocations = SDL_ENTRY(SDL_GetNumAllocations);
    // Taken after Open, so the window's allocations are already in the count.
    const int before = allocations();

    // SDL gives the event's text to whoever takes the event.
    for (Uint32 type : {Uint32(SDL_DROPFILE), Uint32(SDL_DROPTEXT)})
    {
        SDL_Event drop{};
        drop.type = type;
        drop.drop.windowID = w->GetID();
        // SDL_strdup allocates through SDL, so the count goes up by one for each event until the
        // back end frees the string.
        drop.drop.file = SDL_ENTRY(SDL_strdup)("/tmp/dropped.xml");
        Push(drop);
    }
    // Drops produce no events, and both strings are freed, so the count returns to where it was.
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(allocations(), before);
}

TEST_F(SDLDisplayTest, CursorPositionAndMouseButtons)
{
    int x = 0, y = 0;
    // No window yet, so there is no position to report.
    EXPECT_FALSE(backend->GetCursorPos(x, y));

    SDLWindow* w = Open(320, 240);
    ASSERT_NE(w, nullptr);
    int wx = 0, wy = 0;
    SDL_ENTRY(SDL_GetWindowPosition)(w->GetNative(), &wx, &wy);

    // With the window at (wx, wy), the pointer lands 100 by 50 inside it, and the position is
    // relative to the window.
    SDL_ENTRY(SDL_WarpMouseGlobal)(wx + 100, wy + 50);
    Settle();
    ASSERT_TRUE(backend->GetCursorPos(x, y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);

    // Left of and above the window the position goes negative rather than stopping at 0.
    if (wx >= 10 && wy >= 10)
    {
        SDL_ENTRY(SDL_WarpMouseGlobal)(wx - 7, wy - 9);
        Settle();
        ASSERT_TRUE(backend->GetCursorPos(x, y));
        EXPECT_EQ(x, -7);
        EXPECT_EQ(y, -9);
    }

    // With nothing held every query is false, and 0, 256 and -3 are also answered false.
    EXPECT_FALSE(backend->IsKeyDown(1));
    EXPECT_FALSE(backend->IsKeyDown(2));
    EXPECT_FALSE(backend->IsKeyDown(16));
    EXPECT_FALSE(backend->IsKeyDown(0));
    EXPECT_FALSE(backend->IsKeyDown(256));
    EXPECT_FALSE(backend->IsKeyDown(-3));
}

TEST_F(SDLDisplayTest, RealKeysAndButtonsThroughTheAsyncState)
{
    if (std::system("command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed";
    SDLWindow* w = Open(320, 240);
    ASSERT_NE(w, nullptr);
    // Input from xdotool goes to whichever window has focus, so this one is raised and given the
    // pointer first.
    Focus(w);

    // X button 3 is the right button, which must read as vk 2.
    ASSERT_EQ(std::system("xdotool mousedown 3 keydown Shift_L keydown a"), 0);
    Settle();
    // The states are read into locals while everything is held, and all is released before any
    // check, so a failure leaves no key held on the server.
    const bool right = backend->IsKeyDown(2);
    const bool shift = backend->IsKeyDown(16);
    // Only the left shift was held, so 0xA1 must stay false while 0xA0 and 16 are true.
    const bool rightShift = backend->IsKeyDown(0xA1);
    const bool leftShift = backend->IsKeyDown(0xA0);
    const bool a = backend->IsKeyDown('A');
    const bool left = backend->IsKeyDown(1);
    ASSERT_EQ(std::system("xdotool keyup a keyup Shift_L mouseup 3"), 0);
    Settle();

    EXPECT_TRUE(right);
    EXPECT_FALSE(left);
    EXPECT_TRUE(shift);
    EXPECT_FALSE(rightShift);
    EXPECT_TRUE(leftShift);
    EXPECT_TRUE(a);
    // After release, the same queries read false again.
    EXPECT_FALSE(backend->IsKeyDown(2));
    EXPECT_FALSE(backend->IsKeyDown(16));
    EXPECT_FALSE(backend->IsKeyDown('A'));
}

namespace
{
    // A compose table of one sequence: "q" then "z" make "X".
    class ComposeTable
    {
    public:
        ComposeTable()
        {
            // mkdtemp replaces the six X's and makes the folder; on failure folder stays empty,
            // which the test checks.
            char pattern[] = "/tmp/kite-compose-XXXXXX";
            if (mkdtemp(pattern))
                folder = pattern;
            file = folder + "/.XCompose";
            if (FILE* f = std::fopen(file.c_str(), "w"))
            {
                // The table's syntax: keysyms in angle brackets, a colon, then the resulting
                // string.
                std::fputs("<q> <z> : \"X\"\n", f);
                std::fclose(f);
            }
        }

        ~ComposeTable()
        {
            // The file goes first, because rmdir removes only an empty folder.
            std::remove(file.c_str());
            rmdir(folder.c_str());
        }

        std::string folder;
        std::string file;
    };

    // Sets a variable for the test's length and puts back what was there.
    class ScopedVariable
    {
    public:
        // The name is kept as a pointer, so it must outlive the object; a null value unsets the
        // variable.
        ScopedVariable(const char* name_, const char* value) : name(name_)
        {
            const char* old = std::getenv(name);
            had = old != nullptr;
            if (had)
                previous = old;
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }

        // An unset variable is unset again, and one that was set gets its old value back.
        ~ScopedVariable()
        {
            if (had)
                setenv(name, previous.c_str(), 1);
            else
                unsetenv(name);
        }

    private:
        const char* name;
        bool had = false;
        std::string previous;
    };
}

// A program that reads no composed text is given no compositions, unless the
// user named a table of them; plain characters come all the same, and the
// environment is left as it was.
TEST_F(SDLDisplayTest, ComposedTextIsReadOnlyWhereTheProgramReadsIt)
{
    if (std::system("command -v xdotool > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool is not installed";
    ComposeTable table;
    ASSERT_FALSE(table.folder.empty());
    // The user's own table, where libX11 looks when none is named.
    ScopedVariable home("HOME", table.folder.c_str());

    // What the keys typed make, in a window of a back end set up by `prepare`.
    const auto typed = [this](const std::function<void(SDLBackend&)>& prepare) {
        // The old window goes before the back end it came from; `prepare` runs before Open so its
        // settings apply when the window is made.
        window.reset();
        backend = std::make_unique<SDLBackend>();
        prepare(*backend);
        std::string text;
        SDLWindow* w = Open(320, 240);
        if (!w)
            return text;
        Focus(w);
        EXPECT_EQ(std::system("xdotool key q z"), 0);
        // Up to 50 rounds of 10 ms, stopping once two characters have arrived; a composed "X" is
        // one character, so that case waits the whole time.
        for (int i = 0; i < 50 && text.size() < 2; ++i)
        {
            for (const Event& e : Drain())
                if (e.type == EventType::Character && e.codepoint < 128)
                    text += static_cast<char>(e.codepoint);
            SDL_ENTRY(SDL_Delay)(10);
        }
        return text;
    };

    {
        // With no table named, libX11 reads $HOME/.XCompose: composition happens by default,
        // ReadNoComposedText turns it off, and the variable is still unset afterwards.
        ScopedVariable named("XCOMPOSEFILE", nullptr);
        EXPECT_EQ(typed([](SDLBackend&) {}), "X");
        EXPECT_EQ(typed([](SDLBackend& b) { b.ReadNoComposedText(); }), "qz");
        EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);
    }
    {
        // A table the user named is honoured even after ReadNoComposedText, and the variable keeps
        // its value.
        ScopedVariable named("XCOMPOSEFILE", table.file.c_str());
        EXPECT_EQ(typed([](SDLBackend& b) { b.ReadNoComposedText(); }), "X");
        const char* kept = std::getenv("XCOMPOSEFILE");
        EXPECT_EQ(kept ? std::string(kept) : std::string(), table.file);
    }
}

TEST_F(SDLDisplayTest, CursorsAreMadeAndKept)
{
    SDLWindow* w = Open(160, 120);
    ASSERT_NE(w, nullptr);
    // KITE_ASSET_ROOT is defined for the build, so the test finds the game's own cursor files.
    const std::string folder = std::string(KITE_ASSET_ROOT) + "/Sprites/UI/";
    const CursorHandle normal = backend->LoadCursorFile(folder + "Cursor_Default.cur");
    const CursorHandle pressed = backend->LoadCursorFile(folder + "Cursor_Pressed.cur");
    EXPECT_NE(normal, 0);
    EXPECT_NE(pressed, 0);
    // Each loaded file gets its own nonzero handle.
    EXPECT_NE(normal, pressed);

    const SystemCursor kinds[] = {SystemCursor::Arrow, SystemCursor::SizeWE, SystemCursor::SizeNS,
                                  SystemCursor::SizeNWSE, SystemCursor::SizeNESW};
    std::vector<CursorHandle> system;
    for (SystemCursor kind : kinds)
    {
        const CursorHandle h = backend->GetSystemCursor(kind);
        EXPECT_NE(h, 0);
        // Asked again, the same cursor: nothing piles up per call.
        EXPECT_EQ(backend->GetSystemCursor(kind), h);
        system.push_back(h);
    }

    auto* current = SDL_ENTRY(SDL_GetCursor);
    backend->SetCursor(pressed);
    // The SDL cursor that `pressed` stands for, for comparison once another is set.
    SDL_Cursor* pressedCursor = current();
    backend->SetCursor(normal);
    EXPECT_NE(current(), pressedCursor);
    // 0 and unknown handles leave the cursor as it is.
    SDL_Cursor* before = current();
    backend->SetCursor(0);
    backend->SetCursor(9999);
    EXPECT_EQ(current(), before);
    // The arrow is left in place before teardown.
    backend->SetCursor(system[0]);
}

TEST_F(SDLDisplayTest, VirtualGamepadIsPadZeroUntilRemoved)
{
    GamepadState state;
    // Set beforehand so the test shows that a failed read clears the state.
    state.buttons = 0xFFFF;
    EXPECT_FALSE(backend->GetGamepadState(0, state));
    EXPECT_EQ(state.buttons, 0);
    // Only indices 0 to 3 are valid; -1 and 4 are refused.
    EXPECT_FALSE(backend->GetGamepadState(-1, state));
    EXPECT_FALSE(backend->GetGamepadState(4, state));

    SDL_VirtualJoystickDesc desc;
    // Zeroed, so every callback and field not set below is null or 0.
    std::memset(&desc, 0, sizeof(desc));
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Kite virtual pad";
    // SDL_JoystickAttachVirtualEx checks desc.version, so it must be set as above.
    const int device = SDL_ENTRY(SDL_JoystickAttachVirtualEx)(&desc);
    ASSERT_GE(device, 0) << SDL_ENTRY(SDL_GetError)();
    SDL_Joystick* stick = SDL_ENTRY(SDL_JoystickOpen)(device);
    ASSERT_NE(stick, nullptr);

    // The pad arrives as a device event, which the event pump takes.
    Event e;
    // The pad only becomes pad 0 once this event pump has handled SDL's device event.
    while (backend->PollEvent(e))
    {
    }
    SDL_ENTRY(SDL_JoystickSetVirtualButton)(stick, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_ENTRY(SDL_JoystickSetVirtualAxis)(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_ENTRY(SDL_JoystickSetVirtualAxis)(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    ASSERT_TRUE(backend->GetGamepadState(0, state));
    // Only B is held, so the mask holds that one button alone.
    EXPECT_EQ(state.buttons, GamepadButton::B);
    // SDL's left stick reads negative upward; -32768 comes back as 32767 because the sign is
    // flipped and +32768 does not fit in 16 bits.
    EXPECT_EQ(state.thumbLY, 32767);
    // A trigger at 32767 is scaled down to a byte, 255.
    EXPECT_EQ(state.rightTrigger, 255);
    EXPECT_FALSE(backend->GetGamepadState(1, state));
    // Every pad in one reading: the same states, the others empty.
    GamepadState states[4];
    states[1].buttons = 0xFFFF;
    // Returns how many pads are connected, here 1, and clears the slots with no pad.
    EXPECT_EQ(backend->ReadGamepads(states, 4), 1);
    EXPECT_EQ(states[0].buttons, GamepadButton::B);
    EXPECT_EQ(states[0].thumbLY, 32767);
    EXPECT_EQ(states[1].buttons, 0);

    SDL_ENTRY(SDL_JoystickClose)(stick);
    SDL_ENTRY(SDL_JoystickDetachVirtual)(device);
    // Pumping again lets the back end take the removal, after which pad 0 reads as gone and
    // zeroed.
    while (backend->PollEvent(e))
    {
    }
    state.buttons = 0xFFFF;
    EXPECT_FALSE(backend->GetGamepadState(0, state));
    EXPECT_EQ(state.buttons, 0);
    states[0].buttons = 0xFFFF;
    EXPECT_EQ(backend->ReadGamepads(states, 4), 0);
    EXPECT_EQ(states[0].buttons, 0);
}
