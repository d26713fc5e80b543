// Editor: the scene and archetype files behind the menus and keys: saving,
// saving under a new name, new scenes, opening scenes, making archetypes.
#include <unistd.h>

#include <filesystem>

#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Editor/Editor.h"
#include "Core/Engine/Assets.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/Message.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Factory/SceneCommit.h"
#include "Core/Objects/GameObject.h"
#include "Core/Scenes/SceneManager.h"

namespace fs = std::filesystem;

namespace KiteFramework
{
    // Prints the line and returns true only while the game is playing, so each caller refuses with
    // its own message in one test; when editing it prints nothing and returns false.
    bool Editor::RefusedWhilePlaying(const std::string& line)
    {
        if (!IsPlaying())
            return false;
        Print(line);
        return true;
    }

    // Writes the current level under name through the factory and reports any problem itself;
    // returns true only when the factory's result says the whole save went through. SaveScene and
    // SaveSceneAs check the name and the load state before calling it.
    bool Editor::WriteSceneFiles(const std::string& name)
    {
        // With no factory there is nothing to write, and the failure prints nothing.
        if (!FACTORY)
            return false;
        // An object read only in part and edited since would be written
        // without what its file held beyond the part read.
        const std::vector<std::string> edited = FACTORY->EditedIncompleteObjects();
        if (!edited.empty())
        {
            // Only the first object is named and the rest are counted: three edited objects print
            // the first name and " (and 2 more)".
            Print("Save refused: " + edited.front() +
                  (edited.size() > 1 ? " (and " + std::to_string(edited.size() - 1) + " more)" : "") +
                  " did not load completely from its file and has been edited since; neither its file's own text "
                  "nor all that the file held can be written. Mend the file and open the scene again.");
            return false;
        }
        const GameObjectFactory::SaveResult result = FACTORY->SaveLevel(name);
        // Unwritten objects do not stop the save: they are reported here, and the outcome is still
        // judged by result.saved below.
        if (!result.unwritten.empty())
        {
            std::string objects;
            for (const std::string& object : result.unwritten)
                objects += (objects.empty() ? "" : ", ") + object;
            Print("Scene \"" + name + "\": no file is written for " + objects +
                  ": it could not be read when the scene was opened; the scene lists the object without it.");
        }
        if (result.saved)
            return true;
        // The factory's reason, when it gave one, goes in brackets into whichever failure message
        // follows.
        const std::string why = result.problem.empty() ? "" : " (" + result.problem + ")";
        // No new files means the old save is intact, so the message can say the files are
        // unchanged.
        if (result.newFiles.empty())
        {
            Print("Save failed: scene \"" + name + "\" was not saved; its files are unchanged" + why + ".");
            return false;
        }
        // Otherwise some files hold the new save and the rest hold the old one; they are joined
        // with commas so the user can see which are new.
        std::string files;
        for (const std::string& file : result.newFiles)
            files += (files.empty() ? "" : ", ") + file;
        Print("Save failed: scene \"" + name + "\" is saved only in part" + why + ": the new save is in " + files +
              "; its other files hold the old one. Opening the scene again finishes or undoes the save.");
        return false;
    }

    // The shared end of a successful save: the current level becomes the baseline that
    // HasUnsavedChanges compares against, and the scene list is refreshed so that a new name shows
    // up.
    void Editor::Saved(const std::string& line)
    {
        Print(line);
        RememberSavedState();
        RefreshSceneList();
    }

    // A plain save is tried first; the save-as dialog opens only when that save failed while the
    // open scene is unsafe to save and the game is not playing.
    void Editor::SaveOrAskForName()
    {
        // A scene that did not load is saved only under a new name.
        if (!SaveScene() && IsSceneUnsafeToSave() && !IsPlaying())
            StartSaveAs();
    }

