// Gamepad polling through the platform layer; the readings are not used.
#include "Core/Input/Gamepad.h"

#include "Platform/Platform.h"

namespace KiteFramework
{
    namespace
    {
        bool bound = false;
        int connected = 0;
        // The frames that read and then show the first scene come before
        // the pads are opened: opening them is no part of that.
        constexpr int kFramesBeforePads = 2;
        int framesBeforePads = 0;
    }

    void LoadXInput()
    {
        bound = true;
        framesBeforePads = kFramesBeforePads;
    }

    void PollXInput()
    {
        connected = 0;
        if (!bound || !Platform::IsInstalled())
            return;
        if (framesBeforePads > 0)
        {
            --framesBeforePads;
            return;
        }
        Platform::GamepadState states[4];
        connected = Platform::Get().ReadGamepads(states, 4);
    }

    int ConnectedGamepads()
    {
        return connected;
    }
}
