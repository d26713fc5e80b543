// Editor: the main menu bar, the keyboard shortcuts and the file actions
// behind them (scenes, archetypes, assets, the project folder, objects).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>

#include <imgui.h>

#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Audio/AudioEngine.h"
#include "Core/Editor/Editor.h"
#include "Core/Editor/FileBrowser.h"
#include "Core/Engine/Assets.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/Message.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Factory/SceneCommit.h"
#include "Core/Graphics/Graphics.h"
#include "Core/Graphics/Mesh.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/Transform.h"
#include "Core/Scenes/SceneManager.h"
#include "Core/Waypoints/VertexNode.h"
#include "Core/Window/Win32System.h"
#include "Platform/VirtualKeys.h"

// Declared so that posix_spawnp below can pass the editor's own environment on to the program it
// starts.
extern char** environ;

namespace fs = std::filesystem;

namespace KiteFramework
{
    namespace
    {
        // The single spelling of the play snapshot's name: the scene browsers reserve it,
        // IsSavableSceneName rejects it, IsSnapshotEntry hides its files and DrawFileBrowser
        // refuses to open it.
        const char* const kSnapshotName = "tmp";

        // With repeat true a held key fires again at the GUI's key-repeat rate; with false it
        // fires once per press, which the save, open and new-scene shortcuts rely on.
        bool Pressed(int vk, bool repeat)
        {
            return ImGui::IsKeyPressed(vk, repeat);
        }

        // The scene folder's browser: scene files only, no folders to walk
        // into; the play snapshot is neither offered nor a name to save under.
        FileBrowser::Options SceneBrowser(FileBrowser::Mode mode, const char* title)
        {
            // Built fresh on each call, so the Save As, New Scene and Open Scene dialogs differ
            // only in mode and title, plus whatever the caller changes afterwards.
            FileBrowser::Options o;
            o.mode = mode;
            o.title = title;
            o.root = Assets::Root() + "Scenes";
            o.extension = ".xml";
            o.reserved = {kSnapshotName};
            o.browseFolders = false;
            return o;
        }
    }

    // Other files compare against this rather than against a literal of their own, so the name
    // lives in one place.
    const char* Editor::SnapshotName()
    {
        return kSnapshotName;
    }

    // Only the scenes folder is matched, and the folder must be given with its trailing slash:
    // ("Scenes/", "tmp.xml") is hidden, while ("Scenes", "tmp.xml") and ("Textures/", "tmp.xml")
    // are not.
    bool Editor::IsSnapshotEntry(const std::string& assetFolder, const std::string& entry)
    {
        const std::string snapshot = kSnapshotName;
        // Nor the lock saves take in the scenes folder.
        return assetFolder == "Scenes/" &&
               (entry == snapshot || entry == snapshot + ".xml" || entry == SceneCommit::LockName());
    }

    // Both conditions must hold: the snapshot's name is refused even when the factory would accept
    // it as a file name.
    bool Editor::IsSavableSceneName(const std::string& name)
    {
        return name != kSnapshotName && GameObjectFactory::IsValidFileName(name);
    }

    // The folder is cut at the last '/' or '\\', then the name is cut at the first ".xml":
    // "Assets/Scenes/Level1.xml" gives "Level1", "a.xml.bak" gives "a", and a name without ".xml"
    // comes back whole.
    std::string Editor::SceneNameFromPath(const std::string& path)
    {
        const std::size_t slash = path.find_last_of("/\\");
        std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::size_t at = file.find(".xml");
        return at == std::string::npos ? file : file.substr(0, at);
    }

    // Does nothing when there is no scene manager; it only sets the current name and loads
    // nothing.
    void Editor::SetCurrentSceneName(const std::string& name)
    {
        if (SCENEMNGR)
            SCENEMNGR->current = name;
    }

