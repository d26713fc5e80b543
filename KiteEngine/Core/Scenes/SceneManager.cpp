// SceneManager: deferred scene loads.
#include "Core/Scenes/SceneManager.h"

#include <exception>
#include <iostream>

#include "Core/Audio/AudioEngine.h"
#include "Core/Engine/Assets.h"
#include "Core/Engine/DataError.h"
#include "Core/Engine/DataErrorCollector.h"
#include "Core/Engine/DebugPrint.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/Message.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Factory/SceneCommit.h"
#include "Core/Graphics/Graphics.h"
#include "Core/Engine/XMLFile.h"
#include "Core/XMLSerialisation/XMLSerialisation.h"

namespace KiteFramework
{
    // Filled by the constructor through ClaimGlobal and handed back by the destructor through
    // ReleaseGlobal; other systems reach the manager through it.
    SceneManager* SCENEMNGR = nullptr;

    SceneManager::SceneManager() : System(ST_SceneManager)
    {
        ClaimGlobal(SCENEMNGR, this);
    }

    SceneManager::~SceneManager()
    {
        ReleaseGlobal(SCENEMNGR, this);
    }

    void SceneManager::Initialise()
    {
        // FallbackFor never goes back to "Untitled", so a scene that fails before any real scene
        // was shown falls back to home instead.
        current = "Untitled";
        if (ENGINE)
            ENGINE->logMessage("System: SceneManager initialised.");
        DebugPrintHandler("System: SceneManager initialised.");
        std::cout << "Current Scene Name: " << current << std::endl;
    }

    void SceneManager::LoadLevel(const std::string& name)
    {
        // Sounds stop when the request is made, not at the switch, which waits until Update finds
        // pending set.
        if (AUDIO)
            AUDIO->StopAll();
        requested = name;
        pending = true;
    }

    namespace
    {
        // The file's document, or false; quiet, as the scene's own load
        // reports what is wrong with it.
        bool ParseQuietly(XMLDocument& document, const std::string& path)
        {
            // The reason in problem is dropped: a file that cannot be read and text that does not
            // parse both just give false.
            std::string text;
            std::string problem;
            return Assets::ReadText(path, text, problem) &&
                   document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
        }

        void ExpectPicturesIn(const XMLElement* element)
        {
            // Walks siblings in a loop and children by recursion, so the text of every element at
            // any depth is passed on as a picture name, whatever the element.
            for (const XMLElement* e = element; e; e = e->NextSiblingElement())
            {
                if (const char* text = e->GetText())
                    GRAPHICS->ExpectFirstSceneTexture(text);
                ExpectPicturesIn(e->FirstChildElement());
            }
        }
    }

    void SceneManager::ExpectPictures(const std::string& name) const
    {
        if (!GRAPHICS || !GameObjectFactory::IsValidFileName(name))
            return;
        // The objects' files lie beside the index, in a folder of its name.
        const std::string indexPath = Assets::Resolve("Scenes/" + name + ".xml");
        // Drops the four characters of ".xml": for ".../Scenes/Level1.xml" the folder is
        // ".../Scenes/Level1/", and object 7 is read from ".../Scenes/Level1/7.xml".
        const std::string folder = indexPath.substr(0, indexPath.size() - 4) + "/";
        XMLDocument index;
        if (!ParseQuietly(index, indexPath))
            return;
        const XMLElement* root = index.FirstChildElement("Scene");
        for (const XMLElement* e = root ? root->FirstChildElement("GameObject") : nullptr; e;
             e = e->NextSiblingElement("GameObject"))
        {
            unsigned id = 0;
            // An object with no readable objectId, or with id 0, has no file of its own and is
            // skipped.
            if (e->QueryUnsignedAttribute("objectId", &id) != tinyxml2::XML_SUCCESS || id == 0)
                continue;
            XMLDocument object;
            if (ParseQuietly(object, folder + std::to_string(id) + ".xml"))
                ExpectPicturesIn(object.RootElement());
        }
    }

    void SceneManager::Update()
    {
        // The load runs here, in the last update of the frame, so no system sees the scene change
        // halfway through a frame.
        if (pending)
            EndLoopLoadLevel();
    }

    void SceneManager::EndLoopLoadLevel()
    {
        // Cleared first: a request made while the scene starts is kept for
        // the next frame.
        pending = false;
        // A copy, because FallBackFrom overwrites requested with the scene to go back to.
        const std::string name = requested;
        const std::string where = "Scene \"" + name + "\"";
        // Runs before the index is read, so that a save cut short is finished or undone before any
        // of its files are parsed.
        const std::vector<std::string> unsettled = RecoverSave(name, where);

        // What goes wrong while the files are read is kept with the scene.
        DataErrorCollector problems;
        std::string indexText;
        XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        // Null when the name is unusable, the file cannot be loaded, or it has no "Scene" root.
        XMLElement* root = ReadSceneRoot(name, where, document, indexText);

        // A player is never left on an empty screen: the scene shown stays
        // until the one to go back to loads, next frame.
        if (!root && FallBackFrom(name, where))
            return;
        // The load now goes ahead, so a later failure may fall back to this scene again.
        fallingBack = false;

        // Sent before current changes and before any object is made; Input takes it to settle the
        // mouse buttons' pending presses.
        Message clear(MsgID::ClearScene);
        if (ENGINE)
            ENGINE->BroadcastMessage(&clear);

        current = name;
        if (!forced.empty())
        {
            // A name set by the Editor through ForceSetCurrentLevel replaces the requested one for
            // this load only.
            current = forced;
            forced.clear();
        }

        // With a null root the old scene is still cleared, and the new one is left empty.
        if (root && FACTORY)
            MakeSceneObjects(root, name, where);

        std::cout << "Scene loaded: " << current << std::endl;
        // The unsettled recovery lines come first, then the read problems; recovery notes that did
        // settle are never counted as problems.
        loadProblems = unsettled;
        for (const std::string& line : problems.Lines())
            loadProblems.push_back(line);
        AnnounceLoaded(where);
        if (FACTORY && GameObjectFactory::KeepsFileTexts())
            FACTORY->RememberLoadedScene(root ? indexText : std::string());
        // Raised before the checks and the listener run, so they already see the new count.
        ++loadCount;
        for (const LoadCheck& check : loadChecks)
            check(current);
        if (loadListener)
            loadListener();
    }

