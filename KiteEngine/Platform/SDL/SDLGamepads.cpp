// Controller bookkeeping and the reading of one pad.
#include "Platform/SDL/SDLGamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

namespace KiteFramework
{
    namespace Platform
    {
        namespace
        {
            // Pairs an SDL controller button with the engine's bit for it in
            // GamepadState::buttons.
            struct ButtonBit
            {
                SDL_GameControllerButton button;
                unsigned short bit;
            };

            // Compose sets the bit of each listed button that is down; buttons missing here, such
            // as the guide button, never set one.
            const ButtonBit buttonBits[] = {
                {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
                {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
                {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
                {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
                {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
                {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
                {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftThumb},
                {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightThumb},
                {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
                {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
                {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
                {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
                {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
                {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
            };

            // SDL triggers run 0 to 32767; this scales to 0..255 rounding to nearest, so 32767
            // gives 255 and 16384 gives 128, and negative readings give 0.
            unsigned char Trigger(Sint16 value)
            {
                if (value <= 0)
                    return 0;
                return static_cast<unsigned char>((value * 255 + 16383) / 32767);
            }

            // SDL's stick y grows downwards, the engine's upwards; -32768 has no
            // positive twin in 16 bits.
            short Upwards(Sint16 value)
            {
                // A stick pushed fully up reads -32768 from SDL and becomes 32767 here.
                return value == -32768 ? short(32767) : static_cast<short>(-value);
            }
        }

        // Every pad is closed before the subsystem is quit, and the subsystem is quit only if
        // Start brought it up.
        SDLGamepads::~SDLGamepads()
        {
            for (SDL_GameController* pad : pads)
                SDL_GameControllerClose(pad);
            pads.clear();
            if (started)
                SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }

        // Repeated calls are cheap; after one failure it never tries again, so a machine without
        // controller support logs once.
        bool SDLGamepads::Start()
        {
            if (started)
                return true;
            if (failed)
                return false;
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            {
                std::fprintf(stderr, "Gamepads: cannot start SDL game controllers: %s\n", SDL_GetError());
                failed = true;
                return false;
            }
            started = true;
            // Counts every joystick; DeviceAdded opens only those SDL knows as game controllers.
            const int count = SDL_NumJoysticks();
            for (int i = 0; i < count; ++i)
                DeviceAdded(i);
            return true;
        }

        void SDLGamepads::DeviceAdded(int deviceIndex)
        {
            // Ignored before Start and for joysticks without a controller mapping.
            if (!started || !SDL_IsGameController(deviceIndex))
                return;
            // SDL also announces the pads that were present at start, which are open already.
            const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
            for (SDL_GameController* pad : pads)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance)
                    return;
            // New pads go to the end, keeping connection order; a failed open logs and leaves pads
            // unchanged.
            SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
            if (!pad)
            {
                std::fprintf(stderr, "Gamepads: cannot open controller %d: %s\n", deviceIndex, SDL_GetError());
                return;
            }
            pads.push_back(pad);
        }

        // Goes by instance id, which stays fixed while a device is connected; an unknown id does
        // nothing. Erasing shifts later pads down, so pad 2 becomes pad 1.
        void SDLGamepads::DeviceRemoved(SDL_JoystickID instance)
        {
            for (auto it = pads.begin(); it != pads.end(); ++it)
            {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instance)
                {
                    SDL_GameControllerClose(*it);
                    pads.erase(it);
                    return;
                }
            }
        }

        // Closes pads that SDL reports as gone even when their removal event has not been handled
        // yet.
        void SDLGamepads::DropDetached()
        {
            for (auto it = pads.begin(); it != pads.end();)
            {
                if (SDL_GameControllerGetAttached(*it))
                    ++it;
                else
                {
                    SDL_GameControllerClose(*it);
                    it = pads.erase(it);
                }
            }
        }

        bool SDLGamepads::GetState(int index, GamepadState& state)
        {
            // Cleared first so that every false return leaves a neutral state.
            state = GamepadState();
            if (index < 0 || index >= MaxPads || !Start() || index >= static_cast<int>(pads.size()))
                return false;
            // Read the devices now, as the engine's readers expect a live answer
            // even between event pumps.
            SDL_GameControllerUpdate();
            DropDetached();
            // Checked again because DropDetached may have shrunk pads.
            if (index >= static_cast<int>(pads.size()))
                return false;
            state = Read(index);
            return true;
        }

        int SDLGamepads::GetStates(GamepadState* states, int count)
        {
            // Every entry up to count is cleared, so slots past the connected pads read as
            // neutral.
            for (int i = 0; i < count; ++i)
                states[i] = GamepadState();
            // With no pad open there is nothing to read: asking SDL to look at
            // the devices (tens of microseconds, every frame) would find none
            // to open here, as a pad that comes is opened by its event.
            if (count <= 0 || !Start() || pads.empty())
                return 0;
            // One reading of the devices serves every pad.
            SDL_GameControllerUpdate();
            DropDetached();
            // With count 8 and two pads open this gives 2; never more than MaxPads however many
            // are open.
            const int connected = std::min({count, MaxPads, static_cast<int>(pads.size())});
            for (int i = 0; i < connected; ++i)
                states[i] = Read(i);
            return connected;
        }

        GamepadState SDLGamepads::Read(int index) const
        {
            // Callers check index against pads.size() before calling.
            SDL_GameController* pad = pads[static_cast<std::size_t>(index)];
            // Reads every button and axis into plain arrays so Compose, being static, never
            // touches a device.
            bool buttons[SDL_CONTROLLER_BUTTON_MAX];
            Sint16 axes[SDL_CONTROLLER_AXIS_MAX];
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
                buttons[b] = SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b)) != 0;
            for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
                axes[a] = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(a));
            return Compose(buttons, axes);
        }

        GamepadState SDLGamepads::Compose(const bool buttons[SDL_CONTROLLER_BUTTON_MAX],
                                          const Sint16 axes[SDL_CONTROLLER_AXIS_MAX])
        {
            GamepadState state;
            for (const ButtonBit& entry : buttonBits)
                if (buttons[entry.button])
                    state.buttons = static_cast<unsigned short>(state.buttons | entry.bit);
            state.leftTrigger = Trigger(axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
            state.rightTrigger = Trigger(axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
            // X axes pass through unchanged; only the Y axes are turned upwards.
            state.thumbLX = axes[SDL_CONTROLLER_AXIS_LEFTX];
            state.thumbLY = Upwards(axes[SDL_CONTROLLER_AXIS_LEFTY]);
            state.thumbRX = axes[SDL_CONTROLLER_AXIS_RIGHTX];
            state.thumbRY = Upwards(axes[SDL_CONTROLLER_AXIS_RIGHTY]);
            return state;
        }
    }
}
