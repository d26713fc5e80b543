// The game's start-up and teardown.
#include "StartUp/GameStartUp.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Audio/AudioEngine.h"
#include "Core/Engine/Assets.h"
#include "Core/Engine/DataError.h"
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
#include "Flow/LevelCheck.h"
#include "Platform/Platform.h"
#include "StartUp/Configuration.h"
#include "StartUp/Game.h"

namespace KiteFramework
{
    bool AddGameSystems(Engine& engine, const Configuration& configuration)
    {
        auto* window = new Win32System(configuration.title.c_str(), configuration.width, configuration.height);
        engine.AddSystem(window);
        if (!window->HasWindow())
            return false;

        engine.AddSystem(new Input());
        engine.AddSystem(new GameObjectFactory());
        engine.AddSystem(new AudioEngine());
        engine.AddSystem(new GameLogic());
        engine.AddSystem(new GraphNetwork());
        engine.AddSystem(new UISystem());
        engine.AddSystem(new ArchetypeSystem());
        engine.AddSystem(new Physics());
        engine.AddSystem(new Graphics(window->GetWindowHandleAddress(), configuration.width, configuration.height));
        if (GRAPHICS)
            GRAPHICS->SetBG(0.33f, 0.33f, 0.33f, 0.0f);
        engine.AddSystem(new SceneManager());
        // A level's data is checked as it is loaded, in the game and in the
        // editor alike.
        if (SCENEMNGR)
            SCENEMNGR->AddLoadCheck(&LevelCheck::Run);
        return true;
    }

    int RunGame()
    {
        return RunHost("KiteGame", HostSteps());
    }

    namespace
    {
        // Whether one of the asset trees is there; when none is, says so
        // once, naming where it was looked for.
        bool FindAssetFolder()
        {
            std::string looked;
            for (const std::string& root : Assets::Roots())
            {
                std::error_code ec;
                if (std::filesystem::is_directory(root, ec))
                    return true;
                looked += (looked.empty() ? "\"" : " and \"") + root + "\"";
            }
            ReportDataError("Asset folder", "not found (looked for " + looked +
                                                "); the game cannot run without it and ends");
            return false;
        }
    }

    int RunHost(const char* program, const HostSteps& steps)
    {
        // The engine first, so that a report on the file reaches log.txt.
        auto* engine = new Engine();
        // Without pictures, scenes and shaders there is nothing to show: no
        // window, no line per missing file.
        if (!FindAssetFolder())
        {
            engine->CleanEngine();
            delete engine;
            return 1;
        }
        // What start-up reads is read on a thread of its own while the window
        // and the systems are made. The platform's video starts first: it may
        // start a helper process, and a process is best split off before a
        // reading thread is busy allocating.
        int desktopWidth = 0;
        int desktopHeight = 0;
        if (!steps.composedText)
            Platform::Get().ReadNoComposedText();
        Platform::Get().GetDesktopSize(desktopWidth, desktopHeight);
        engine->StartReadAhead();
        const Configuration configuration = ReadConfiguration("Configuration.txt");
        if (steps.beforeSystems)
            steps.beforeSystems(*engine);
        if (!AddGameSystems(*engine, configuration))
        {
            std::cerr << program << ": the game window could not be created; exiting." << std::endl;
            engine->CleanEngine();
            delete engine;
            return 1;
        }
        if (steps.afterSystems)
            steps.afterSystems(*engine);
        engine->AddAndInitialiseGame(new Game());
        engine->Initialise();
        if (WINDOWSSYSTEM)
            WINDOWSSYSTEM->ActivateWindow();
        engine->Loop();
        engine->CleanEngine();
        delete engine;
        return 0;
    }
}