    // Returns quietly without a window or a scene manager. The window is touched only when the
    // composed title differs from the last one shown, so calling this every frame costs one
    // comparison when nothing changed.
    void Editor::UpdateWindowTitle()
    {
        Platform::Window* window = WINDOWSSYSTEM ? WINDOWSSYSTEM->GetWindow() : nullptr;
        if (!window || !SCENEMNGR)
            return;
        // While the game plays, the edits are those made before PLAY.
        const std::string scene = IsPlaying() ? rememberedScene : SCENEMNGR->GetCurrentSceneName();
        // Example: scene "Level1" with unsaved changes gives "Level1* - " followed by the
        // program's own title; after a save it gives "Level1 - " and the same title.
        const std::string title = scene + (HasUnsavedChanges() ? "*" : "") + " - " + WINDOWSSYSTEM->GetTitle();
        if (title == shownTitle)
            return;
        shownTitle = title;
        window->SetTitle(title);
    }

    // Each of the four open flags is rewritten every frame from its BeginMenu result, so it only
    // ever holds this frame's state. EndMenu is called only when BeginMenu returned true, as the
    // GUI library requires.
    void Editor::MainMenuBar()
    {
        if (!ImGui::BeginMainMenuBar())
            return;
        fileMenuOpen = ImGui::BeginMenu("File");
        if (fileMenuOpen)
        {
            FileMenu();
            ImGui::EndMenu();
        }
        createMenuOpen = ImGui::BeginMenu("Create");
        if (createMenuOpen)
        {
            CreateMenu();
            ImGui::EndMenu();
        }
        helpMenuOpen = ImGui::BeginMenu("Help");
        if (helpMenuOpen)
        {
            ImGui::TextUnformatted("Help menu.");
            ImGui::TextUnformatted("Click an object in the scene to select it, again at the same point for what");
            ImGui::TextUnformatted("lies under it; Translate, Scale and Rotate");
            ImGui::TextUnformatted("then drag it. Delete removes it, F3 duplicates it, Ctrl-S saves.");
            ImGui::EndMenu();
        }
        aboutMenuOpen = ImGui::BeginMenu("About");
        if (aboutMenuOpen)
        {
            ImGui::TextUnformatted("Blue Otter's KiteEngine Editor.");
            ImGui::Text("Using ImGUI version %s", ImGui::GetVersion());
            ImGui::TextUnformatted("ImGui is licensed under the MIT License.");
            ImGui::EndMenu();
        }
        ImGui::EndMainMenuBar();
    }

    // New Scene, Save Scene and Save Scene As are greyed out while playing. Open Scene and Load
    // scene stay enabled, and OpenSceneCancelled returns a cancelled open to editing.
    void Editor::FileMenu()
    {
        // Saving while playing would write the running game's objects.
        const bool editing = !IsPlaying();
        if (ImGui::MenuItem("Load Assets"))
            StartLoadAsset();
        if (ImGui::MenuItem("Open Project Folder"))
            OpenProjectFolder();
        if (ImGui::MenuItem("New Scene", "Ctrl-N", false, editing))
            StartNewScene();
        if (ImGui::MenuItem("Open Scene", "Ctrl-O"))
            StartOpenScene();
        if (ImGui::BeginMenu("Load scene"))
        {
            // The choice is acted on only after EndMenu, so the menu's begin/end pair is finished
            // before a scene is opened.
            std::string chosen;
            for (const std::string& name : sceneList)
                if (ImGui::MenuItem(name.c_str()))
                    chosen = name;
            ImGui::EndMenu();
            if (!chosen.empty())
                OpenScene(chosen);
        }
        if (ImGui::MenuItem("Save Scene", "Ctrl-S", false, editing))
            SaveOrAskForName();
        if (ImGui::MenuItem("Save Scene As", "Ctrl-Alt-S", false, editing))
            StartSaveAs();
        if (ImGui::BeginMenu("Show Panels"))
        {
            ImGui::Checkbox("Reflection", &showReflection);
            ImGui::Checkbox("Console", &showConsole);
            ImGui::Checkbox("Hierarchy", &showHierarchy);
            ImGui::Checkbox("Inspector", &showInspector);
            ImGui::Checkbox("Explorer", &showExplorer);
            ImGui::Checkbox("User Guide", &showUserGuide);
            ImGui::EndMenu();
        }
        if (ImGui::MenuItem("Exit"))
            Exit();
    }