    bool Editor::SaveScene()
    {
        // Loads are noted first so that a scene loaded since the last check has set or cleared
        // unsafeScene before the tests below read it.
        NoteSceneLoads();
        // The name is read before the playing test; with no scene manager it is empty, and
        // IsSavableSceneName decides whether that can be saved.
        const std::string name = SCENEMNGR ? SCENEMNGR->GetCurrentSceneName() : std::string();
        if (RefusedWhilePlaying(kStopBeforeSaving))
            return false;
        if (!IsSavableSceneName(name))
        {
            Print("Save refused: \"" + name + "\" cannot be a scene's name; use Save Scene As.");
            return false;
        }
        // A scene with load problems holds only the part that was read, so saving it would replace
        // its files and lose the rest.
        if (IsSceneUnsafeToSave())
        {
            Print("Save refused: scene \"" + name + "\" did not load completely; saving would replace its files "
                  "with the part that was read. Save it under a new name, or mend the file and open it again.");
            return false;
        }
        if (!WriteSceneFiles(name))
            return false;
        Saved("Saved scene \"" + name + "\".");
        return true;
    }

    // Makes the same checks as SaveScene, but on the caller's name. Only the exact name held as
    // unsafe is refused, so a scene that did not load completely can still be saved under any
    // other valid name.
    bool Editor::SaveSceneAs(const std::string& name)
    {
        NoteSceneLoads();
        if (RefusedWhilePlaying(kStopBeforeSaving))
            return false;
        if (!IsSavableSceneName(name))
        {
            Print("Save refused: \"" + name + "\" cannot be a scene's name.");
            return false;
        }
        // unsafeScene is a name, so this refusal holds whichever scene is open now.
        if (name == unsafeScene)
        {
            Print("Save refused: scene \"" + name + "\" did not load completely and is not saved over; "
                  "choose a new name.");
            return false;
        }
        if (!WriteSceneFiles(name))
            return false;
        // The scene goes on under its new name at once, and it is saved.
        SetCurrentSceneName(name);
        Saved("Saved scene as \"" + name + "\".");
        return true;
    }

    // The checks run in this order: playing, name, existing file, unsaved changes. The last one
    // parks the request in pending and pendingName for the unsaved-changes popup, whose answer
    // later calls DoCreateNewScene.
    bool Editor::CreateNewScene(const std::string& name)
    {
        if (RefusedWhilePlaying(kStopBeforeNewScene))
            return false;
        if (!IsSavableSceneName(name))
        {
            Print("New Scene refused: \"" + name + "\" cannot be a scene's name.");
            return false;
        }
        const std::string folder = Assets::Root() + "Scenes";
        std::error_code ec;
        // fs::exists returns false when it hits an error (ec is set), so a check that cannot be
        // made lets the request through.
        if (fs::exists(folder + "/" + name + ".xml", ec))
        {
            Print("New Scene refused: \"" + name + "\" already exists and is never emptied; open it instead.");
            return false;
        }
        // Returns false even though the scene may still be made: the popup's answer decides.
        if (HasUnsavedChanges())
        {
            pending = PendingAction::NewScene;
            pendingName = name;
            openUnsavedPopup = true;
            Print("New Scene: the open scene has unsaved changes. " + UnsavedQuestion());
            return false;
        }
        return DoCreateNewScene(name);
    }

    // Clears the open scene, renames it and writes the empty scene. The write test comes first
    // because once the clear goes out the old scene is gone.
    bool Editor::DoCreateNewScene(const std::string& name)
    {
        const std::string folder = Assets::Root() + "Scenes";
        // Nothing is cleared unless the empty scene can be written.
        if (::access(folder.c_str(), W_OK) != 0)
        {
            Print("New Scene failed: the scenes folder cannot be written; the open scene is kept.");
            return false;
        }
        // The inspector lets go of the current object before the scene is cleared.
        ClearInspecting();
        if (ENGINE)
        {
            Message clear(MsgID::ClearScene);
            ENGINE->BroadcastMessage(&clear);
        }
        // The name is set before serialising, so the empty scene is written under the new name.
        SetCurrentSceneName(name);
        // If this write fails, the old scene has already been cleared and renamed, and the editor
        // stays on an empty scene called name.
        if (!FACTORY || !FACTORY->SerialiseLevel(name))
        {
            Print("New Scene: \"" + name + "\" could not be written.");
            return false;
        }
        Print("New Scene: " + name);
        // A fresh scene had no load problems, so no name stays held as unsafe, and the saved
        // baseline becomes the empty scene just written.
        unsafeScene.clear();
        RememberSavedState();
        RefreshSceneList();
        return true;
    }