    std::vector<std::string> SceneManager::RecoverSave(const std::string& name, const std::string& where)
    {
        // A save cut short is finished or undone before anything is read, so
        // that the scene is whole; it is not one of the scene's problems,
        // unless it could be neither: the files read are then part new, part
        // old.
        recoveryNotes.clear();
        std::vector<std::string> unsettled;
        if (!GameObjectFactory::IsValidFileName(name))
            return unsettled;
        // Every asset root's Scenes folder is checked; failed is set per root, so all the lines
        // from one root go either to unsettled or to recoveryNotes.
        for (const std::string& root : Assets::Roots())
        {
            bool failed = false;
            for (const std::string& what : SceneCommit::Recover(root + "Scenes/", name, &failed))
            {
                ReportDataError(where, what);
                (failed ? unsettled : recoveryNotes).push_back(where + ": " + what);
            }
        }
        return unsettled;
    }

    XMLElement* SceneManager::ReadSceneRoot(const std::string& name, const std::string& where,
                                            XMLDocument& document, std::string& indexText) const
    {
        if (!GameObjectFactory::IsValidFileName(name))
        {
            ReportDataError(where, "not a usable scene name; the scene is empty");
            return nullptr;
        }
        XMLElement* root = nullptr;
        const std::string path = Assets::Resolve("Scenes/" + name + ".xml");
        // The missing-root report is made only when the file loaded; the assignment inside the
        // condition sets root on the way.
        if (LoadXMLFile(document, path, where, &indexText) && !(root = document.FirstChildElement("Scene")))
            ReportDataError(where, "\"" + path + "\" has no \"Scene\" root");
        return root;
    }

    bool SceneManager::FallBackFrom(const std::string& name, const std::string& where)
    {
        const std::string back = FallbackFor(name);
        if (back.empty())
            return false;
        std::cout << where << " cannot be shown; back to \"" << back << "\"" << std::endl;
        // Setting pending again makes the next frame's Update load back; because ClearScene was
        // not sent, the scene shown stays until then.
        requested = back;
        pending = true;
        // Tells FallbackFor that current has already failed as a way back, so that the next
        // fallback goes home.
        fallingBack = true;
        return true;
    }

    void SceneManager::MakeSceneObjects(XMLElement* root, const std::string& name, const std::string& where)
    {
        for (XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        {
            // Any other child is reported and skipped rather than stopping the load.
            if (std::string(e->Name()) != "GameObject")
            {
                ReportDataError(where, "unexpected element \"" + std::string(e->Name()) + "\" skipped");
                continue;
            }
            try
            {
                FACTORY->UnserialiseGameObject(e, name);
            }
            catch (const std::exception& error)
            {
                // Only the object that threw is lost; the objects after it are still made.
                ReportDataError(where, std::string("object skipped: ") + error.what());
            }
        }
    }

    void SceneManager::AnnounceLoaded(const std::string& where)
    {
        if (!ENGINE)
            return;
        Message loaded(MsgID::SceneLoaded);
        ENGINE->BroadcastMessage(&loaded);
        // Start is sent only while the game plays; the editor sends it when PLAY begins.
        if (ENGINE->GetEngineStatus(ES_GAMEPLAYING))
        {
            Message start(MsgID::Start);
            try
            {
                ENGINE->BroadcastMessage(&start);
            }
            catch (const std::exception& error)
            {
                // Caught so that a failing start still leaves the time factor set below.
                ReportDataError(where, std::string("starting the scene failed: ") + error.what());
            }
        }
        // A scene opened in the editor waits, still, until PLAY.
        const bool editing = ENGINE->GetEngineStatus(ES_EDITORVIEW) && !ENGINE->GetEngineStatus(ES_GAMEPLAYING);
        // Time stands still only in the editor view with the game stopped; everywhere else it runs
        // at 1.
        ENGINE->SetTimeFactor(editing ? 0.0f : 1.0f);
    }

    std::string SceneManager::FallbackFor(const std::string& failed) const
    {
        // The editor shows what it was asked for, even empty.
        if (!ENGINE || !ENGINE->GetEngineStatus(ES_GAMEPLAYING) || ENGINE->GetEngineStatus(ES_EDITORVIEW))
            return std::string();
        // First the scene the player came from, then home, then nothing.
        if (!fallingBack && !current.empty() && current != "Untitled" && current != failed)
            return current;
        // Traced: failing "A" while on "B" gives "B"; if "B" then fails, fallingBack skips current
        // and gives home; if home itself fails, failed equals home and the empty string shows it
        // empty.
        if (failed != home && !home.empty())
            return home;
        return std::string();
    }
}