    void Editor::CreateMenu()
    {
        const bool editing = !IsPlaying();
        // Button is evaluated first, so it is still drawn while playing and a click on it is
        // simply ignored; the other order would hide the button.
        if (ImGui::Button("Archetype") && editing)
        {
            std::cout << "Creating Archetype" << std::endl;
            openArchetypePopup = true;
        }
        if (ImGui::BeginMenu("Add Archetype"))
        {
            std::string chosen;
            // With no archetype system or an empty map, a single item is shown, and clicking it
            // does nothing.
            if (!ARCHETYPESYS || ARCHETYPESYS->GetArcheMap().empty())
                ImGui::MenuItem("No archetype(s) detected!");
            else
                for (const auto& entry : ARCHETYPESYS->GetArcheMap())
                    if (ImGui::MenuItem(entry.first.c_str()))
                        chosen = entry.first;
            ImGui::EndMenu();
            if (!chosen.empty())
            {
                // The chosen archetype is cloned at the origin, and its Transform, if it has one,
                // is put at the origin as well.
                GameObject* clone = InstantiateClone(ARCHETYPESYS->FindArchetype(chosen), 0.0f, 0.0f, 0.0f);
                if (Transform* t = clone ? clone->GetComponent<Transform>() : nullptr)
                    t->SetTrans(0.0f, 0.0f);
            }
        }
        if (ImGui::BeginMenu("Add"))
        {
            if (ImGui::MenuItem("Empty Game Object"))
                AddObject();
            // Each entry's member pointer is called on this editor; that call adds the archetype
            // of the same name, or prints a line when there is none.
            for (const AddEntry& entry : AddMenuArchetypes())
                if (ImGui::MenuItem(entry.label))
                    (this->*entry.add)();
            ImGui::EndMenu();
        }
        // Enabled only while something is selected. The selection is cleared right after removal,
        // so the inspector stops showing the object being destroyed.
        if (ImGui::MenuItem("Remove", "Delete", false, GetInspecting() != nullptr))
        {
            RemoveObject(GetInspecting());
            ClearInspecting();
        }
    }

    // The popup has two states. It asks for a name, or, while archetypeToReplace is non-empty, it
    // asks for a yes to replace the archetype of that name.
    void Editor::ArchetypePopup()
    {
        // Opened here, outside the menu, so that the popup outlives it.
        if (openArchetypePopup)
        {
            // The flag is reset at once, so the popup is opened a single time per request rather
            // than reopened every frame.
            ImGui::OpenPopup("ArchetypePopup");
            openArchetypePopup = false;
        }
        if (!ImGui::BeginPopupModal("ArchetypePopup", nullptr, ImGuiWindowFlags_AlwaysAutoResize))
            return;
        ImGui::TextUnformatted("Enter archetype name:\n");
        ImGui::SameLine();
        ImGui::TextDisabled("(?)");
        if (ImGui::IsItemHovered())
        {
            ImGui::BeginTooltip();
            ImGui::PushTextWrapPos(450.0f);
            ImGui::TextUnformatted("Max number of characters is 256, no spaces allowed.\n");
            ImGui::PopTextWrapPos();
            ImGui::EndTooltip();
        }
        ImGui::Separator();
        // The name is what one types first; Enter is OK.
        if (ImGui::IsWindowAppearing())
            ImGui::SetKeyboardFocusHere();
        // Blanks cannot be typed, the text is selected when the field is focused, and entered is
        // true only on the frame Enter is pressed.
        const bool entered = ImGui::InputText("##ArchetypeName", archetypeName.data(), archetypeName.size(),
                                              ImGuiInputTextFlags_CharsNoBlank | ImGuiInputTextFlags_AutoSelectAll |
                                                  ImGuiInputTextFlags_EnterReturnsTrue);
        // In this state the OK button is not drawn. The name stored when Exists came back is the
        // one replaced, even if the field is edited meanwhile.
        if (!archetypeToReplace.empty())
        {
            // An archetype of that name exists: replacing it needs a yes.
            ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.2f, 1.0f), "An archetype named \"%s\" already exists.",
                               archetypeToReplace.c_str());
            ImGui::TextUnformatted("Replace it with the selected object?");
            if (ImGui::Button("Replace", ImVec2(120.0f, 0.0f)))
            {
                // Replace passes replace = true. Only a successful write clears the selection, but
                // in either case the question ends and the popup closes.
                if (CreateArchetype(archetypeToReplace, true) == ArchetypeResult::Saved)
                    ClearInspecting();
                archetypeToReplace.clear();
                ImGui::CloseCurrentPopup();
            }
            ImGui::SameLine();
            // Escape also cancels; repeat is false, so a held Escape counts once.
            if (ImGui::Button("Cancel", ImVec2(120.0f, 0.0f)) || ImGui::IsKeyPressed(VK::Escape, false))
            {
                archetypeToReplace.clear();
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
            return;
        }
        if (ImGui::Button("OK", ImVec2(120.0f, 0.0f)) || entered)
        {
            // With nothing selected the result is Failed and CreateArchetype is not called, so the
            // popup just closes.
            const ArchetypeResult result = GetInspecting() ? CreateArchetype(archetypeName.data()) : ArchetypeResult::Failed;
            // Exists leaves the popup open; from the next frame it shows the replace question for
            // this name.
            if (result == ArchetypeResult::Exists)
                archetypeToReplace = archetypeName.data();
            else
            {
                // Any other result closes the popup; only Saved also clears the selection.
                if (result == ArchetypeResult::Saved)
                    ClearInspecting();
                ImGui::CloseCurrentPopup();
            }
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel", ImVec2(120.0f, 0.0f)) || ImGui::IsKeyPressed(VK::Escape, false))
            ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }

