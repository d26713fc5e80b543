// Editor: the hierarchy, inspector, console, explorer, performance and
// reflection panels and the scene window.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include <imgui.h>

#include "Core/Audio/AudioEngine.h"
#include "Core/Editor/Editor.h"
#include "Core/Editor/InspectorWidgets.h"
#include "Core/Engine/Assets.h"
#include "Core/Engine/Engine.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Graphics/Graphics.h"
#include "Core/Objects/ComponentCreator.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/Transform.h"
#include "Core/Waypoints/GraphNetwork.h"
#include "Core/Waypoints/VertexNode.h"

namespace fs = std::filesystem;

namespace KiteFramework
{
    namespace
    {
        // Sets where and how large the next window opens; with a condition of 0 ImGui applies them
        // every frame, so each panel is held to its layout rectangle and cannot be dragged or
        // resized away from it.
        void PlaceWindow(float x, float y, float w, float h)
        {
            ImGui::SetNextWindowPos(ImVec2(x, y), 0);
            ImGui::SetNextWindowSize(ImVec2(w, h), 0);
        }

        // The folder on disk behind a folder the explorer shows: its
        // "Assets/" is the engine's asset tree.
        std::string ExplorerFolder(const std::string& shown)
        {
            // rfind(prefix, 0) == 0 is a prefix test: a shown folder of WorkingRoot() + "Scenes/"
            // becomes Assets::Root() + "Scenes/", and a folder without the prefix is returned
            // unchanged.
            const std::string prefix = Assets::WorkingRoot();
            return shown.rfind(prefix, 0) == 0 ? Assets::Root() + shown.substr(prefix.size()) : shown;
        }

        // The folder shown relative to the asset tree ("Scenes/"), or ""
        // outside it.
        std::string AssetFolder(const std::string& shown)
        {
            // Same prefix test as ExplorerFolder, but keeps only the part after the prefix, so
            // WorkingRoot() + "Scenes/" gives "Scenes/".
            const std::string prefix = Assets::WorkingRoot();
            return shown.rfind(prefix, 0) == 0 ? shown.substr(prefix.size()) : std::string();
        }

        bool EndsWith(const std::string& text, const std::string& end)
        {
            // The size check comes first so the subtraction cannot wrap below zero; for "a.xml"
            // and ".xml" it compares the 4 characters starting at offset 1.
            return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
        }
    }

    namespace
    {
        std::string Decimals(int precision)
        {
            // Builds a printf-style format for ImGui: precision 2 gives "%.2f", and any negative
            // precision falls back to "%.3f".
            return "%." + std::to_string(precision < 0 ? 3 : precision) + "f";
        }
    }

    // Edits a 2D position plus an optional depth in one three-field row; when z is null the third
    // field shows 0 and whatever is typed there is discarded.
    bool Editor::ChangePos(const char* label, float* const xy, float* z, int precision, int flags)
    {
        float values[3] = {xy[0], xy[1], z ? *z : 0.0f};
        // The caller's floats are written only when ImGui reports an edit, so an unchanged frame
        // leaves xy and z untouched.
        if (!ImGui::InputFloat3(label, values, Decimals(precision).c_str(), flags))
            return false;
        xy[0] = values[0];
        xy[1] = values[1];
        if (z)
            *z = values[2];
        return true;
    }

    bool Editor::ChangeScale(const char* label, float* const xy, int precision, int flags)
    {
        // Edits the two floats in place and returns true only on a frame where one of them
        // changed.
        return ImGui::InputFloat2(label, xy, Decimals(precision).c_str(), flags);
    }

    bool Editor::ChangeColor(const char* label, float* const rgb, int precision, int flags)
    {
        // Edits three floats in place; nothing here limits the values to a colour range.
        return ImGui::InputFloat3(label, rgb, Decimals(precision).c_str(), flags);
    }

    bool Editor::ChangeRot(const char* label, float* const value, int step, int fastStep)
    {
        // The integer steps become the widget's +/- button increments; step is the normal click
        // and fastStep the increment used while Ctrl is held.
        return ImGui::InputFloat(label, value, static_cast<float>(step), static_cast<float>(fastStep));
    }

    bool Editor::ChangeTextScale(const char* label, float* const value, int step, int fastStep)
    {
        // Text scale uses the same single-float stepping widget as rotation.
        return ChangeRot(label, value, step, fastStep);
    }

