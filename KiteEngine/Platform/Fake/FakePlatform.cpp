// FakePlatform: scripted events and key state for tests.
#include "Platform/Fake/FakePlatform.h"

namespace KiteFramework
{
    namespace Platform
    {
        FakePlatform::FakePlatform() = default;

        // Detaches the most recent window, so its destructor does not touch this platform once it
        // is gone.
        FakePlatform::~FakePlatform()
        {
            if (lastWindow)
                lastWindow->owner = nullptr;
        }

        void FakePlatform::GetDesktopSize(int& width, int& height)
        {
            width = desktopWidth;
            height = desktopHeight;
        }

        std::unique_ptr<Window> FakePlatform::CreateWindow(const std::string& title, int width, int height,
                                                           bool fullScreen)
        {
            // A refused creation is not counted in windowsCreated and leaves lastWindow as it was.
            if (failWindowCreation)
                return nullptr;
            ++windowsCreated;
            auto window = std::make_unique<FakeWindow>(this, width, height, fullScreen);
            window->title = title;
            lastWindow = window.get();
            return window;
        }

        // Mouse button events that TakeMouseButton withholds are dropped, and the loop moves on to
        // the next queued event.
        bool FakePlatform::PollEvent(Event& event)
        {
            while (!events.empty())
            {
                event = events.front();
                events.pop_front();
                if (TakeMouseButton(event))
                    return true;
            }
            return false;
        }

        bool FakePlatform::ReadKeyDown(int vk)
        {
            return keysDown.count(vk) != 0;
        }

        bool FakePlatform::GetCursorPos(int& x, int& y)
        {
            x = cursorX;
            y = cursorY;
            return true;
        }

        // Handles are numbered from 101 in load order: the first file gets 101 and the second gets
        // 102.
        CursorHandle FakePlatform::LoadCursorFile(const std::string& path)
        {
            loadedCursorFiles.push_back(path);
            return static_cast<CursorHandle>(100 + loadedCursorFiles.size());
        }

        // The handle is one more than the kind's integer value.
        CursorHandle FakePlatform::GetSystemCursor(SystemCursor kind)
        {
            return static_cast<CursorHandle>(1 + static_cast<int>(kind));
        }

        void FakePlatform::SetCursor(CursorHandle cursor)
        {
            currentCursor = cursor;
        }

        // There are never any gamepads, so ReadGamepads counts none.
        bool FakePlatform::GetGamepadState(int index, GamepadState& state)
        {
            return false;
        }

        void FakePlatform::PushKey(EventType type, int vk, bool alt)
        {
            Event e;
            e.type = type;
            e.vk = vk;
            e.alt = alt;
            events.push_back(e);
        }

        void FakePlatform::PushMouse(EventType type, int x, int y, int button, int clicks)
        {
            Event e;
            e.type = type;
            e.x = x;
            e.y = y;
            e.button = button;
            e.clicks = clicks;
            events.push_back(e);
        }

        // Only a change from up to down flags a press. Holding a key that is already down does not
        // flag it again.
        void FakePlatform::SetKeyDown(int vk, bool down)
        {
            if (down)
            {
                if (keysDown.insert(vk).second)
                    NoteWentDown(vk);
            }
            else
                keysDown.erase(vk);
        }

        FakeWindow::FakeWindow(FakePlatform* owner_, int width_, int height_, bool fullScreen_)
            : owner(owner_), width(width_), height(height_), fullScreen(fullScreen_)
        {
        }

        // Clears the platform's pointer only if this window is still the one it tracks.
        FakeWindow::~FakeWindow()
        {
            if (owner && owner->lastWindow == this)
                owner->lastWindow = nullptr;
        }

        bool FakeWindow::CreateGLContext()
        {
            // GL context creation fails unless a test clears failGLContext, and it always fails
            // once the window has no owner.
            return owner ? !owner->failGLContext : false;
        }
    }
}
