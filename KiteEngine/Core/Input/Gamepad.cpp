// Gamepad polling through the platform layer; the readings are not used.
#include "Core/Input/Gamepad.h"

#include "Platform/Platform.h"

namespace KiteFramework
{
    namespace
    {
        bool bound = false;
        int connected = 0;
    }

    void LoadXInput()
    {
        bound = true;
    }

    void PollXInput()
    {
        connected = 0;
        if (!bound || !Platform::IsInstalled())
            return;
        Platform::GamepadState states[4];
        connected = Platform::Get().ReadGamepads(states, 4);
    }

    int ConnectedGamepads()
    {
        return connected;
    }
}