    void Editor::CheckIO()
    {
        // Without a GUI context there is no IO state to read.
        if (!ImGui::GetCurrentContext())
            return;
        const ImGuiIO& io = ImGui::GetIO();
        // Keys meant for a dialog or a pop-up are not shortcuts.
        if (browser->IsOpen() || ImGui::IsPopupOpen("ArchetypePopup") || linkPopup || messagePopup ||
            IsAskingAboutUnsaved())
            return;
        // Nor are keys typed into a field, but for Ctrl+S, which types nothing.
        if (io.WantTextInput)
        {
            // Alt is excluded, so Ctrl-Alt-S (Save As) does nothing while a field has the
            // keyboard; repeat is false, so a held key saves once.
            if (io.KeyCtrl && !io.KeyAlt && Pressed('S', false))
                SaveOrAskForName();
            return;
        }
        // Delete repeats while held, but the selection is cleared after the first removal, so a
        // held key takes only one object.
        if (Pressed(VK::Delete, true) && GetInspecting())
        {
            RemoveObject(GetInspecting());
            ClearInspecting();
        }
        // The first two keys counted from F1 toggle two views that exclude each other: switching
        // either one turns the other off.
        if (Pressed(VK::F1, true))
        {
            spriteEditorShown = !spriteEditorShown;
            performanceShown = false;
        }
        if (Pressed(VK::F1 + 1, true))
        {
            performanceShown = !performanceShown;
            spriteEditorShown = false;
        }
        // This key repeats, and each duplicate becomes the selection, so holding it keeps
        // duplicating the newest copy.
        if (Pressed(VK::F1 + 2, true))
            DuplicateInspected();
        // The remaining shortcuts need Ctrl.
        if (!io.KeyCtrl)
            return;
        // Ctrl-S saves, Ctrl-Alt-S opens Save As.
        if (Pressed('S', false))
        {
            if (io.KeyAlt)
                StartSaveAs();
            else
                SaveOrAskForName();
        }
        // Ctrl-O opens a scene, Ctrl-Alt-O opens the project folder.
        if (Pressed('O', false))
        {
            if (io.KeyAlt)
                OpenProjectFolder();
            else
                StartOpenScene();
        }
        // Ctrl-N asks for a new scene, with or without Alt.
        if (Pressed('N', false))
            StartNewScene();
    }