    // With unsaved changes the request waits in pending for the popup; otherwise the scene opens
    // at once.
    void Editor::OpenScene(const std::string& name)
    {
        if (HasUnsavedChanges())
        {
            pending = PendingAction::OpenScene;
            pendingName = name;
            openUnsavedPopup = true;
            Print("Opening \"" + name + "\": the open scene has unsaved changes. " + UnsavedQuestion());
            return;
        }
        DoOpenScene(name);
    }

    // Deletes the play snapshot, found by the name SnapshotName gives, from the resolved Scenes
    // folder.
    void Editor::RemoveSnapshot()
    {
        SceneCommit::RemoveScene(Assets::Resolve("Scenes") + "/", SnapshotName());
    }

    void Editor::DoOpenScene(const std::string& name)
    {
        ClearInspecting();
        // A scene opened while playing, or before the stopped one is back,
        // leaves the snapshot unread for good.
        if (snapshotTaken || restoringSnapshot)
            RemoveSnapshot();
        // Cleared so that NoteSceneLoads reads the next load as a new scene, with its own load
        // problems, and not as the snapshot coming back.
        restoringSnapshot = false;
        if (SCENEMNGR)
            SCENEMNGR->LoadLevel(name);
        Print("Opening scene: " + name);
        // Opening a scene always returns to editing.
        if (ENGINE)
        {
            ENGINE->SetEngineStatus(ES_GAMEPLAYING, false);
            ENGINE->SetTimeFactor(0.0f);
        }
        // The snapshot was removed above or never taken, so none is left to restore.
        snapshotTaken = false;
    }

    // Exists asks the caller to confirm a replace, and a second call with replace set performs it.
    // Saved covers both a new and a replaced archetype. Failed covers playing, no selection, no
    // archetype system and a failed write.
    Editor::ArchetypeResult Editor::CreateArchetype(const std::string& name, bool replace)
    {
        GameObject* object = GetInspecting();
        if (IsPlaying())
        {
            Print("Stop the game before making an archetype.");
            return ArchetypeResult::Failed;
        }
        // No selection or no archetype system fails without a message.
        if (!object || !ARCHETYPESYS)
            return ArchetypeResult::Failed;
        const bool exists = ARCHETYPESYS->Exists(name);
        if (exists && !replace)
        {
            Print("Archetype \"" + name + "\" already exists; it is replaced only when you say so.");
            return ArchetypeResult::Exists;
        }
        if (!ARCHETYPESYS->MakeArchetypeAndSerialise(name, object))
        {
            Print("Archetype \"" + name + "\" was not saved.");
            return ArchetypeResult::Failed;
        }
        // A new archetype has no loaded copy to refresh, so the work is done.
        if (!exists)
        {
            Print("Archetype \"" + name + "\" saved.");
            return ArchetypeResult::Saved;
        }
        // New copies come from the new file from now on.
        if (!ARCHETYPESYS->ReloadArchetype(name))
        {
            // This still counts as Saved, because the file itself was written.
            Print("Archetype \"" + name + "\" replaced, but its file could not be read back; new copies follow it "
                  "after a restart.");
            return ArchetypeResult::Saved;
        }
        Print("Archetype \"" + name + "\" replaced and reloaded.");
        return ArchetypeResult::Saved;
    }
}
