// The GUI binding driven by the fake platform: keys with their engine
// numbers, text input, mouse, wheel and focus, and keys kept from the
// window procedure while a text field has the keyboard.
#include "Editor/EditorWorld.h"

#include <cfloat>
#include <cstring>

#include "Platform/VirtualKeys.h"

using namespace KiteTest;

namespace
{
    // Tests drive the fake platform's event queue and then run a GUI frame through EditorWorld;
    // the fields hold what the probe saw during the latest frame.
    class BindingWorld : public EditorWorld
    {
    protected:
        // A GUI frame with nothing in it but an optional text field.
        void GuiFrame(bool withField = false, bool focusField = false)
        {
            // The probe runs inside the frame, since the IO state is rebuilt every frame and read
            // after it would be stale.
            ProbedFrame(
                [this] {
                    pressedDelete = ImGui::IsKeyPressed(VK::Delete);
                    ctrl = ImGui::GetIO().KeyCtrl;
                    mouseDown = ImGui::GetIO().MouseDown[0];
                    wheel = ImGui::GetIO().MouseWheel;
                    mouse = ImGui::GetIO().MousePos;
                },
                withField, focusField);
        }

        void Key(Platform::EventType type, int vk)
        {
            // The event is only queued; it reaches the GUI at the next frame.
            fake.PushKey(type, vk);
        }

        bool pressedDelete = false;
        bool ctrl = false;
        bool mouseDown = false;
        float wheel = 0.0f;
        ImVec2 mouse;
    };
}

TEST_F(BindingWorld, KeysArriveUnderTheEngineNumbersWithTheirModifiers)
{
    Key(Platform::EventType::KeyDown, VK::Control);
    Key(Platform::EventType::KeyDown, VK::Delete);
    GuiFrame();
    EXPECT_TRUE(pressedDelete);
    EXPECT_TRUE(ctrl);
    Key(Platform::EventType::KeyUp, VK::Delete);
    Key(Platform::EventType::KeyUp, VK::Control);
    GuiFrame();
    // After the release the key is no longer held under its engine number.
    EXPECT_FALSE(ImGui::GetIO().KeysDown[VK::Delete]);
    EXPECT_FALSE(ctrl);
}

TEST_F(BindingWorld, APressReleasedBeforeTheNextFrameIsStillSeenOnce)
{
    Key(Platform::EventType::KeyDown, VK::Control);
    Key(Platform::EventType::KeyDown, VK::Delete);
    Key(Platform::EventType::KeyUp, VK::Delete);
    Key(Platform::EventType::KeyUp, VK::Control);
    // Down and up arrive in one batch, yet this frame still sees the press and Control; the
    // releases reach the next frame.
    GuiFrame();
    EXPECT_TRUE(pressedDelete);
    EXPECT_TRUE(ctrl);
    GuiFrame();
    EXPECT_FALSE(pressedDelete);
    EXPECT_FALSE(ImGui::GetIO().KeysDown[VK::Delete]);
    EXPECT_FALSE(ctrl);
}

TEST_F(BindingWorld, OnlyCharactersAboveZeroAndBelow0x10000AreTyped)
{
    // The first frame creates the field, the second focuses it and the third lets the focus take
    // hold before typing.
    GuiFrame(true);
    GuiFrame(true, true);
    GuiFrame(true);
    // Zero, 0x10000 and 0x1F600 fall outside the accepted range and are dropped; 'k' and 0x263A
    // are typed.
    for (unsigned c : {0u, 0x10000u, static_cast<unsigned>('k'), 0x263Au, 0x1F600u})
    {
        Platform::Event e;
        e.type = Platform::EventType::Character;
        e.codepoint = c;
        fake.Push(e);
    }
    GuiFrame(true);
    GuiFrame(true);
    // The field holds 'k' followed by the three-byte UTF-8 form of 0x263A.
    EXPECT_EQ(std::string(text), "k\xE2\x98\xBA");
}

