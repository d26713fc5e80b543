// The editor's keys, pressed through the window's events: Delete, F3,
// Ctrl+S, and none of them but Ctrl+S while a text field has the keyboard.
#include "Editor/EditorWorld.h"

#include "Platform/VirtualKeys.h"

using namespace KiteTest;

namespace
{
    // Test fixture whose frames run only the editor's own UI and the factory's update, with keys
    // fed in through the fake window's events.
    class Shortcuts : public EditorWorld
    {
    protected:
        // One editor frame with, optionally, a text field of the test's own.
        void EditorFrame(bool withField = false, bool focusField = false)
        {
            // The lambda runs the editor's UI for this frame. withField adds the test's own text
            // field, and focusField gives it the keyboard.
            ProbedFrame([this] { editor->SetUp(); }, withField, focusField);
            // The factory updates after the editor in each frame, so object counts are read only
            // after a whole EditorFrame.
            factory->Update();
        }

        // The ctrl flag holds Control around the key. Calls that pass no flag send the bare key.
        void Press(int vk, bool ctrl = false)
        {
            PushPress(vk, ctrl);
        }
    };
}

TEST_F(Shortcuts, DeleteRemovesTheSelectionButNotWhileTyping)
{
    GameObject* chef = Make("Chef");
    editor->SetInspecting(chef);
    // The field is made, focused in the second frame, and kept for two more frames, so ImGui
    // reports that it wants text input before any key is pressed.
    EditorFrame(true);
    EditorFrame(true, true);
    EditorFrame(true);
    EditorFrame(true);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    Press(VK::Delete);
    // VK::F1 + 2 is F3, the duplicate key.
    Press(VK::F1 + 2);
    EditorFrame(true);
    EditorFrame(true);
    // With the field focused, neither Delete nor F3 acted: the chef is the only object and is
    // still selected.
    EXPECT_EQ(factory->GetObjects().size(), 1u);
    EXPECT_EQ(editor->GetInspecting(), chef);

    // The field gone, the same keys act.
    EditorFrame();
    // Two frames without the field take the keyboard from it before the keys are tried again.
    EditorFrame();
    Press(VK::F1 + 2);
    EditorFrame();
    // F3 selects the copy, so the Delete that follows takes the copy. Chef stays, and the count
    // goes from 2 back to 1.
    EXPECT_EQ(factory->GetObjects().size(), 2u) << "F3 duplicates the selection";
    Press(VK::Delete);
    EditorFrame();
    EditorFrame();
    EXPECT_EQ(editor->GetInspecting(), nullptr);
    EXPECT_EQ(factory->FindObjByName("Chef") != nullptr, true) << "only the selected object goes";
    EXPECT_EQ(factory->GetObjects().size(), 1u);
}

TEST_F(Shortcuts, CtrlSSavesTheSceneUnderItsName)
{
    Make("Chef");
    ASSERT_TRUE(editor->SaveSceneAs("Kitchen"));
    // The rename is the only change, so finding "Cook" in the index shows that the save wrote the
    // current state under the scene's existing name.
    factory->FindObjByName("Chef")->setName("Cook");
    testing::internal::CaptureStdout();
    // Stdout is captured only to keep the save's printout out of the test output.
    Press('S', true);
    EditorFrame();
    testing::internal::GetCapturedStdout();
    EXPECT_NE(ReadAll(folder + "/Assets/Scenes/Kitchen.xml").find("Cook"), std::string::npos);
}

TEST_F(Shortcuts, CtrlAltSAndCtrlNOpenTheFileBrowserForANewName)
{
    Make("Chef");
    // Control and Alt (VK::Menu) are held down across the frame in which S is pressed, and only
    // released after it.
    fake.PushKey(Platform::EventType::KeyDown, VK::Control);
    fake.PushKey(Platform::EventType::KeyDown, VK::Menu);
    Press('S');
    EditorFrame();
    fake.PushKey(Platform::EventType::KeyUp, VK::Menu);
    fake.PushKey(Platform::EventType::KeyUp, VK::Control);
    EditorFrame();
    ASSERT_TRUE(editor->GetFileBrowser().IsOpen());
    EXPECT_EQ(editor->GetFileBrowser().GetOptions().mode, FileBrowser::Mode::Save);
    // Typed names become the scene's, straight away.
    testing::internal::CaptureStdout();
    // A name typed into the Save dialog is chosen at once. The next frame saves the scene under it
    // and makes it the current scene.
    EXPECT_EQ(editor->GetFileBrowser().SubmitName("Pantry"), FileBrowser::Submit::Chosen);
    EditorFrame();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(scenes->GetCurrentSceneName(), "Pantry");
    EXPECT_TRUE(fs::exists(folder + "/Assets/Scenes/Pantry.xml"));

    Press('N', true);
    EditorFrame();
    ASSERT_TRUE(editor->GetFileBrowser().IsOpen());
    // Pantry.xml was written just above, so a New Scene with that name is rejected.
    EXPECT_EQ(editor->GetFileBrowser().SubmitName("Pantry"), FileBrowser::Submit::Invalid)
        << "a new scene never takes an existing scene's place";
}

