// The installed platform back end and the small services that need no back end.
#include "Platform/Platform.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Platform/VirtualKeys.h"

namespace KiteFramework
{
    namespace Platform
    {
        // The back end Get creates when none has been installed.
        Backend* CreateSDLBackend();

        namespace
        {
            // The installed back end is not owned here, while the default one is owned and created
            // on demand.
            Backend* installed = nullptr;
            std::unique_ptr<Backend> defaultBackend;
            // Declared after the back end so that it ends first at exit.
            std::vector<std::unique_ptr<Window>> retainedWindows;
        }

        // Only key numbers 1 to 255 are read; anything else returns a default query. The pressed
        // flag is read and cleared, so one press followed by two queries gives true and then
        // false.
        KeyQuery Backend::QueryKey(int vk)
        {
            KeyQuery query;
            if (vk <= 0 || vk > 255)
                return query;
            query.down = IsKeyDown(vk);
            query.pressedSinceLastQuery = wentDown[vk];
            wentDown[vk] = false;
            return query;
        }

        namespace
        {
            // The key number of mouse button 0 (left), 1 (right), 2 (middle).
            int ButtonKey(int button)
            {
                static const int keys[3] = {VK::LButton, VK::RButton, VK::MButton};
                // The button must be 0 to 2, since the table has no other entries.
                return keys[button];
            }
        }

        // A button whose press is withheld reads as up, even while the back end reports it as
        // held.
        bool Backend::IsKeyDown(int vk)
        {
            for (int button = 0; button < 3; ++button)
                if (withheld[button] && vk == ButtonKey(button))
                    return false;
            return ReadKeyDown(vk);
        }

        // Ends the click run of every button, so the next multi-click press of each is withheld
        // until a single click starts a new run.
        void Backend::EndClickRun()
        {
            for (bool& ended : runEnded)
                ended = true;
        }

        // Returns whether the event is passed on. For example: a press with clicks 1 passes and
        // opens a run, then EndClickRun ends it, a press with clicks 2 is withheld, and its
        // release is dropped too.
        bool Backend::TakeMouseButton(const Event& event)
        {
            const bool down = event.type == EventType::MouseDown;
            if ((!down && event.type != EventType::MouseUp) || event.button < 0 || event.button > 2)
                return true;
            const int b = event.button;
            if (!down)
            {
                const bool take = !withheld[b];
                withheld[b] = false;
                return take;
            }
            if (event.clicks < 2)
            {
                runEnded[b] = false;
                withheld[b] = false;
                return true;
            }
            // A multi-click press is withheld only if its run was ended since the last single
            // click.
            withheld[b] = runEnded[b];
            // A back end may have noted the press as it happened.
            if (withheld[b])
                wentDown[ButtonKey(b)] = false;
            return !withheld[b];
        }

        // Counts the pads that report a state. states must hold count entries.
        int Backend::ReadGamepads(GamepadState* states, int count)
        {
            int connected = 0;
            for (int pad = 0; pad < count; ++pad)
                if (GetGamepadState(pad, states[pad]))
                    ++connected;
            return connected;
        }

        void Backend::NoteWentDown(int vk)
        {
            if (vk > 0 && vk <= 255)
                wentDown[vk] = true;
        }

        // An installed back end takes precedence. Otherwise the default one is created on the
        // first call and kept for later calls.
        Backend& Get()
        {
            if (installed)
                return *installed;
            if (!defaultBackend)
                defaultBackend.reset(CreateSDLBackend());
            return *defaultBackend;
        }

        // Every retained window is destroyed before the switch. Installing null returns to the
        // default back end.
        void Install(Backend* backend)
        {
            retainedWindows.clear();
            installed = backend;
        }

        void RetainWindow(std::unique_ptr<Window> window)
        {
            // A null window is ignored. The others stay alive until the next Install or program
            // exit.
            if (window)
                retainedWindows.push_back(std::move(window));
        }

        bool IsInstalled()
        {
            // Also true once the default back end has been created.
            return installed != nullptr || defaultBackend != nullptr;
        }

        void DebugOutput(const std::string& text)
        {
            std::fputs(text.c_str(), stderr);
            std::fflush(stderr);
        }

        namespace
        {
            DataReport dataReport = nullptr;
        }

        void SetDataReport(DataReport report)
        {
            dataReport = report;
        }

        // Without a report function the line goes to stderr as "where: what".
        void ReportData(const std::string& where, const std::string& what)
        {
            if (dataReport)
                dataReport(where, what);
            else
                std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
        }

        void ShowMessageBox(const std::string& caption, const std::string& text)
        {
            std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
            std::fflush(stderr);
        }

        // Reads the /proc/self/exe link, which Linux provides, and returns an empty string when it
        // cannot be read. generic_string gives forward slashes.
        std::string ExecutableFolder()
        {
            std::error_code ec;
            std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
            if (ec)
                return std::string();
            return exe.parent_path().generic_string();
        }
    }
}