TEST_F(BindingWorld, MouseComesFromThePlatformCursorWhileTheWindowHasFocus)
{
    Cursor(120, 80);
    GuiFrame();
    EXPECT_EQ(mouse.x, 120.0f);
    EXPECT_EQ(mouse.y, 80.0f);

    Key(Platform::EventType::KeyDown, VK::Shift);
    Platform::Event lost;
    lost.type = Platform::EventType::FocusLost;
    fake.Push(lost);
    GuiFrame();
    // -FLT_MAX is the GUI's value for no mouse, set while the window lacks focus.
    EXPECT_EQ(mouse.x, -FLT_MAX);
    // Keys held when focus went would otherwise stay down for good.
    EXPECT_FALSE(ImGui::GetIO().KeysDown[VK::Shift]);

    Platform::Event gained;
    gained.type = Platform::EventType::FocusGained;
    fake.Push(gained);
    GuiFrame();
    // On regaining focus the position comes from the platform cursor again.
    EXPECT_EQ(mouse.x, 120.0f);
}

TEST_F(BindingWorld, AClickShorterThanAFrameAndTheWheelReachTheGui)
{
    // Down and up in the same batch, so the click is shorter than a frame.
    fake.PushMouse(Platform::EventType::MouseDown, 5, 5, 0);
    fake.PushMouse(Platform::EventType::MouseUp, 5, 5, 0);
    Platform::Event up;
    up.type = Platform::EventType::Wheel;
    up.wheelY = 3.0f;
    fake.Push(up);
    GuiFrame();
    EXPECT_TRUE(mouseDown);
    // The wheel reaches the GUI by direction only: 3.0 arrives as 1.0 and -0.5 as -1.0.
    EXPECT_EQ(wheel, 1.0f);
    Platform::Event down = up;
    down.wheelY = -0.5f;
    fake.Push(down);
    GuiFrame();
    // The held-back release reaches this second frame.
    EXPECT_FALSE(mouseDown);
    EXPECT_EQ(wheel, -1.0f);
}

TEST_F(BindingWorld, KeysTypedIntoAFieldNeverReachTheEnginesHotKeys)
{
    // Four frames: create, focus, settle, then WantTextInput is set.
    GuiFrame(true);
    GuiFrame(true, true);
    GuiFrame(true);
    GuiFrame(true);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    // F9 loads a level and Up speeds the game up (while it plays), but not
    // while typing.
    const float factor = engine->GetTimeFactor();
    // Time factor 1 and gameplay on, so Up would change the factor if it reached the hot keys.
    engine->SetTimeFactor(1.0f);
    engine->SetEngineStatus(ES_GAMEPLAYING, true);
    Key(Platform::EventType::KeyDown, VK::F9);
    Key(Platform::EventType::KeyUp, VK::F9);
    Key(Platform::EventType::KeyUp, VK::Up);
    GuiFrame(true);
    // Neither F9 nor Up acted while the field held the keyboard.
    EXPECT_FALSE(scenes->IsLoadPending());
    EXPECT_EQ(engine->GetTimeFactor(), 1.0f);

    // Without a field the same keys act.
    GuiFrame();
    GuiFrame();
    ASSERT_FALSE(ImGui::GetIO().WantTextInput);
    // A release alone is enough for F9 to act, so the hot key fires on key up.
    Key(Platform::EventType::KeyUp, VK::F9);
    GuiFrame();
    EXPECT_TRUE(scenes->IsLoadPending());
    // Shared engine state is restored for the tests that follow.
    engine->SetEngineStatus(ES_GAMEPLAYING, false);
    engine->SetTimeFactor(factor);
}

TEST_F(BindingWorld, ALeftClickPicksOnlyWhileTheEditorIsOn)
{
    Make("Chef", 0.0f, 0.0f, 2.0f);
    PlaceView();
    Cursor(500, 275);
    // With the editor off, a click neither picks nor sets the click flag.
    engine->SetEngineStatus(ES_EDITORVIEW, false);
    fake.PushMouse(Platform::EventType::MouseDown, 500, 275, 0);
    GuiFrame();
    EXPECT_EQ(editor->GetInspecting(), nullptr);
    EXPECT_FALSE(editor->GetMouseClick());

    engine->SetEngineStatus(ES_EDITORVIEW, true);
    fake.PushMouse(Platform::EventType::MouseUp, 500, 275, 0);
    fake.PushMouse(Platform::EventType::MouseDown, 500, 275, 0);
    // Updating the window system pumps the queued events without a GUI frame; picking happens
    // there.
    engine->GetSystem(ST_Win32System)->Update();
    ASSERT_NE(editor->GetInspecting(), nullptr);
    EXPECT_EQ(editor->GetInspecting()->getName(), "Chef");
    EXPECT_TRUE(editor->GetMouseClick());
    fake.PushMouse(Platform::EventType::MouseUp, 500, 275, 0);
    engine->GetSystem(ST_Win32System)->Update();
    // Releasing the button clears the click flag.
    EXPECT_FALSE(editor->GetMouseClick());
}