TEST_F(Shortcuts, F3PutsANamedCopyBesideTheOriginalAndSelectsIt)
{
    // Scale 0.5 makes the bin 50 world units wide, given 100 units per unit of scale.
    GameObject* bin = Make("Bin", 100.0f, 50.0f, 0.5f);
    bin->GetComponent<Transform>()->SetRot(30.0f);
    editor->SetInspecting(bin);
    Press(VK::F1 + 2);
    EditorFrame();
    GameObject* copy = editor->GetInspecting();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, bin) << "the copy is selected";
    EXPECT_EQ(copy->getName(), "Bin2");
    EXPECT_TRUE(ConsoleHas("Duplicated \"Bin\" (id " + std::to_string(bin->GetId()) + ") as \"Bin2\""));
    // Half a unit wide: 50 world units to the right, touching it.
    const Transform* t = copy->GetComponent<Transform>();
    // The copy sits one width to the right: 100 + 50 = 150. Its y and rotation match the original.
    EXPECT_NEAR(t->GetTransVec().x, 150.0f, 1e-3f);
    EXPECT_NEAR(t->GetTransVec().y, 50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t->GetRotation(), 30.0f);
    EXPECT_NEAR(bin->GetComponent<Transform>()->GetTransVec().x, 100.0f, 1e-3f) << "the original stays";

    // A copy of the copy takes the next free name; names ending in digits
    // count on from them.
    EditorFrame();
    // Bin2 is selected after the first F3, so this copies Bin2, and the next free name is Bin3.
    Press(VK::F1 + 2);
    EditorFrame();
    EditorFrame();
    EXPECT_EQ(editor->GetInspecting()->getName(), "Bin3");
    // SeatNode1 is 100 units wide at x = 780. Since SeatNode2 already exists, its copy becomes
    // SeatNode3. Placing it to the right at 880 would pass the view's edge at 800, so it goes
    // left, to 780 − 100 = 680.
    GameObject* seat = Make("SeatNode1", 780.0f, 0.0f, 1.0f);
    Make("SeatNode2");
    editor->SetInspecting(seat);
    Press(VK::F1 + 2);
    EditorFrame();
    EditorFrame();
    ASSERT_NE(editor->GetInspecting(), seat);
    EXPECT_EQ(editor->GetInspecting()->getName(), "SeatNode3");
    EXPECT_NEAR(editor->GetInspecting()->GetComponent<Transform>()->GetTransVec().x, 680.0f, 1e-3f)
        << "at the view's right edge the copy goes on the left";
}

TEST_F(Shortcuts, CtrlSSavesWhileATextFieldHasTheKeyboard)
{
    Make("Chef");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(editor->SaveSceneAs("Kitchen"));
    testing::internal::GetCapturedStdout();
    factory->FindObjByName("Chef")->setName("Cook");
    EditorFrame(true);
    EditorFrame(true, true);
    EditorFrame(true);
    EditorFrame(true);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    testing::internal::CaptureStdout();
    // Ctrl+S is pressed while the test field holds the keyboard, unlike Delete and F3 in the first
    // test.
    Press('S', true);
    EditorFrame(true);
    EditorFrame(true);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(ReadAll(folder + "/Assets/Scenes/Kitchen.xml").find("Cook"), std::string::npos);
    // The S of Ctrl+S must not reach the field's text.
    EXPECT_STREQ(text, "") << "the keys typed nothing into the field";
}

