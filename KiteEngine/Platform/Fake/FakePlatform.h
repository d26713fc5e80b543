// FakePlatform: a back end without a display for tests. Tests queue events,
// hold keys down and read back what the engine asked of the window.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "Platform/Platform.h"

namespace KiteFramework
{
    namespace Platform
    {
        class FakeWindow;

        // A Backend that opens no display. Its public fields are the state that tests set up and
        // then inspect.
        class FakePlatform : public Backend
        {
        public:
            FakePlatform();
            ~FakePlatform() override;

            void GetDesktopSize(int& width, int& height) override;
            std::unique_ptr<Window> CreateWindow(const std::string& title, int width, int height,
                                                 bool fullScreen) override;
            // Returns queued events in order, skipping withheld mouse button events.
            bool PollEvent(Event& event) override;
            bool ReadKeyDown(int vk) override;
            bool GetCursorPos(int& x, int& y) override;
            CursorHandle LoadCursorFile(const std::string& path) override;
            CursorHandle GetSystemCursor(SystemCursor kind) override;
            void SetCursor(CursorHandle cursor) override;
            bool GetGamepadState(int index, GamepadState& state) override;

            // Test controls.
            void Push(const Event& event) { events.push_back(event); }
            void PushKey(EventType type, int vk, bool alt = false);
            // By default a mouse event uses button 0 and a click count of 1, which starts a new
            // click run.
            void PushMouse(EventType type, int x, int y, int button = 0, int clicks = 1);
            void SetKeyDown(int vk, bool down);

            // A first-in, first-out queue that PollEvent drains.
            std::deque<Event> events;
            // The keys ReadKeyDown reports as held. SetKeyDown also notes presses.
            std::set<int> keysDown;
            int cursorX = 0;
            int cursorY = 0;
            int desktopWidth = 1920;
            int desktopHeight = 1080;
            bool failWindowCreation = false;
            // True by default, so CreateGLContext fails unless a test sets this to false.
            bool failGLContext = true;
            // The handle most recently passed to SetCursor.
            CursorHandle currentCursor = 0;
            // File paths in load order; the handle returned for each is 100 plus its position
            // counted from one.
            std::vector<std::string> loadedCursorFiles;
            // Counts only the windows that were actually created.
            int windowsCreated = 0;
            // Not owned. Set by CreateWindow, nulled by that window's destructor.
            FakeWindow* lastWindow = nullptr;
        };

        class FakeWindow : public Window
        {
        public:
            FakeWindow(FakePlatform* owner, int width, int height, bool fullScreen);
            ~FakeWindow() override;

            void Show() override { shown = true; minimised = false; }
            void Minimise() override { minimised = true; }
            void Restore() override { minimised = false; }
            bool IsMinimised() const override { return minimised; }
            void SetFullScreen(bool full) override { fullScreen = full; }
            bool IsFullScreen() const override { return fullScreen; }
            void GetClientSize(int& w, int& h) const override { w = width; h = height; }
            void SetTitle(const std::string& t) override { title = t; }
            bool CreateGLContext() override;
            // Always fails, whatever CreateGLContext reported.
            bool MakeCurrent() override { return false; }
            // Counts the SwapBuffers calls so tests can check them.
            void SwapBuffers() override { ++swaps; }

            // Nulled by the platform's destructor while this is its last window.
            FakePlatform* owner;
            int width;
            int height;
            bool fullScreen;
            bool shown = false;
            bool minimised = false;
            int swaps = 0;
            std::string title;
        };
    }
}
