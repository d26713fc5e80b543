// Engine: system order, duplicates, message delivery, quit, time factor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/Engine/AbstractGame.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/Message.h"
#include "Core/Engine/System.h"
#include "Core/Input/Gamepad.h"
#include "Core/Math/Vector2D.h"
#include "Platform/Fake/FakePlatform.h"

#include <imgui.h>

using namespace KiteFramework;

namespace
{
    // Shared record that every RecordingSystem appends to, so one vector shows the order of events
    // across all systems.
    struct Journal
    {
        // Each entry is "event:type", where type is the system's type as a number; for example a
        // Physics update in these tests reads "update:3".
        std::vector<std::string> entries;
    };

    // A system that writes each Initialise, Update and SendMessage into a shared Journal; the
    // onUpdate and onMessage hooks let a test act from inside the engine's own walk over its
    // systems.
    class RecordingSystem : public System
    {
    public:
        // The optional deleted counter lets a test see whether the engine deleted this system.
        RecordingSystem(SystemType type, Journal& journal, int* deleted = nullptr)
            : System(type), journal_(journal), deleted_(deleted)
        {
        }
        ~RecordingSystem() override
        {
            // Counts only when a counter was given.
            if (deleted_)
                ++*deleted_;
        }
        void Initialise() override { Record("init"); }
        void Update() override
        {
            Record("update");
            if (onUpdate)
                onUpdate();
        }
        void SendMessage(Message* message) override
        {
            // The journal shows the message id as a number; ClearScene, for example, shows as
            // "msg14" below.
            Record("msg" + std::to_string(message->id));
            if (onMessage)
                onMessage(message);
        }

        std::function<void()> onUpdate;
        std::function<void(Message*)> onMessage;

    private:
        void Record(const std::string& what)
        {
            journal_.entries.push_back(what + ":" + std::to_string(getSystemType()));
        }
        Journal& journal_;
        int* deleted_;
    };

    // Builds the journal a run should produce, with one "what:type" entry per type in the order
    // given; ("init", {0, 3}) gives {"init:0", "init:3"}.
    std::vector<std::string> Expected(const std::string& what, std::vector<int> types)
    {
        std::vector<std::string> result;
        for (int t : types)
            result.push_back(what + ":" + std::to_string(t));
        return result;
    }

    // Counts Initialise calls and its own deletion through counters that the test owns and keeps
    // alive for longer than the game.
    class CountingGame : public AbstractGame
    {
    public:
        explicit CountingGame(int& initialised, int& deleted) : initialised_(initialised), deleted_(deleted) {}
        ~CountingGame() override { ++deleted_; }
        void Initialise() override { ++initialised_; }

    private:
        int& initialised_;
        int& deleted_;
    };
}

TEST(Engine, SystemsRunInTypeOrderWhateverTheOrderAdded)
{
    Journal journal;
    Engine engine;
    // Type 8 is never added, so the expected order below has no 8.
    for (int t : {0, 1, 2, 9, 4, 5, 6, 10, 3, 7, 11})
        engine.AddSystem(new RecordingSystem(static_cast<SystemType>(t), journal));

    const std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
    engine.Initialise();
    EXPECT_EQ(journal.entries, Expected("init", order));
    EXPECT_TRUE(engine.GetEngineStatus(ES_INITIALISED));
    EXPECT_TRUE(engine.GetEngineStatus(ES_RUNNING));

    journal.entries.clear();
    // One frame's updates follow the same ascending type order.
    engine.Step();
    EXPECT_EQ(journal.entries, Expected("update", order));

    journal.entries.clear();
    Message clear(MsgID::ClearScene);
    engine.BroadcastMessage(&clear);
    EXPECT_EQ(journal.entries, Expected("msg14", order));
    // CleanEngine deletes the systems the engine took.
    engine.CleanEngine();
}

TEST(Engine, SecondSystemOfATypeIsIgnored)
{
    Journal journal;
    int firstDeleted = 0;
    int secondDeleted = 0;
    Engine engine;
    auto* first = new RecordingSystem(ST_Physics, journal, &firstDeleted);
    auto* second = new RecordingSystem(ST_Physics, journal, &secondDeleted);
    engine.AddSystem(first);
    // A second system of a type already held is not kept: the engine never deletes it
    // (secondDeleted stays 0), and it never appears in the journal.
    engine.AddSystem(second);
    EXPECT_EQ(engine.GetSystem(ST_Physics), first);

    engine.Initialise();
    engine.Step();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"init:3", "update:3"}));
    engine.CleanEngine();
    EXPECT_EQ(firstDeleted, 1);
    EXPECT_EQ(secondDeleted, 0);
    // The ignored system still belongs to the test, which must delete it.
    delete second;
}

TEST(Engine, QuitReachesNoSystemAndEndsLoopAfterTheFrame)
{
    Journal journal;
    Engine engine;
    // Keeps whatever the loop logs inside gtest's temporary folder.
    engine.SetLogPath(testing::TempDir() + "quit_log.txt");
    auto* early = new RecordingSystem(ST_Input, journal);
    auto* late = new RecordingSystem(ST_SceneManager, journal);
    int frames = 0;
    // On the third frame the early system broadcasts a quit through the ENGINE pointer, which
    // names this engine.
    early->onUpdate = [&] {
        if (++frames == 3)
        {
            MessageQuit quit;
            ENGINE->BroadcastMessage(&quit);
        }
    };
    engine.AddSystem(early);
    engine.AddSystem(late);
    engine.Initialise();
    journal.entries.clear();

    engine.Loop();
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(engine.GetEngineStatus(ES_RUNNING));
    // The frame that sent the quit finished: the later system still ran.
    EXPECT_EQ(journal.entries.back(), "update:11");
    // No system records an entry that starts with "msg1:".
    for (const std::string& entry : journal.entries)
        EXPECT_EQ(entry.find("msg1:"), std::string::npos) << entry;
    engine.CleanEngine();
}