TEST_F(Shortcuts, F3CopiesAnObjectWithEverythingUnderItIntoTheSameParentAndDeleteSaysWhatWent)
{
    // A seat in its placement node, with four link nodes, one holding a marker.
    GameObject* node = Make("SeatNode2", -210.0f, -190.0f);
    // The tree is the node, then the seat under it, four link nodes under the seat, and one marker
    // under the first link: 7 objects in all.
    GameObject* seat = Make("Seat1", -210.0f, -190.0f, 0.5f);
    seat->AddParent(node);
    std::vector<GameObject*> links;
    for (int i = 0; i < 4; ++i)
    {
        links.push_back(Make("SeatLinkNode", -285.0f + 50.0f * static_cast<float>(i), -166.0f, 0.2f));
        links.back()->AddParent(seat);
    }
    Make("Marker", -285.0f, -150.0f)->AddParent(links[0]);
    auto* waypoint = static_cast<VertexNode*>(links[1]->AddComponent(CT_VertexNode));
    waypoint->EditedLabel("SeatNode21");
    // This is the highest id before the copy, so every object the copy makes must have an id above
    // it.
    const unsigned lastId = factory->GetObjects().rbegin()->first;

    editor->SetInspecting(seat);
    Press(VK::F1 + 2);
    EditorFrame();
    GameObject* copy = editor->GetInspecting();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, seat);
    EXPECT_EQ(copy->getName(), "Seat2");
    EXPECT_EQ(copy->GetParent(), node);
    EXPECT_EQ(copy->GetParentId(), node->GetId());
    // Scale 0.5 gives the seat a width of 50, so the copy is shifted 50 units right, to x = −160.
    // Its children move by the same shift.
    EXPECT_GT(copy->GetId(), lastId);
    EXPECT_EQ(node->GetChildren().size(), 2u);
    EXPECT_EQ(seat->GetChildren().size(), 4u) << "the original keeps its own";
    const float shift = copy->GetComponent<Transform>()->GetTransVec().x + 210.0f;
    EXPECT_NEAR(shift, 50.0f, 1e-3f);
    ASSERT_EQ(copy->GetChildren().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        GameObject* c = copy->GetChildren()[i];
        EXPECT_EQ(c->getName(), "SeatLinkNode");
        EXPECT_EQ(c->GetParentId(), copy->GetId());
        EXPECT_GT(c->GetId(), copy->GetId());
        EXPECT_NEAR(c->GetComponent<Transform>()->GetTransVec().x,
                    links[i]->GetComponent<Transform>()->GetTransVec().x + shift, 1e-3f);
        EXPECT_NEAR(c->GetComponent<Transform>()->GetTransVec().y, -166.0f, 1e-3f);
    }
    ASSERT_EQ(copy->GetChildren()[0]->GetChildren().size(), 1u);
    EXPECT_EQ(copy->GetChildren()[0]->GetChildren()[0]->getName(), "Marker");
    // The copy adds the seat and its 5 descendants (4 links and the marker): 7 + 6 = 13.
    EXPECT_EQ(factory->GetObjects().size(), 13u);
    EXPECT_TRUE(ConsoleHas("as \"Seat2\" (id " + std::to_string(copy->GetId()) +
                           ") beside it, with 5 object(s) under it, under \"SeatNode2\" (id " +
                           std::to_string(node->GetId()) + ")."));
    // The VertexNode's label on links[1] is the one part that is not carried over, and the console
    // counts it as 1 node.
    EXPECT_TRUE(ConsoleHas("Not copied: the waypoint labels and links of 1 node(s)"));
    EXPECT_EQ(waypoint->Label(), "SeatNode21") << "the original keeps its label";

    // Saved, the copy keeps its place in the tree.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(editor->SaveSceneAs("Court"));
    testing::internal::GetCapturedStdout();
    const std::string index = ReadAll(folder + "/Assets/Scenes/Court.xml");
    // The index records each object's id and its parent's id, so the copy stays under SeatNode2
    // when the scene is read back.
    EXPECT_NE(index.find("name=\"Seat2\" objectId=\"" + std::to_string(copy->GetId()) + "\" parentId=\"" +
                         std::to_string(node->GetId()) + "\""),
              std::string::npos)
        << index;

    // Delete says what it took.
    const unsigned copyId = copy->GetId();
    EditorFrame();
    Press(VK::Delete);
    EditorFrame();
    EditorFrame();
    EXPECT_TRUE(ConsoleHas("Deleted \"Seat2\" (id " + std::to_string(copyId) + ") with 5 object(s) under it."));
    // Deleting the copy removes it and its 5 descendants, so the count goes from 13 back to 7.
    EXPECT_EQ(factory->GetObjects().size(), 7u);
}

TEST_F(Shortcuts, AltF4AsksToQuitWhileATextFieldHasTheKeyboard)
{
    Make("Chef");
    EditorFrame(true);
    EditorFrame(true, true);
    EditorFrame(true);
    EditorFrame(true);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    // The true argument sends F4 with Alt held, while the test field still has the keyboard.
    fake.PushKey(Platform::EventType::KeyDown, VK::F4, true);
    fake.PushKey(Platform::EventType::KeyUp, VK::F4, true);
    testing::internal::CaptureStdout();
    EditorFrame(true);
    EditorFrame(true);
    testing::internal::GetCapturedStdout();
    // The unsaved chef makes Alt+F4 ask before quitting, and the engine keeps running while the
    // question is open.
    EXPECT_TRUE(editor->IsAskingAboutUnsaved()) << "Alt+F4 went to the field alone";
    EXPECT_TRUE(ConsoleHas("Quit: the scene has unsaved changes."));
    EXPECT_TRUE(engine->GetEngineStatus(ES_RUNNING));
}
