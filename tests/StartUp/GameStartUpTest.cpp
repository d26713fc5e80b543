// The game's start-up on the fake platform: every system in its place, a few
// frames, and a teardown after which no system pointer is left dangling.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Audio/AudioEngine.h"
#include "Core/Engine/Engine.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Graphics/Graphics.h"
#include "Core/Input/Input.h"
#include "Core/Logic/GameLogic.h"
#include "Core/Physics/Physics.h"
#include "Core/Scenes/SceneManager.h"
#include "Core/UI/UISystem.h"
#include "Core/Waypoints/GraphNetwork.h"
#include "Core/Window/Win32System.h"
#include "Platform/Fake/FakePlatform.h"
#include "Platform/Platform.h"
#include "StartUp/Configuration.h"
#include "StartUp/Game.h"
#include "StartUp/GameStartUp.h"
#include "Support/EngineWorld.h"

using namespace KiteFramework;

using GameStartUp = KiteTest::EngineWorld;

TEST_F(GameStartUp, EverySystemInItsPlaceAndNothingLeftAfterTeardown)
{
    UseFakePlatform();
    Configuration configuration;
    ASSERT_TRUE(AddGameSystems(*engine, configuration));

    // The loop counts through the SystemType values as ints, so it relies on ST_Win32System to
    // ST_SceneManager being contiguous. Every type in that range except ST_Editor must be
    // registered.
    for (int type = ST_Win32System; type <= ST_SceneManager; ++type)
    {
        if (type == ST_Editor)
            EXPECT_EQ(engine->GetSystem(ST_Editor), nullptr);
        else
            EXPECT_NE(engine->GetSystem(static_cast<SystemType>(type)), nullptr) << "system " << type;
    }

    // The game is added and the engine initialised, then the window is activated before the loop
    // starts and three frames are stepped.
    engine->AddAndInitialiseGame(new Game());
    engine->Initialise();
    WINDOWSSYSTEM->ActivateWindow();
    engine->BeginLoop();
    for (int frame = 0; frame < 3; ++frame)
        engine->Step();
    // No scene files here: the first scene cannot be shown, so the game
    // goes home (which is missing too, and so stays empty).
    EXPECT_EQ(SCENEMNGR->GetCurrentSceneName(), "MainMenu");
    engine->EndLoop();
    engine->CleanEngine();

    // CleanEngine must clear every global system pointer, not only delete the systems.
    EXPECT_EQ(WINDOWSSYSTEM, nullptr);
    EXPECT_EQ(INPUTSYS, nullptr);
    EXPECT_EQ(FACTORY, nullptr);
    EXPECT_EQ(PHYSICS, nullptr);
    EXPECT_EQ(LOGIC, nullptr);
    EXPECT_EQ(WAYPOINTSYS, nullptr);
    EXPECT_EQ(UISYSTEM, nullptr);
    EXPECT_EQ(GRAPHICS, nullptr);
    EXPECT_EQ(AUDIO, nullptr);
    EXPECT_EQ(ARCHETYPESYS, nullptr);
    EXPECT_EQ(SCENEMNGR, nullptr);
}

TEST_F(GameStartUp, NoWindowMeansNoGame)
{
    // The failure is set before the fake is installed. AddGameSystems then returns false and
    // Graphics is never added. The captured stderr only keeps the report out of the test output.
    fake.failWindowCreation = true;
    UseFakePlatform();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AddGameSystems(*engine, Configuration()));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine->GetSystem(ST_Graphics), nullptr);
}

TEST(GameStartUpWithoutAssets, SaysOnceThatTheAssetFolderIsMissingAndEnds)
{
    namespace fs = std::filesystem;
    const fs::path before = fs::current_path();
    // mkdtemp replaces the XXXXXX in the buffer in place, which is why a mutable string's data is
    // passed in. The new, empty folder becomes the working folder, so no "Assets/" is found there.
    std::string pattern = (fs::temp_directory_path() / "kite-no-assets-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data());
    fs::current_path(dir);
    Platform::FakePlatform fake;
    // Were a window tried, start-up would end there, not on the folder.
    fake.failWindowCreation = true;
    Platform::Install(&fake);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = RunGame();
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    // The platform is uninstalled before anything is checked, so a failed expectation cannot leave
    // the fake installed for later tests.
    Platform::Install(nullptr);
    std::stringstream log;
    // log.txt is written in the temporary working folder, so it is read before the folder is left
    // and removed.
    log << std::ifstream(dir / "log.txt").rdbuf();
    fs::current_path(before);
    fs::remove_all(dir);

    // The run ends with code 1 and without trying a window. Stderr and the log each hold exactly
    // the one line naming both places looked in.
    EXPECT_EQ(code, 1);
    EXPECT_EQ(fake.windowsCreated, 0);
    const std::string line = "Asset folder: not found (looked for \"Assets/\" and \"" + Platform::ExecutableFolder() +
                             "/Assets/\"); the game cannot run without it and ends\n";
    EXPECT_EQ(err, line);
    EXPECT_EQ(log.str(), "ERROR: " + line);
}