    ImVec2 Editor::getInspectorPanelSize() const
    {
        // Reports the inspector's rectangle size from the layout, the same values InspectorPanel
        // places its window with.
        return ImVec2(layout.inspectorW, layout.inspectorH);
    }

    void Editor::HierarchyPanel()
    {
        PlaceWindow(layout.hierarchyX, layout.hierarchyY, layout.hierarchyW, layout.hierarchyH);
        // The horizontal scrollbar lets deeply indented names scroll sideways instead of being
        // clipped.
        ImGui::Begin("Hierarchy", nullptr, windowFlags | ImGuiWindowFlags_HorizontalScrollbar);
        // Without a factory the panel is drawn empty.
        if (FACTORY)
        {
            if (!FACTORY->GetObjects().empty())
            {
                InspectorLabel("Game Objects");
                // Only objects without a parent are listed here; their children are reached
                // through ShowHierarchyObject's recursion.
                for (const auto& entry : FACTORY->GetObjects())
                    if (!entry.second->GetParent())
                        ShowHierarchyObject(entry.second);
            }
            if (!FACTORY->GetUIObjects().empty())
            {
                // The leading newline leaves a blank line between the two groups.
                InspectorLabel("\nUI Elements");
                for (const auto& entry : FACTORY->GetUIObjects())
                    if (!entry.second->GetParent())
                        ShowHierarchyObject(entry.second);
            }
        }
        ImGui::End();
    }

    void Editor::ShowHierarchyObject(GameObject* object)
    {
        // Opening needs a double-click or the arrow, so a single click on the label only selects
        // the object.
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnDoubleClick | ImGuiTreeNodeFlags_OpenOnArrow;
        if (object == GetInspecting())
            flags |= ImGuiTreeNodeFlags_Selected;
        const bool leaf = object->GetChildren().empty();
        if (leaf)
            flags |= ImGuiTreeNodeFlags_Leaf;
        // The label is the id followed by the name: id 7 named "Player" shows "7. Player".
        const std::string label = std::to_string(object->GetId()) + ". " + object->getName();
        // Scoping by object id keeps the shared "##object" widget id distinct for every object in
        // the tree.
        ImGui::PushID(static_cast<int>(object->GetId()));
        // An object picked in the view is shown with its parents opened.
        GameObject* revealed = revealInHierarchy.Get();
        // (A bounded walk: parents read from a file could form a ring.)
        if (!leaf && revealed && revealed != object)
        {
            // Walks up from the object to reveal; if this node is one of its ancestors, the node
            // is forced open so the path down to that object is visible.
            GameObject* up = revealed->GetParent();
            for (int steps = 0; up && up != object && steps < 256; ++steps)
                up = up->GetParent();
            if (up == object)
                ImGui::SetNextItemOpen(true);
        }
        // The node is popped straight after opening, and children are laid out with the explicit
        // Indent below rather than through ImGui's tree stack.
        const bool open = ImGui::TreeNodeEx("##object", flags, "%s", label.c_str());
        if (revealed == object)
        {
            // Scrolls to the revealed object once, then clears the request so the panel stops
            // pulling the scroll position on later frames.
            ImGui::SetScrollHereY();
            revealInHierarchy.Reset();
        }
        if (open)
            ImGui::TreePop();
        // IsItemClicked refers to the tree node just drawn; selection is changed with TurnDebug
        // switched off and on again around it.
        if (ImGui::IsItemClicked(0))
        {
            TurnDebug(false);
            SetInspecting(object);
            TurnDebug(true);
        }
        if (open && !leaf)
        {
            ImGui::Indent(ImGui::GetTreeNodeToLabelSpacing());
            for (GameObject* child : object->GetChildren())
                ShowHierarchyObject(child);
            ImGui::Unindent(ImGui::GetTreeNodeToLabelSpacing());
        }
        ImGui::PopID();
    }