TEST(Engine, NestedBroadcastCompletesBeforeTheOuterWalkGoesOn)
{
    Journal journal;
    Engine engine;
    auto* physics = new RecordingSystem(ST_Physics, journal);
    engine.AddSystem(new RecordingSystem(ST_Win32System, journal));
    engine.AddSystem(physics);
    engine.AddSystem(new RecordingSystem(ST_Graphics, journal));
    // When Physics receives the click, it starts a second broadcast from inside the first one.
    physics->onMessage = [](Message* m) {
        if (m->id == MsgID::MouseButton)
        {
            Message start(MsgID::Start);
            ENGINE->BroadcastMessage(&start);
        }
    };
    MouseButton click(MouseButton::LeftMouse, true, Vector2D(1, 2));
    engine.BroadcastMessage(&click);
    // The outer click reaches types 0 and 3, the inner Start (16) then reaches all three systems,
    // and only after that does the click go on to type 7.
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"msg5:0", "msg5:3", "msg16:0", "msg16:3", "msg16:7", "msg5:7"}));
    engine.CleanEngine();
}

TEST(Engine, TimeFactorStatusBitsAndGame)
{
    int initialised = 0;
    int deleted = 0;
    Engine engine;
    EXPECT_EQ(ENGINE, &engine);
    // The time factor is 0 until a loop begins.
    EXPECT_EQ(engine.GetTimeFactor(), 0.0f);
    // Takes the game and calls its Initialise once, straight away.
    engine.AddAndInitialiseGame(new CountingGame(initialised, deleted));
    EXPECT_EQ(initialised, 1);

    // BeginLoop sets the time factor to 1 and turns on the gameplay status.
    engine.BeginLoop();
    EXPECT_EQ(engine.GetTimeFactor(), 1.0f);
    EXPECT_TRUE(engine.GetEngineStatus(ES_GAMEPLAYING));
    EXPECT_FALSE(engine.GetEngineStatus(ES_EDITORVIEW));
    engine.ToggleEngineStatus(ES_EDITORVIEW);
    EXPECT_TRUE(engine.GetEngineStatus(ES_EDITORVIEW));
    engine.SetEngineStatus(ES_EDITORVIEW, false);
    EXPECT_FALSE(engine.GetEngineStatus(ES_EDITORVIEW));
    engine.SetTimeFactor(7.5f);
    EXPECT_EQ(engine.GetTimeFactor(), 7.5f);

    engine.CleanEngine();
    // CleanEngine deletes the game it was given.
    EXPECT_EQ(deleted, 1);
}

// The first frame reads the first scene and the second shows it: the pads are
// opened and read from the third on, every frame, and what they say is kept.
TEST(Engine, PadsAreFirstReadOnceTheFirstSceneIsShown)
{
    // A fake platform that reports only pad 0 as connected and counts every state query.
    class OnePad : public Platform::FakePlatform
    {
    public:
        bool GetGamepadState(int index, Platform::GamepadState& state) override
        {
            ++asked;
            return index == 0;
        }
        int asked = 0;
    };
    OnePad pads;
    // Installed before the engine exists and removed only after it is destroyed, so the engine
    // never runs without it.
    Platform::Install(&pads);
    {
        Engine engine;
        engine.BeginLoop();
        engine.Step();
        engine.Step();
        // Frames one and two do not query the pads.
        EXPECT_EQ(pads.asked, 0);
        EXPECT_EQ(ConnectedGamepads(), 0);
        engine.Step();
        EXPECT_GT(pads.asked, 0);
        EXPECT_EQ(ConnectedGamepads(), 1);
        const int once = pads.asked;
        engine.Step();
        // Every frame polls as many pads as the third did, so the count exactly doubles.
        EXPECT_EQ(pads.asked, 2 * once);

        // A loop begun again waits as the first did.
        engine.BeginLoop();
        engine.Step();
        // Right after the new BeginLoop, the first step again queries nothing.
        EXPECT_EQ(pads.asked, 2 * once);
        engine.CleanEngine();
    }
    Platform::Install(nullptr);
}

TEST(Engine, AssetPathIsBesideTheProgram)
{
    Engine engine;
    const std::string& path = engine.GetAssetPath();
    // Checked first so that the substr below has eight characters to take.
    ASSERT_GE(path.size(), 8u);
    EXPECT_EQ(path.substr(path.size() - 8), "/Assets/");
    EXPECT_EQ(path.find('\\'), std::string::npos);
    engine.CleanEngine();
}

TEST(Vector2D, FromImVec2AndIndexing)
{
    // Built from an ImGui vector with the same x and y.
    Vector2D v(ImVec2(1.5f, -2.0f));
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v[1], -2.0f);
    EXPECT_EQ(v[5], 1.5f);
}

TEST(Engine, DeletingTheEngineClearsItsGlobalPointer)
{
    auto* older = new Engine();
    auto* engine = new Engine();
    // The engine constructed last is the one ENGINE names.
    EXPECT_EQ(ENGINE, engine);
    // Deleting an engine that ENGINE no longer names leaves ENGINE alone.
    delete older;
    EXPECT_EQ(ENGINE, engine);
    engine->CleanEngine();
    delete engine;
    // Deleting the engine that ENGINE names resets it to null.
    EXPECT_EQ(ENGINE, nullptr);
    // A failed write after the engine is gone has no log to report to.
    EXPECT_FALSE(WriteStringToFile("x", testing::TempDir() + "no/such/folder/file.txt", 1));
}
