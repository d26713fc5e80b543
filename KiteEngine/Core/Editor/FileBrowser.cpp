// FileBrowser: listing, moving within the root, choosing and confirming,
// and the modal that shows it.
#include "Core/Editor/FileBrowser.h"

#include <algorithm>
#include <filesystem>

#include <imgui.h>
#include <imgui_stdlib.h>

#include "Core/Factory/GameObjectFactory.h"
#include "Platform/VirtualKeys.h"

namespace fs = std::filesystem;

namespace KiteFramework
{
    namespace
    {
        // An empty tail always matches and a tail longer than the text never does: "a.xml" ends
        // with ".xml", but "ml" does not.
        bool EndsWith(const std::string& text, const std::string& tail)
        {
            return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
        }
    }

    // Resets all per-dialog state so that nothing from an earlier choice survives. popupRequested
    // makes the next Draw open the ImGui modal, since OpenPopup has to be called while the frame
    // is drawn.
    void FileBrowser::Open(const Options& o)
    {
        options = o;
        open = true;
        popupRequested = true;
        // folder is relative to options.root; empty means the root itself.
        folder = o.start;
        typed.clear();
        pendingFile.clear();
        awaitingConfirm = false;
        hasChosen = false;
        message.clear();
        selected = -1;
        Refresh();
    }

    // hasChosen is left alone, so a choice already made can still be taken after the dialog
    // closes.
    void FileBrowser::Close()
    {
        open = false;
        awaitingConfirm = false;
    }

    // Joins the root and the folder with exactly one slash between them and one at the end: root
    // "Assets" and folder "Scenes/Sub" give "Assets/Scenes/Sub/", and an empty folder gives
    // "Assets/". An empty root gets no slash, giving "Scenes/Sub/".
    std::string FileBrowser::FullFolder() const
    {
        std::string root = options.root;
        if (!root.empty() && root.back() != '/')
            root += '/';
        return folder.empty() ? root : root + folder + "/";
    }