    void Editor::InspectorPanel()
    {
        PlaceWindow(layout.inspectorX, layout.inspectorY, layout.inspectorW, layout.inspectorH);
        ImGui::Begin("Inspector", nullptr, windowFlags);
        // Recomputed every frame from the window width, for example 270 for a 300-pixel window;
        // the header and parent widgets read it, so it must be set before they run.
        ImGui_sub_width = 0.9f * ImGui::GetWindowWidth();
        GameObject* object = GetInspecting();
        // End is still required because Begin was called above.
        if (!object)
        {
            ImGui::End();
            return;
        }
        // Scoping by object id keeps widget state such as the name field separate between
        // inspected objects.
        ImGui::PushID(static_cast<int>(object->GetId()));
        InspectorObjectHeader(object);
        InspectorParent(object);
        ImGui::Separator();

        // Components are removed only after every panel has been drawn.
        const std::vector<GameComponent*> components = object->GetComponentList();
        // The loops run over copies of the component lists, so changes made while rendering do not
        // disturb the iteration.
        for (GameComponent* component : components)
            component->RenderImGui();
        const std::vector<GameComponent*> uiComponents = object->GetUIComponentList();
        for (GameComponent* component : uiComponents)
            component->RenderImGui();
        InspectorRemovals::Apply();

        // Offered after removals are applied, so a component removed this frame can be chosen
        // again.
        InspectorAddComponent(object);
        ImGui::PopID();
        ImGui::End();
    }

    void Editor::InspectorObjectHeader(GameObject* object)
    {
        ImGui::PushItemWidth(ImGui_sub_width);
        InspectorLabel("Name");
        // A zeroed 50-byte buffer; at most 49 characters are copied, so the terminator survives
        // and longer names are cut. The name is set only when Enter is pressed.
        char name[50] = {};
        object->getName().copy(name, sizeof(name) - 1);
        if (ImGui::InputText("##name", name, sizeof(name), ImGuiInputTextFlags_EnterReturnsTrue))
            object->setName(name);
        InspectorLabel("Layer Tag");
        int layer = object->GetLayerTag();
        // Step 1 per click, 100 with the fast step.
        if (ImGui::InputInt("##layertag", &layer, 1, 100))
            object->SetLayerTag(layer);
        ImGui::PopItemWidth();

        // The button names the action it performs, the opposite of the current state.
        if (ImGui::Button(object->isActive() ? "Set Inactive" : "Set Active"))
            object->setActive(!object->isActive());
    }

    void Editor::InspectorParent(GameObject* object)
    {
        GameObject* parent = object->GetParent();
        // 0 is shown when there is no parent.
        const int parentId = parent ? static_cast<int>(parent->GetId()) : 0;
        ImGui::TextColored(InspectorLabelColour(), "Parent ID: %d", parentId);
        // The field shows the object's own parent, from the moment it is
        // shown and again whenever that parent changes.
        if (parentFieldObject.Get() != object || parentFieldParent.Get() != parent)
        {
            // Because parentIdInput is shared editor state, it is reset only when another object
            // or another parent appears; otherwise a value being typed survives from frame to
            // frame.
            parentIdInput = parentId;
            parentFieldObject = ObjectHandle(object);
            parentFieldParent = ObjectHandle(parent);
        }
        ImGui::PushItemWidth(ImGui_sub_width);
        ImGui::InputInt("##parentid", &parentIdInput, 1, 100);
        ImGui::PopItemWidth();
        // A zero, negative or own id hides both buttons, including Remove Parent; for object 5,
        // typing 5 shows this message.
        if (parentIdInput <= 0 || static_cast<unsigned>(parentIdInput) == object->GetId())
        {
            ImGui::TextUnformatted("Parent ID cannot be 0, negative or itself");
            return;
        }
        // With a parent present only removal is offered, and the typed id is ignored.
        if (parent)
        {
            if (ImGui::Button("Remove Parent"))
                object->Unparent();
            return;
        }
        if (!ImGui::Button("Add Parent"))
            return;
        // A missing factory is treated the same as an unknown id.
        GameObject* chosen = FACTORY ? FACTORY->FindObjectWithId(static_cast<unsigned>(parentIdInput)) : nullptr;
        if (!chosen)
        {
            Print("Parent " + std::to_string(parentIdInput) + " refused: no object has that id.");
            return;
        }
        object->AddParent(chosen);
        // Success is judged by whether GetParent now returns the chosen object, not by anything
        // AddParent returns.
        if (object->GetParent() != chosen)
            Print("Parent " + std::to_string(parentIdInput) + " refused: it is " + object->getName() +
                  " itself or one of its children.");
    }