    void Editor::DuplicateInspected()
    {
        GameObject* original = GetInspecting();
        if (!original || !FACTORY)
            return;
        // The whole tree moves beside the original, keeping its shape.
        const Transform* t = original->GetComponent<Transform>();
        // The shift is worked out from the root alone and applied to every copy. Example: root at
        // (100, 50) and BesideOf gives (200, 50), so the shift is (100, 0) and a child at (120,
        // 80) is copied to (220, 80).
        const Vector2D shift = t ? BesideOf(*t) - t->GetTransVec() : Vector2D();
        unsigned made = 0;
        unsigned unlabelled = 0;
        GameObject* copy = CopyTree(*original, shift, made, unlabelled);
        // Only a failed clone of the root itself stops here, and then nothing is printed.
        if (!copy)
            return;
        GameObject* parent = original->GetParent();
        // The copy's children were already attached in CopyTree; only the root needs the
        // original's parent.
        if (parent)
            copy->AddParent(parent);
        // NameApartFrom looks names up through the factory, so the copy gets a name no found
        // object has.
        copy->setName(NameApartFrom(original->getName()));
        std::string line = "Duplicated \"" + original->getName() + "\" (id " + std::to_string(original->GetId()) +
                           ") as \"" + copy->getName() + "\" (id " + std::to_string(copy->GetId()) + ") beside it";
        // made includes the root, so made - 1 objects sit under it.
        if (made > 1)
            line += ", with " + std::to_string(made - 1) + " object(s) under it";
        if (parent)
            line += ", under \"" + parent->getName() + "\" (id " + std::to_string(parent->GetId()) + ")";
        Print(line + ".");
        if (unlabelled > 0)
            Print("Not copied: the waypoint labels and links of " + std::to_string(unlabelled) +
                  " node(s), which belong to one node each; label the copies in the inspector.");
        // TurnDebug is turned off before the selection changes and back on after it, around the
        // switch to the copy.
        TurnDebug(false);
        SetInspecting(copy);
        TurnDebug(true);
        // The hierarchy panel then scrolls to the copy with its parents open.
        revealInHierarchy = ObjectHandle(copy);
    }

    GameObject* Editor::CopyTree(const GameObject& original, const Vector2D& shift, unsigned& made,
                                 unsigned& unlabelled)
    {
        const Transform* t = original.GetComponent<Transform>();
        // An object without a Transform is cloned at the origin with rotation 0.
        const Vector2D at = t ? t->GetTransVec() + shift : Vector2D();
        GameObject* copy = InstantiateClone(&original, at.x, at.y, t ? t->GetRotation() : 0.0f);
        if (!copy)
            return nullptr;
        ++made;
        const VertexNode* node = original.GetComponent<VertexNode>();
        // Each original node that carries a label adds one to the count reported afterwards.
        if (node && !node->Label().empty())
            ++unlabelled;
        // Each copy is numbered before those under it, as in a saved scene.
        const std::vector<GameObject*> children = original.GetChildren();
        for (GameObject* child : children)
            if (GameObject* childCopy = CopyTree(*child, shift, made, unlabelled))
                childCopy->AddParent(copy);
        return copy;
    }

    Vector2D Editor::BesideOf(const Transform& original) const
    {
        // Next to it on the right, touching, so that both can be seen and
        // picked; on the left when the right would leave the view.
        const float unit = graphics && graphics->pixelsPerUnit > 0 ? static_cast<float>(graphics->pixelsPerUnit) : 100.0f;
        // The absolute value handles mirrored scales, and the width never drops below 20. Example:
        // scale x of 0.5 at 100 gives 50.
        const float width = std::max(std::fabs(original.GetScaleVec().x) * unit, 20.0f);
        const Vector2D p = original.GetTransVec();
        const float halfView = 800.0f;
        // The right side is used unless it passes the bound while the left does not. Example: x
        // 700, width 150 gives 850 > 800, so the copy goes left to 550; x -700 goes right to -550;
        // x 790 with width 2000 fails on both sides and goes right.
        const float x = p.x + width <= halfView || p.x - width < -halfView ? p.x + width : p.x - width;
        return Vector2D(x, p.y);
    }