    // Rebuilds entries from the current folder. On a listing problem the list stays empty and
    // message says why.
    void FileBrowser::Refresh()
    {
        entries.clear();
        std::string problem;
        const std::vector<Entry> listed = Assets::Entries(FullFolder(), problem);
        if (!problem.empty())
        {
            message = "Cannot list \"" + FullFolder() + "\": " + problem;
            return;
        }
        for (const Entry& entry : listed)
        {
            // Folders are shown only when browseFolders is set.
            if (entry.folder && !options.browseFolders)
                continue;
            // hidden is an optional test, given the relative folder and the entry's name.
            if (options.hidden && options.hidden(folder, entry.name))
                continue;
            // With an extension set, files not ending in it are dropped; folders always pass this
            // test.
            if (!entry.folder && !options.extension.empty() && !EndsWith(entry.name, options.extension))
                continue;
            // Reserved names (the play snapshot) are not offered either.
            if (!entry.folder && std::find(options.reserved.begin(), options.reserved.end(),
                                           entry.name.substr(0, entry.name.size() - options.extension.size())) !=
                                     options.reserved.end())
                continue;
            entries.push_back(entry);
        }
        // Folders come before files, and each group is sorted by byte order, so "Zeta" sorts
        // before "alpha".
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.folder != b.folder)
                return a.folder;
            return a.name < b.name;
        });
    }

    bool FileBrowser::Enter(const std::string& name)
    {
        // Only a listed folder: no "..", no slashes, nothing outside root.
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return e.folder && e.name == name; });
        // Only a folder in the current listing can be entered, so the path stays one listed name
        // deeper than before.
        if (it == entries.end() || name == ".." || name.find('/') != std::string::npos)
            return false;
        // Folder "Scenes" and name "Sub" give "Scenes/Sub"; from the root the result is just
        // "Sub".
        folder = folder.empty() ? name : folder + "/" + name;
        // selected is an index into entries, which change with the folder, so it is reset.
        selected = -1;
        Refresh();
        return true;
    }

    // Returns false at the root. Otherwise it drops the last part of the path: "Scenes/Sub"
    // becomes "Scenes", and "Scenes" becomes the root.
    bool FileBrowser::Up()
    {
        if (folder.empty())
            return false;
        const std::size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
        selected = -1;
        Refresh();
        return true;
    }

    // Records the full path and the name without its extension ("level1.xml" with ".xml" gives
    // "level1"), then closes the dialog; TakeChosen hands both over.
    void FileBrowser::Choose(const std::string& fileName)
    {
        chosenPath = FullFolder() + fileName;
        chosenName = fileName;
        if (!options.extension.empty() && EndsWith(chosenName, options.extension))
            chosenName.resize(chosenName.size() - options.extension.size());
        hasChosen = true;
        awaitingConfirm = false;
        open = false;
    }

    // Works only in Open mode and only for a file in the current listing.
    bool FileBrowser::ChooseFile(const std::string& name)
    {
        if (!open || options.mode != Mode::Open)
            return false;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return !e.folder && e.name == name; });
        if (it == entries.end())
            return false;
        Choose(name);
        return true;
    }

    FileBrowser::Submit FileBrowser::SubmitName(const std::string& name)
    {
        if (!open || options.mode != Mode::Save)
            return Submit::Invalid;
        // The extension is optional when typing: "level1" and "level1.xml" both give the base
        // "level1" and the file "level1.xml".
        std::string base = name;
        if (!options.extension.empty() && EndsWith(base, options.extension))
            base.resize(base.size() - options.extension.size());
        // Validity is judged on the base name, so the extension never counts against it.
        if (!GameObjectFactory::IsValidFileName(base))
        {
            message = "\"" + name + "\" is not a usable name.";
            return Submit::Invalid;
        }
        if (std::find(options.reserved.begin(), options.reserved.end(), base) != options.reserved.end())
        {
            message = "\"" + base + "\" is reserved; choose another name.";
            return Submit::Invalid;
        }
        const std::string file = base + options.extension;
        std::error_code ec;
        // An error from exists counts as no file, and the name is chosen at once.
        if (fs::exists(FullFolder() + file, ec))
        {
            if (!options.allowReplace)
            {
                message = "\"" + base + "\" already exists; choose another name.";
                return Submit::Invalid;
            }
            // The file waits in pendingFile until ConfirmOverwrite or KeepExisting settles the
            // question.
            pendingFile = file;
            awaitingConfirm = true;
            message = "\"" + base + "\" already exists. Replace it?";
            return Submit::NeedsConfirm;
        }
        Choose(file);
        return Submit::Chosen;
    }

    // Does nothing unless a replace question is open, so a stray call cannot choose a leftover
    // pendingFile.
    void FileBrowser::ConfirmOverwrite()
    {
        if (awaitingConfirm)
            Choose(pendingFile);
    }

    // Hands over each choice only once: hasChosen is cleared, so later calls return false until a
    // new choice is made.
    bool FileBrowser::TakeChosen(std::string& path, std::string& name)
    {
        if (!hasChosen)
            return false;
        hasChosen = false;
        path = chosenPath;
        name = chosenName;
        return true;
    }

    void FileBrowser::Draw()
    {
        const char* title = options.title.c_str();
        if (!open)
        {
            // Closed from outside the modal (a choice made for it): the
            // modal goes too, or it would hold every other click.
            if (shown && ImGui::BeginPopupModal(title))
            {
                ImGui::CloseCurrentPopup();
                ImGui::EndPopup();
            }
            shown = false;
            return;
        }
        // The mouse position at opening is kept so that DrawEntries can hold back row highlights
        // until the mouse moves.
        if (popupRequested)
        {
            ImGui::OpenPopup(title);
            popupRequested = false;
            mouseAtOpenX = ImGui::GetIO().MousePos.x;
            mouseAtOpenY = ImGui::GetIO().MousePos.y;
            mouseMoved = false;
        }
        // The size is applied only when the modal appears, so a size the user drags it to is kept.
        ImGui::SetNextWindowSize(ImVec2(520.0f, 420.0f), ImGuiCond_Appearing);
        bool keepOpen = true;
        if (!ImGui::BeginPopupModal(title, &keepOpen, ImGuiWindowFlags_NoCollapse))
        {
            // Closed by its close box, or put away by another modal opened
            // over it (the unsaved-changes question of a quit): a dialog no
            // longer on the screen is over and holds no keys.
            Close();
            shown = false;
            return;
        }
        shown = true;
        if (ImGui::IsKeyPressed(VK::Escape, false))
        {
            // Escape answers the innermost question: the replace question
            // first, then the dialog itself.
            if (awaitingConfirm)
                KeepExisting();
            else
                Close();
        }
        ImGui::Text("Folder: %s", FullFolder().c_str());
        DrawEntries();
        // In Open mode the button acts only on a selected file; a selected folder is ignored.
        if (options.mode == Mode::Save)
            DrawSaveRow();
        else if (ImGui::Button("Open") && selected >= 0 && selected < static_cast<int>(entries.size()) &&
                 !entries[static_cast<std::size_t>(selected)].folder)
        {
            ChooseFile(entries[static_cast<std::size_t>(selected)].name);
        }

        if (!message.empty())
            ImGui::TextWrapped("%s", message.c_str());
        if (awaitingConfirm)
            DrawConfirmRow();
        ImGui::SameLine();
        if (ImGui::Button("Cancel", ImVec2(120.0f, 0.0f)))
            Close();
        // Any step above that closed the browser (Escape, Open, a save choice, Cancel) also ends
        // the modal in this frame.
        if (!open)
            ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }

    void FileBrowser::DrawEntries()
    {
        // The row that happens to lie under a mouse left where it was when
        // the dialog opened (on the file chosen last time, often) is not
        // lit up: it would look chosen. It lights once the mouse moves.
        const ImGuiIO& io = ImGui::GetIO();
        // A click also counts, so rows light from the first click on even if the mouse never
        // moved.
        if (io.MousePos.x != mouseAtOpenX || io.MousePos.y != mouseAtOpenY || ImGui::IsMouseClicked(0))
            mouseMoved = true;
        const bool quiet = !mouseMoved;
        if (quiet)
        {
            // Transparent hover and active colours hide the highlight; both are popped after the
            // list, and only if they were pushed.
            ImGui::PushStyleColor(ImGuiCol_HeaderHovered, ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
            ImGui::PushStyleColor(ImGuiCol_HeaderActive, ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
        }
        // A height of -64 leaves room below the list for the name row, the message and the
        // buttons.
        ImGui::BeginChild("##entries", ImVec2(0.0f, -64.0f), true);
        if (!folder.empty() && ImGui::Selectable("[..]", false, ImGuiSelectableFlags_AllowDoubleClick))
            Up();
        std::string enter;
        std::string pick;
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            const Entry& e = entries[i];
            // IDs by index keep rows with the same label apart.
            ImGui::PushID(static_cast<int>(i));
            const std::string label = e.folder ? "[" + e.name + "]" : e.name;
            if (ImGui::Selectable(label.c_str(), selected == static_cast<int>(i),
                                  ImGuiSelectableFlags_AllowDoubleClick))
            {
                selected = static_cast<int>(i);
                // A single click on a folder enters it. In Save mode a file's name goes into the
                // name field without its extension. In Open mode only a double click picks a file.
                if (e.folder)
                    enter = e.name;
                else if (options.mode == Mode::Save)
                    typed = options.extension.empty() || !EndsWith(e.name, options.extension)
                                ? e.name
                                : e.name.substr(0, e.name.size() - options.extension.size());
                else if (ImGui::IsMouseDoubleClicked(0))
                    pick = e.name;
            }
            ImGui::PopID();
        }
        ImGui::EndChild();
        if (quiet)
            ImGui::PopStyleColor(2);
        // Acted on after the list, which must not change while it is drawn.
        if (!enter.empty())
            Enter(enter);
        if (!pick.empty())
            ChooseFile(pick);
    }

    void FileBrowser::DrawSaveRow()
    {
        ImGui::TextUnformatted("Name:");
        ImGui::SameLine();
        ImGui::SetNextItemWidth(300.0f);
        // The name is what one types first.
        if (ImGui::IsWindowAppearing())
            ImGui::SetKeyboardFocusHere();
        const bool entered = ImGui::InputText("##filename", &typed, ImGuiInputTextFlags_EnterReturnsTrue);
        ImGui::SameLine();
        // While a replace question waits, Enter and Save do nothing, so the answer must come from
        // Replace or Keep it.
        if ((ImGui::Button("Save") || entered) && !awaitingConfirm)
            SubmitName(typed);
    }

    void FileBrowser::DrawConfirmRow()
    {
        if (ImGui::Button("Replace", ImVec2(120.0f, 0.0f)))
            ConfirmOverwrite();
        ImGui::SameLine();
        if (ImGui::Button("Keep it", ImVec2(120.0f, 0.0f)))
            KeepExisting();
    }

    // The typed name stays and the dialog stays open, so another name can be given.
    void FileBrowser::KeepExisting()
    {
        awaitingConfirm = false;
        message.clear();
    }
}