    void Editor::InspectorAddComponent(GameObject* object)
    {
        if (ImGui::Button("Add component"))
            addComponentOpen = !addComponentOpen;
        if (!addComponentOpen || !FACTORY)
            return;
        // CT_MaxTypes serves as the "nothing chosen" marker.
        ComponentTypeId chosen = CT_MaxTypes;
        for (const auto& entry : FACTORY->GetCreators())
        {
            // Types the object already has and creators whose second.second is unset are left out;
            // second.first supplies the label.
            if (object->HasComponent(entry.first) || !entry.second.second)
                continue;
            const std::string label = "\t" + entry.second.first;
            if (ImGui::Selectable(label.c_str()))
                chosen = entry.first;
        }
        // The choice is acted on only after the loop, so the whole list is drawn this frame.
        if (chosen == CT_MaxTypes)
            return;
        GameComponent* component = FACTORY->GetCreator(chosen)->Create();
        // A new component is initialised only once it is attached; if AddComponent refuses it, the
        // editor deletes it here.
        if (object->AddComponent(component))
            component->Initialise();
        else
            delete component;
    }

    void Editor::ConsolePanel()
    {
        PlaceWindow(layout.consoleX, layout.consoleY, layout.consoleW, layout.consoleH);
        ImGui::Begin("Console", nullptr, windowFlags);
        // Long lines wrap at the window's edge rather than run off it.
        ImGui::PushTextWrapPos(0.0f);
        for (const std::string& line : consoleLines)
            ImGui::TextUnformatted(line.c_str());
        ImGui::PopTextWrapPos();
        // Follow new lines while the reader is at the bottom.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY())
            ImGui::SetScrollHereY(1.0f);
        ImGui::End();
    }

    void Editor::GetCurrentDir(const std::string& folder)
    {
        // ".." is always entry 0, which ProjectExplorerPanel treats as going up a level.
        directoryListing.clear();
        directoryListing.push_back("..");
        std::string problem;
        // Entries that IsSnapshotEntry matches for the folder's asset-relative path are left out
        // of the listing.
        for (const Assets::Entry& entry : Assets::Entries(ExplorerFolder(folder), problem))
            if (!IsSnapshotEntry(AssetFolder(folder), entry.name))
                directoryListing.push_back(entry.name);
    }

    void Editor::ExplorerChoose(const std::string& folder, const std::string& entry)
    {
        const std::string path = ExplorerFolder(folder) + entry;
        // The error_code overloads do not throw; a failing check simply yields false.
        std::error_code ec;
        if (fs::is_directory(path, ec))
        {
            // Entering a folder pushes "name/" onto the stack and relists the folder with that
            // name appended.
            directoryStack.push_back(entry + "/");
            GetCurrentDir(folder + entry + "/");
            return;
        }
        // A scene's index file opens its scene, asking first about unsaved
        // changes, as the Open Scene dialog does.
        if (AssetFolder(folder) == "Scenes/" && EndsWith(entry, ".xml") && fs::is_regular_file(path, ec))
        {
            OpenScene(SceneNameFromPath(entry));
            return;
        }
        // Any other file only produces a console message.
        Print(folder + entry + " is not a directory!");
    }

    void Editor::ProjectExplorerPanel()
    {
        PlaceWindow(layout.explorerX, layout.explorerY, layout.explorerW, layout.explorerH);
        ImGui::Begin("Explorer", nullptr, windowFlags);
        if (ImGui::TreeNode("Project Files"))
        {
            // The current folder is the stack joined in order, so {"A/", "B/"} gives "A/B/".
            std::string current;
            for (const std::string& part : directoryStack)
                current += part;
            ImGui::TextDisabled("%s", current.c_str());
            int chosen = -1;
            for (std::size_t i = 0; i < directoryListing.size(); ++i)
            {
                ImGui::PushID(static_cast<int>(i));
                if (ImGui::Selectable(directoryListing[i].c_str(), false, 0,
                                      ImVec2(100.0f, 20.0f)))
                    chosen = static_cast<int>(i);
                ImGui::PopID();
                // SameLine follows every entry except each seventh and the last, giving rows of
                // seven 100-by-20 cells: indices 0 to 5 share a row, and 6 ends it.
                if (i % 7 < 6 && i + 1 < directoryListing.size())
                    ImGui::SameLine();
            }
            // The choice is handled after the loop because GetCurrentDir clears the
            // directoryListing that the loop reads.
            if (chosen == 0)
            {
                // The asset tree is the explorer's root.
                if (directoryStack.size() > 1)
                    directoryStack.pop_back();
                current.clear();
                for (const std::string& part : directoryStack)
                    current += part;
                GetCurrentDir(current);
            }
            else if (chosen > 0)
                ExplorerChoose(current, directoryListing[static_cast<std::size_t>(chosen)]);
            ImGui::TreePop();
        }
        else if (ImGui::TreeNode("Sprites"))
        {
            if (graphics)
                for (const std::string& file : graphics->GetImageFiles())
                    ImGui::TextUnformatted(file.c_str());
            ImGui::TreePop();
        }
        else if (ImGui::TreeNode("Audio"))
        {
            if (AUDIO)
                for (const std::string& file : AUDIO->GetSoundFiles())
                    ImGui::TextUnformatted(file.c_str());
            ImGui::TreePop();
        }
        ImGui::End();
    }