    // Trailing digits are dropped and numbers are tried from 2 upward until the factory finds no
    // object of that name. "42" has an empty stem and tries "2" first; without a factory the first
    // candidate is returned.
    std::string Editor::NameApartFrom(const std::string& name)
    {
        // "Bin" gives "Bin2", "SeatNode8" the first free "SeatNodeN".
        std::size_t end = name.size();
        while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1])))
            --end;
        const std::string stem = name.substr(0, end);
        for (unsigned n = 2;; ++n)
        {
            const std::string candidate = stem + std::to_string(n);
            if (!FACTORY || !FACTORY->FindObjByName(candidate))
                return candidate;
        }
    }

    // The extension is what follows the last dot and is compared exactly, so "a.PNG" or a path
    // without a dot only prints the message.
    void Editor::LoadAsset(const std::string& path)
    {
        const std::size_t dot = path.rfind('.');
        const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
        if (extension == "png" && graphics)
            graphics->LoadTextures(path);
        else if ((extension == "wav" || extension == "mp3" || extension == "ogg" || extension == "flac") && AUDIO)
            AUDIO->LoadSounds(path);
        else
            Print("Not loaded: \"" + path + "\" is neither a png image nor a sound.");
    }

    void Editor::OpenProjectFolder()
    {
        std::error_code ec;
        // The project folder is taken as the working directory, made absolute.
        const std::string folder = fs::absolute(fs::current_path(ec), ec).string();
        // Started directly, never through a shell: the path is one argument.
        std::string program = "xdg-open";
        // The program's name is argv[0], the folder the only argument, and the list ends with null
        // as exec-style calls require.
        char* argv[] = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
        pid_t pid = 0;
        // posix_spawnp looks the program up on the PATH. A non-zero return means it was not
        // started; a failure inside the started program is not seen here.
        if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        {
            Print("Cannot open the project folder: xdg-open could not be started.");
            return;
        }
        // The pid is kept so that ReapLaunched can collect the ended process; a child never waited
        // for stays in the process table.
        launched.push_back(pid);
    }

    // waitpid with WNOHANG gives 0 while the child runs and non-zero once it has ended or on
    // error, so either of those drops the pid from the list.
    void Editor::ReapLaunched()
    {
        // Never waits: a program still running is asked again next frame.
        launched.erase(std::remove_if(launched.begin(), launched.end(),
                                      [](int pid) {
                                          int status = 0;
                                          return ::waitpid(pid, &status, WNOHANG) != 0;
                                      }),
                       launched.end());
    }

    namespace
    {
        // Counts everything under the object but not the object itself: a root with two children,
        // each with one child, gives 2 × (1 + 1) = 4.
        std::size_t Descendants(const GameObject& object)
        {
            std::size_t n = 0;
            for (const GameObject* child : object.GetChildren())
                n += 1 + Descendants(*child);
            return n;
        }
    }

    void Editor::RemoveObject(GameObject* object)
    {
        // A null object is ignored without a console line.
        if (!object)
            return;
        // A stray key or click can take a whole tree: say what went.
        const std::size_t under = Descendants(*object);
        // The line is built before Destroy, while the name and id can still be read.
        std::string line = "Deleted \"" + object->getName() + "\" (id " + std::to_string(object->GetId()) + ")";
        if (under > 0)
            line += " with " + std::to_string(under) + " object(s) under it";
        Print(line + ".");
        object->Destroy();
    }

    // Returns null without a factory. The new object gets a Transform and, when the graphics
    // system has one, the basic quad mesh; it is not selected.
    GameObject* Editor::AddObject()
    {
        if (!FACTORY)
            return nullptr;
        GameObject* object = FACTORY->CreateEmptyComposition();
        object->AddComponent(CT_Transform);
        if (graphics)
            if (Mesh* mesh = graphics->GetMesh(MT_BasicQuad))
                object->AddComponent(mesh);
        return object;
    }

    const std::vector<Editor::AddEntry>& Editor::AddMenuArchetypes()
    {
        // Built once, on the first call. label is the menu text, archetype the name looked up, and
        // add the member that adds it.
        static const std::vector<AddEntry> entries = {{"New node", "Node", &Editor::AddNode},
                                                      {"Square", "Square", &Editor::AddSquare},
                                                      {"Circle", "Circle", &Editor::AddCircle}};
        return entries;
    }

    GameObject* Editor::AddFromArchetype(const std::string& archetype)
    {
        // Placed at the origin with rotation 0; a missing archetype gives null and a console line.
        GameObject* object = Instantiate(archetype, Vector2D(0.0f, 0.0f), 0.0f);
        if (!object)
            Print("There is no archetype \"" + archetype + "\" to add.");
        return object;
    }

    GameObject* Editor::AddNode()
    {
        return AddFromArchetype("Node");
    }

    GameObject* Editor::AddSquare()
    {
        return AddFromArchetype("Square");
    }

    GameObject* Editor::AddCircle()
    {
        return AddFromArchetype("Circle");
    }

    // Refused while playing. The purpose tells DrawFileBrowser what to do with the name chosen.
    void Editor::StartSaveAs()
    {
        if (RefusedWhilePlaying(kStopBeforeSaving))
            return;
        browser->Open(SceneBrowser(FileBrowser::Mode::Save, "Save Scene As"));
        browserPurpose = BrowserPurpose::SaveSceneAs;
    }

    void Editor::StartNewScene()
    {
        if (RefusedWhilePlaying(kStopBeforeNewScene))
            return;
        FileBrowser::Options o = SceneBrowser(FileBrowser::Mode::Save, "New Scene");
        // Unlike Save As, the browser is set to refuse replacing an existing file.
        o.allowReplace = false;
        browser->Open(o);
        browserPurpose = BrowserPurpose::NewScene;
    }

    // Not refused while playing; a cancelled open stops the game in OpenSceneCancelled.
    void Editor::StartOpenScene()
    {
        browser->Open(SceneBrowser(FileBrowser::Mode::Open, "Open Scene"));
        browserPurpose = BrowserPurpose::OpenScene;
    }

    void Editor::OpenSceneCancelled()
    {
        // Open Scene ends in editing whether or not a scene was chosen; a
        // running game is stopped the usual way, back to its snapshot.
        if (IsPlaying())
        {
            TogglePlayStop();
            Print("Open Scene cancelled; the game is stopped.");
        }
        // The time factor is set to 0 and the selection cleared even when the game was not
        // playing.
        if (ENGINE)
            ENGINE->SetTimeFactor(0.0f);
        TurnDebug(false);
        ClearInspecting();
    }

    void Editor::StartLoadAsset()
    {
        FileBrowser::Options o;
        o.mode = FileBrowser::Mode::Open;
        o.title = "Load Assets";
        o.root = Assets::Root();
        // The folder is given without its slash, so one is added before the check; the root's
        // empty folder stays empty and never matches.
        o.hidden = [](const std::string& folder, const std::string& entry) {
            return IsSnapshotEntry(folder.empty() ? folder : folder + "/", entry);
        };
        browser->Open(o);
        browserPurpose = BrowserPurpose::LoadAsset;
    }

    void Editor::DrawFileBrowser()
    {
        browser->Draw();
        std::string path;
        std::string name;
        // Nothing chosen while the browser is still open means waiting for a later frame.
        if (!browser->TakeChosen(path, name))
        {
            if (browser->IsOpen())
                return;
            const BrowserPurpose closed = browserPurpose;
            // Once the browser has closed without a choice the purpose is cleared; only a
            // cancelled Open Scene needs further work.
            browserPurpose = BrowserPurpose::None;
            if (closed == BrowserPurpose::OpenScene)
                OpenSceneCancelled();
            return;
        }
        const BrowserPurpose purpose = browserPurpose;
        // The purpose is reset before the action runs, so an action that opened the browser again
        // would keep the purpose it set itself.
        browserPurpose = BrowserPurpose::None;
        switch (purpose)
        {
        case BrowserPurpose::OpenScene:
            // The snapshot's name is refused here as well as being reserved in the browser
            // options.
            if (name == kSnapshotName)
                Print("\"tmp\" is the play snapshot, not a scene to open.");
            else
                OpenScene(name);
            break;
        case BrowserPurpose::SaveSceneAs:
            SaveSceneAs(name);
            break;
        case BrowserPurpose::NewScene:
            CreateNewScene(name);
            break;
        case BrowserPurpose::LoadAsset:
            // Only asset loading takes the full path; the scene actions take the chosen name.
            LoadAsset(path);
            break;
        case BrowserPurpose::None:
            break;
        }
    }
}