TEST_F(BindingWorld, CtrlAReleasedModifierFirstStillSelectsTheWholeField)
{
    std::strcpy(text, "Crate");
    GuiFrame(true);
    GuiFrame(true, true);
    GuiFrame(true);
    auto type = [&](unsigned c) {
        Platform::Event e;
        e.type = Platform::EventType::Character;
        e.codepoint = c;
        fake.Push(e);
        GuiFrame(true);
    };
    // Focusing selected everything; one letter leaves "x" with the cursor after it.
    type('x');
    // As X delivers a quick Ctrl+A: Control alone, then A with Control's release.
    Key(Platform::EventType::KeyDown, VK::Control);
    // A frame in which Control alone is held.
    GuiFrame(true);
    Key(Platform::EventType::KeyDown, 'A');
    // A and Control's release come in one batch, as when Control is let go first.
    Key(Platform::EventType::KeyUp, VK::Control);
    Key(Platform::EventType::KeyUp, 'A');
    GuiFrame(true);
    type('B');
    GuiFrame(true);
    // Ctrl+A selected the whole "x", which the typed "B" replaced.
    EXPECT_EQ(std::string(text), "B");
    // Control must not stay stuck down after the held-back release.
    EXPECT_FALSE(ImGui::GetIO().KeyCtrl);
}

TEST_F(BindingWorld, ALetterTypedRightAfterCtrlAIsNotSwallowedByTheHeldBackRelease)
{
    std::strcpy(text, "Crate");
    GuiFrame(true);
    GuiFrame(true, true);
    GuiFrame(true);
    Key(Platform::EventType::KeyDown, VK::Control);
    GuiFrame(true);
    // One batch: A with Control, Control let go, then "b" typed at once.
    Key(Platform::EventType::KeyDown, 'A');
    Key(Platform::EventType::KeyUp, 'A');
    Key(Platform::EventType::KeyUp, VK::Control);
    // The letter follows in the same batch as A and Control's release.
    Key(Platform::EventType::KeyDown, 'B');
    Platform::Event b;
    b.type = Platform::EventType::Character;
    b.codepoint = 'b';
    fake.Push(b);
    Key(Platform::EventType::KeyUp, 'B');
    GuiFrame(true);
    // The release is held back so the frame with the A press still sees Control.
    EXPECT_TRUE(ctrl) << "the frame of the A press sees Control";
    GuiFrame(true);
    GuiFrame(true);
    EXPECT_EQ(std::string(text), "b") << "everything selected by Ctrl+A, then replaced by the letter";
    EXPECT_FALSE(ImGui::GetIO().KeyCtrl);
}

TEST_F(BindingWorld, TheTwoClicksOfAQuickDoubleClickStayTwoWhereverTheFramesFall)
{
    // Both clicks between two slow frames, then one in each of two frames.
    for (bool oneFrame : {true, false})
    {
        // The first click of the pair is queued before any frame.
        fake.PushMouse(Platform::EventType::MouseDown, 40, 40, 0);
        fake.PushMouse(Platform::EventType::MouseUp, 40, 40, 0);
        int clicks = 0;
        bool doubled = false;
        auto frame = [&] {
            ProbedFrame(
                [&] {
                    clicks += ImGui::IsMouseClicked(0) ? 1 : 0;
                    doubled = doubled || ImGui::IsMouseDoubleClicked(0);
                },
                false, false);
        };
        // In the two-frame case the first click is seen in a frame of its own.
        if (!oneFrame)
            frame();
        fake.PushMouse(Platform::EventType::MouseDown, 40, 40, 0);
        fake.PushMouse(Platform::EventType::MouseUp, 40, 40, 0);
        // Enough frames for held-back events to drain.
        for (int i = 0; i < 6; ++i)
            frame();
        EXPECT_EQ(clicks, 2) << (oneFrame ? "in one frame" : "over two frames");
        EXPECT_TRUE(doubled) << (oneFrame ? "in one frame" : "over two frames");
        EXPECT_FALSE(ImGui::GetIO().MouseDown[0]);
        // Long enough apart that the next clicks start afresh.
        for (int i = 0; i < 60; ++i)
            frame();
    }
}