    void Editor::Performance()
    {
        // Passing &performanceShown makes the window's close button clear the flag; End is still
        // needed when Begin returns false.
        if (!ImGui::Begin("Performance", &performanceShown,
                          ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize))
        {
            ImGui::End();
            return;
        }
        for (const auto& entry : systemTimes)
        {
            // Systems whose first flag is unset are skipped.
            if (!entry.second.first)
                continue;
            // Ten percentage samples per system; element 9 is the one shown as text.
            const std::array<float, 10>& history = *entry.second.second;
            const std::string& label = systemLabels[entry.first];
            ImGui::Text("%s: %.3f%%", label.c_str(), static_cast<double>(history[9]));
            // The percentage scaled by the frame time: 25% of a 16.0 frame gives 4.0.
            const std::string plot = "Frametime: " + std::to_string(history[9] / 100.0f * frameTime);
            ImGui::PushID(static_cast<int>(entry.first));
            // An offset equal to the count wraps back to index 0, so the samples are plotted in
            // index order on a fixed 0 to 100 scale.
            ImGui::PlotLines(plot.c_str(), history.data(), 10, 10, nullptr, 0.0f, 100.0f);
            ImGui::PopID();
        }
        ImGui::End();
    }

    void Editor::ReflectionMenuButtons()
    {
        ImGui::SetNextWindowPos(ImVec2(layout.reflectionX, layout.reflectionY), 0);
        // The strip is as wide as the scene and 30 pixels tall, the offset ReflectionPanel places
        // the scene window below.
        ImGui::SetNextWindowSize(ImVec2(layout.sceneW, 30.0f), 0);
        ImGui::Begin("Reflection menu buttons ", nullptr,
                     windowFlags | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize);
        if (ImGui::Button(IsPlaying() ? "STOP" : "PLAY"))
            TogglePlayStop();
        ImGui::SameLine();
        if (ImGui::Button(performanceShown ? "Hide stats" : "Show stats"))
        {
            // Stats and the sprite editor exclude each other: showing either one hides the other.
            spriteEditorShown = false;
            performanceShown = !performanceShown;
        }
        ImGui::SameLine();
        if (ImGui::Button(spriteEditorShown ? "Hide editor" : "Show editor"))
        {
            performanceShown = false;
            spriteEditorShown = !spriteEditorShown;
        }
        const char* modes[] = {"Translate", "Scale", "Rotate"};
        for (int i = 0; i < 3; ++i)
        {
            ImGui::SameLine();
            if (ImGui::Button(modes[i]))
                gizmoMode = i + 1;
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel"))
            gizmoMode = GizmoOff;
        ImGui::SameLine();
        ImGui::TextUnformatted(gizmoMode >= 1 && gizmoMode <= 3 ? modes[gizmoMode - 1] : "Gizmo Off");
        ImGui::SameLine();
        // Toggles whether ReflectionPanel calls LinkDraw.
        if (ImGui::Button("Way Points Links"))
            drawLinks = !drawLinks;
        ImGui::End();
    }

    void Editor::ReflectionPanel()
    {
        ImGui::SetNextWindowPos(ImVec2(layout.reflectionX, layout.reflectionY + 30.0f), 0);
        // The window is 15 pixels larger than the scene in each direction, sitting under the
        // 30-pixel button strip.
        ImGui::SetNextWindowSize(ImVec2(layout.sceneW + 15.0f, layout.sceneH + 15.0f), 0);
        // The padding is popped right after Begin, so it applies to this window alone.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(imageOffsetX, 7.0f));
        ImGui::Begin("Scene", nullptr,
                     windowFlags | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoScrollbar |
                         ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBringToFrontOnFocus);
        ImGui::PopStyleVar();
        // The image sits exactly on the scene view's rectangle.
        ImGui::SetCursorScreenPos(ImVec2(view.x, view.y));
        // The integer texture handle is widened through uintptr_t into ImGui's texture id; UVs
        // from (0,1) to (1,0) draw the image flipped vertically.
        ImTextureID texture = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(sceneTexture));
        ImGui::Image(texture, ImVec2(view.w, view.h), ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f));
        // Hovered only when nothing (a menu, a popup) covers the image.
        sceneHovered = ImGui::IsItemHovered();
        if (drawLinks)
            LinkDraw();
        // The context menu attaches to the last item drawn, the scene image, so no widget may be
        // submitted between the Image call and this one; LinkDraw only adds draw-list lines.
        SceneContextMenu();
        ImGui::End();
    }

    void Editor::SceneContextMenu()
    {
        if (!CheckPopUp())
        {
            // Outside the allowed state the menu is recorded as closed without being opened.
            sceneContextOpen = false;
            return;
        }
        sceneContextOpen = ImGui::BeginPopupContextItem("SceneContext", ImGuiPopupFlags_MouseButtonRight);
        if (!sceneContextOpen)
            return;
        if (GetInspecting())
        {
            ImGui::TextUnformatted("Gizmos");
            const char* modes[] = {"Translate", "Scale", "Rotate"};
            for (int i = 0; i < 3; ++i)
                if (ImGui::Button(modes[i]))
                {
                    gizmoMode = i + 1;
                    // Choosing a gizmo mode closes the menu, matching the toolbar buttons.
                    ImGui::CloseCurrentPopup();
                }
            if (ImGui::Button("Remove Game Object"))
            {
                RemoveObject(GetInspecting());
                // Inspection is cleared after removal so the inspector never shows the removed
                // object.
                ClearInspecting();
            }
        }
        if (ImGui::Button("Close"))
            ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }

    void Editor::LinkDraw()
    {
        if (!WAYPOINTSYS)
            return;
        ImDrawList* draw = ImGui::GetWindowDrawList();
        // Lines are clipped to the scene image so they never spill over other panels; the clip
        // rectangle is popped at the end.
        draw->PushClipRect(ImVec2(view.x, view.y), ImVec2(view.x + view.w, view.y + view.h), true);
        // A node's place in the scene framebuffer's device coordinates, and
        // so on the image of it in the view.
        auto inView = [this](const VertexNode& node) {
            const GameObject* owner = node.GetOwner();
            const Transform* t = owner ? owner->GetTransform() : nullptr;
            const Vector2D ndc = t ? TestConvertToNDC(*t) : Vector2D();
            // Maps device coordinates to pixels with y flipped: (0, 0) lands at the view's centre,
            // and (1, 1) at its top-right corner (view.x + view.w, view.y).
            return Vector2D(view.x + (ndc.x + 1.0f) / 2.0f * view.w, view.y + (1.0f - ndc.y) / 2.0f * view.h);
        };
        const auto& nodes = WAYPOINTSYS->GetNodeList();
        for (const auto& entry : WAYPOINTSYS->GetAdList())
        {
            // Adjacency entries whose node id is missing from the node list, or maps to null, are
            // skipped.
            auto from = nodes.find(entry.first);
            if (from == nodes.end() || !from->second)
                continue;
            const Vector2D a = inView(*from->second);
            for (const EdgeLink& link : entry.second)
            {
                if (!link.node)
                    continue;
                const Vector2D b = inView(*link.node);
                // Red at the start, green at the end: the link's direction.
                draw->AddLine(ImVec2(a.x, a.y), ImVec2((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f),
                              IM_COL32(255, 0, 0, 255), 2.0f);
                draw->AddLine(ImVec2((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f), ImVec2(b.x, b.y),
                              IM_COL32(0, 255, 0, 255), 2.0f);
            }
        }
        draw->PopClipRect();
    }
}
