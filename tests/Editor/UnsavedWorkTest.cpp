// The editor keeps the developer's work: a scene that did not load is not
// saved over, a save replaces all of a scene's files or none, and opening,
// making a new scene or quitting with unsaved changes asks first.
#include "Editor/EditorWorld.h"

#include <map>

#include "Core/Factory/SceneCommit.h"
#include "Platform/VirtualKeys.h"

using namespace KiteTest;

namespace
{
    class UnsavedWork : public EditorWorld
    {
    protected:
        std::string Scenes() const { return folder + "/Assets/Scenes/"; }

        // A saved scene "Kitchen" with a chef, opened.
        void Kitchen()
        {
            Make("Chef", 10.0f, 20.0f);
            Quiet([&] { ASSERT_TRUE(editor->SaveSceneAs("Kitchen")); });
            Open("Kitchen");
        }

        void Open(const std::string& name)
        {
            Quiet([&] {
                editor->OpenScene(name);
                Frame();
            });
        }

        void Edit() { factory->FindObjByName("Chef")->GetComponent<Transform>()->SetTrans(99.0f, 0.0f); }

        void Key(Platform::EventType type, int vk) { fake.PushKey(type, vk); }

        void Press(int vk)
        {
            Key(Platform::EventType::KeyDown, vk);
            Key(Platform::EventType::KeyUp, vk);
        }

        void Type(const std::string& text)
        {
            for (char c : text)
            {
                Platform::Event e;
                e.type = Platform::EventType::Character;
                e.codepoint = static_cast<unsigned char>(c);
                fake.Push(e);
            }
        }

        void Frames(int n)
        {
            Quiet([&] {
                for (int i = 0; i < n; ++i)
                    Frame();
            });
        }

        void CtrlS()
        {
            Key(Platform::EventType::KeyDown, VK::Control);
            Press('S');
            Key(Platform::EventType::KeyUp, VK::Control);
            Frames(2);
        }

        // Every file under the scenes folder by its path there, with its bytes.
        using Files = std::map<std::string, std::string>;
        Files SceneFiles() const
        {
            Files files;
            for (const auto& entry : fs::recursive_directory_iterator(Scenes()))
                if (entry.is_regular_file())
                    files[fs::relative(entry.path(), Scenes()).generic_string()] = ReadAll(entry.path().string());
            return files;
        }

        void PutBack(const Files& files)
        {
            fs::remove_all(Scenes());
            for (const auto& [name, bytes] : files)
            {
                fs::create_directories(fs::path(Scenes() + name).parent_path());
                std::ofstream(Scenes() + name, std::ios::binary) << bytes;
            }
        }

        // Whether a console line written since `from` holds text.
        bool ConsoleSince(std::size_t from, const std::string& text) const
        {
            const std::vector<std::string>& lines = editor->GetConsoleLines();
            for (std::size_t i = from; i < lines.size(); ++i)
                if (lines[i].find(text) != std::string::npos)
                    return true;
            return false;
        }

        // The scene read as the game reads it, whatever the editor holds.
        void Reload(const std::string& name)
        {
            Quiet([&] {
                scenes->LoadLevel(name);
                Frame();
            });
        }
    };

    // Faults put into the steps of saves while it lives.
    class SaveFaults
    {
    public:
        explicit SaveFaults(SceneCommit::FaultHook hook) { SceneCommit::SetFaultHook(std::move(hook)); }
        ~SaveFaults() { SceneCommit::SetFaultHook(nullptr); }
        SaveFaults(const SaveFaults&) = delete;
        SaveFaults& operator=(const SaveFaults&) = delete;
    };

    SceneCommit::FaultHook FailAt(const std::string& step, const std::string& file)
    {
        return [step, file](const std::string& s, const std::string& f) {
            return s == step && f == file ? SceneCommit::Fault::Fail : SceneCommit::Fault::None;
        };
    }
}

TEST_F(UnsavedWork, ASceneThatDidNotLoadIsNeverSavedOver)
{
    Kitchen();
    Make("Stall");
    Quiet([&] { ASSERT_TRUE(editor->SaveSceneAs("Court")); });
    // Half of the index is gone.
    const std::string index = ReadAll(Scenes() + "Court.xml");
    std::ofstream(Scenes() + "Court.xml", std::ios::binary) << index.substr(0, index.size() / 2);
    const std::string truncated = ReadAll(Scenes() + "Court.xml");
    const std::string chef = ReadAll(Scenes() + "Court/1.xml");

    Open("Court");
    EXPECT_TRUE(editor->IsSceneUnsafeToSave());
    EXPECT_TRUE(ConsoleHas("Scene \"Court\" did not load completely"));
    EXPECT_TRUE(ConsoleHas("not well-formed XML"));
    engine->writeLogBuffer();
    EXPECT_NE(ReadAll(folder + "/log.txt").find("Court.xml\" is not well-formed XML"), std::string::npos);

    Make("Extra");
    Quiet([&] {
        EXPECT_FALSE(editor->SaveScene());
        EXPECT_FALSE(editor->SaveSceneAs("Court"));
    });
    EXPECT_TRUE(ConsoleHas("Save refused: scene \"Court\" did not load completely"));
    EXPECT_EQ(ReadAll(Scenes() + "Court.xml"), truncated);
    EXPECT_EQ(ReadAll(Scenes() + "Court/1.xml"), chef);
    EXPECT_TRUE(fs::exists(Scenes() + "Court/2.xml"));

    // Ctrl+S asks for a new name instead; under it the scene saves.
    fake.PushKey(Platform::EventType::KeyDown, VK::Control);
    fake.PushKey(Platform::EventType::KeyDown, 'S');
    fake.PushKey(Platform::EventType::KeyUp, 'S');
    fake.PushKey(Platform::EventType::KeyUp, VK::Control);
    Quiet([&] { Frame(); });
    EXPECT_TRUE(editor->GetFileBrowser().IsOpen());
    EXPECT_EQ(ReadAll(Scenes() + "Court.xml"), truncated);
    Quiet([&] { EXPECT_TRUE(editor->SaveSceneAs("CourtRescued")); });
    EXPECT_FALSE(editor->IsSceneUnsafeToSave());
    Quiet([&] { EXPECT_TRUE(editor->SaveScene()); });
}

TEST_F(UnsavedWork, AnObjectFileThatCannotBeReadKeepsTheWholeSceneFromBeingSavedOver)
{
    Kitchen();
    Make("Stall");
    Quiet([&] { ASSERT_TRUE(editor->SaveScene()); });
    std::ofstream(Scenes() + "Kitchen/2.xml", std::ios::binary) << "<Components><Transform><trans";
    const std::string index = ReadAll(Scenes() + "Kitchen.xml");

    Open("Kitchen");
    EXPECT_TRUE(editor->IsSceneUnsafeToSave());
    Quiet([&] { EXPECT_FALSE(editor->SaveScene()); });
    EXPECT_EQ(ReadAll(Scenes() + "Kitchen/2.xml"), "<Components><Transform><trans");
    EXPECT_EQ(ReadAll(Scenes() + "Kitchen.xml"), index);

    // A scene that loads cleanly is savable again.
    std::ofstream(Scenes() + "Kitchen/2.xml", std::ios::binary) << "<Components/>";
    Open("Kitchen");
    EXPECT_FALSE(editor->IsSceneUnsafeToSave());
}

TEST_F(UnsavedWork, OpeningAnotherSceneAsksFirst)
{
    Kitchen();
    std::ofstream(Scenes() + "Pantry.xml") << "<Scene/>";
    EXPECT_FALSE(editor->HasUnsavedChanges());
    Edit();
    EXPECT_TRUE(editor->HasUnsavedChanges());

    // Cancel: nothing happens.
    Open("Pantry");
    ASSERT_TRUE(editor->IsAskingAboutUnsaved());
    EXPECT_EQ(scenes->GetCurrentSceneName(), "Kitchen");
    EXPECT_FALSE(scenes->IsLoadPending());
    editor->AnswerUnsaved(Editor::UnsavedChoice::Cancel);
    EXPECT_FALSE(editor->IsAskingAboutUnsaved());
    EXPECT_NE(factory->FindObjByName("Chef"), nullptr);

    // Save: the edit is written, then the other scene opens.
    Open("Pantry");
    Quiet([&] {
        editor->AnswerUnsaved(Editor::UnsavedChoice::Save);
        Frame();
    });
    EXPECT_EQ(scenes->GetCurrentSceneName(), "Pantry");
    EXPECT_NE(ReadAll(Scenes() + "Kitchen/1.xml").find("<x>99</x>"), std::string::npos);

    // Discard: the edit is dropped.
    Open("Kitchen");
    Edit();
    factory->FindObjByName("Chef")->GetComponent<Transform>()->SetTrans(-5.0f, 0.0f);
    Open("Pantry");
    Quiet([&] {
        editor->AnswerUnsaved(Editor::UnsavedChoice::Discard);
        Frame();
    });
    EXPECT_EQ(scenes->GetCurrentSceneName(), "Pantry");
    EXPECT_NE(ReadAll(Scenes() + "Kitchen/1.xml").find("<x>99</x>"), std::string::npos);
}

TEST_F(UnsavedWork, NewSceneAsksFirst)
{
    Kitchen();
    Make("Stall");
    Quiet([&] { EXPECT_FALSE(editor->CreateNewScene("Fresh")); });
    ASSERT_TRUE(editor->IsAskingAboutUnsaved());
    EXPECT_FALSE(fs::exists(Scenes() + "Fresh.xml"));
    EXPECT_EQ(factory->GetObjects().size(), 2u);
    Quiet([&] { editor->AnswerUnsaved(Editor::UnsavedChoice::Discard); });
    EXPECT_EQ(scenes->GetCurrentSceneName(), "Fresh");
    EXPECT_TRUE(factory->GetObjects().empty());
    EXPECT_FALSE(editor->HasUnsavedChanges());
}

TEST_F(UnsavedWork, ExitAltF4AndClosingTheWindowAskFirst)
{
    Kitchen();
    // Nothing to lose: no question.
    Quiet([&] { editor->Exit(); });
    EXPECT_FALSE(engine->GetEngineStatus(ES_RUNNING));
    engine->SetEngineStatus(ES_RUNNING, true);

    Edit();
    Quiet([&] { editor->Exit(); });
    EXPECT_TRUE(engine->GetEngineStatus(ES_RUNNING));
    ASSERT_TRUE(editor->IsAskingAboutUnsaved());
    editor->AnswerUnsaved(Editor::UnsavedChoice::Cancel);

    fake.PushKey(Platform::EventType::KeyDown, VK::F4, true);
    Quiet([&] { Frame(); });
    EXPECT_TRUE(engine->GetEngineStatus(ES_RUNNING));
    ASSERT_TRUE(editor->IsAskingAboutUnsaved());
    editor->AnswerUnsaved(Editor::UnsavedChoice::Cancel);

    Platform::Event close;
    close.type = Platform::EventType::Close;
    fake.Push(close);
    Quiet([&] { Frame(); });
    EXPECT_TRUE(engine->GetEngineStatus(ES_RUNNING));
    ASSERT_TRUE(editor->IsAskingAboutUnsaved());
    // A second close while asking does not end the program either.
    fake.Push(close);
    Quiet([&] { Frame(); });
    EXPECT_TRUE(engine->GetEngineStatus(ES_RUNNING));

    Quiet([&] { editor->AnswerUnsaved(Editor::UnsavedChoice::Save); });
    EXPECT_FALSE(engine->GetEngineStatus(ES_RUNNING));
    EXPECT_NE(ReadAll(Scenes() + "Kitchen/1.xml").find("<x>99</x>"), std::string::npos);
}

TEST_F(UnsavedWork, EditsMadeBeforePlayAreStillUnsavedAfterStop)
{
    Kitchen();
    Edit();
    Quiet([&] { ASSERT_TRUE(editor->TogglePlayStop()); });
    EXPECT_TRUE(editor->HasUnsavedChanges());
    Quiet([&] {
        editor->TogglePlayStop();
        Frame();
    });
    EXPECT_TRUE(editor->HasUnsavedChanges());
    Quiet([&] { ASSERT_TRUE(editor->SaveScene()); });
    EXPECT_FALSE(editor->HasUnsavedChanges());

    // The game's level keys load nothing over a scene being edited.
    Edit();
    fake.PushKey(Platform::EventType::KeyDown, VK::F9);
    fake.PushKey(Platform::EventType::KeyUp, VK::F9);
    Quiet([&] { Frame(); });
    EXPECT_FALSE(scenes->IsLoadPending());
    EXPECT_EQ(scenes->GetCurrentSceneName(), "Kitchen");
}

TEST_F(UnsavedWork, TheEnterThatNamesANewSceneDoesNotAnswerTheQuestionItRaises)
{
    Kitchen();
    Edit();
    const std::string chef = ReadAll(Scenes() + "Kitchen/1.xml");
    Key(Platform::EventType::KeyDown, VK::Control);
    Press('N');
    Key(Platform::EventType::KeyUp, VK::Control);
    Frames(3);
    ASSERT_TRUE(editor->GetFileBrowser().IsOpen());
    Type("Fresh");
    Frames(1);
    // Enter goes down and stays down over several frames, as a slow hand
    // holds it; the question comes up under it.
    Key(Platform::EventType::KeyDown, VK::Return);
    Frames(4);
    ASSERT_TRUE(editor->IsAskingAboutUnsaved());
    EXPECT_TRUE(ConsoleHas("New Scene: the open scene has unsaved changes"));
    Key(Platform::EventType::KeyUp, VK::Return);
    Frames(3);
    EXPECT_TRUE(editor->IsAskingAboutUnsaved()) << "the held Enter answered the question";
    EXPECT_FALSE(ConsoleHas("Saved scene \"Kitchen\""));
    EXPECT_EQ(ReadAll(Scenes() + "Kitchen/1.xml"), chef);
    EXPECT_FALSE(fs::exists(Scenes() + "Fresh.xml"));

    // A fresh press answers it.
    Press('D');
    Frames(2);
    EXPECT_FALSE(editor->IsAskingAboutUnsaved());
    EXPECT_EQ(scenes->GetCurrentSceneName(), "Fresh");
    EXPECT_EQ(ReadAll(Scenes() + "Kitchen/1.xml"), chef);
}

TEST_F(UnsavedWork, WhilePlayingTheQuestionOffersNoSave)
{
    Kitchen();
    std::ofstream(Scenes() + "Pantry.xml") << "<Scene/>";
    Edit();
    const std::string chef = ReadAll(Scenes() + "Kitchen/1.xml");
    Quiet([&] { ASSERT_TRUE(editor->TogglePlayStop()); });
    Frames(2);
    Open("Pantry");
    ASSERT_TRUE(editor->IsAskingAboutUnsaved());
    EXPECT_TRUE(ConsoleHas("stop the game to save them"));
    EXPECT_FALSE(ConsoleHas("Save, discard or cancel"));
    Frames(2);
    Press('S');
    Frames(2);
    Press(VK::Return);
    Frames(2);
    EXPECT_TRUE(editor->IsAskingAboutUnsaved()) << "S or Enter chose a save that is always refused";
    EXPECT_FALSE(ConsoleHas("Stop the game before saving"));
    EXPECT_EQ(ReadAll(Scenes() + "Kitchen/1.xml"), chef);
    Press(VK::Escape);
    Frames(2);
    EXPECT_FALSE(editor->IsAskingAboutUnsaved());
}

TEST_F(UnsavedWork, ADialogPutAwayByTheQuitQuestionHoldsNoKeysAndEscapeClosesEveryDialog)
{
    Kitchen();
    Edit();
    const FileBrowser& browser = editor->GetFileBrowser();
    auto ctrl = [&](int vk, bool alt) {
        Key(Platform::EventType::KeyDown, VK::Control);
        if (alt)
            Key(Platform::EventType::KeyDown, VK::Menu);
        Press(vk);
        if (alt)
            Key(Platform::EventType::KeyUp, VK::Menu);
        Key(Platform::EventType::KeyUp, VK::Control);
        Frames(4);
    };
    // Ctrl+O, then Alt+F4 over the Open dialog, and Escape at the question.
    ctrl('O', false);
    ASSERT_TRUE(browser.IsOpen());
    fake.PushKey(Platform::EventType::KeyDown, VK::F4, true);
    fake.PushKey(Platform::EventType::KeyUp, VK::F4, true);
    Frames(3);
    ASSERT_TRUE(editor->IsAskingAboutUnsaved());
    Press(VK::Escape);
    Frames(3);
    EXPECT_FALSE(editor->IsAskingAboutUnsaved());
    EXPECT_TRUE(engine->GetEngineStatus(ES_RUNNING));
    EXPECT_FALSE(browser.IsOpen()) << "the dialog left the screen but not the keys";
    // The shortcuts work again.
    ctrl('S', false);
    EXPECT_TRUE(ConsoleHas("Saved scene \"Kitchen\"."));
    EXPECT_NE(ReadAll(Scenes() + "Kitchen/1.xml").find("<x>99</x>"), std::string::npos);

    // Escape closes the Open, Save As and New dialogs.
    for (auto shortcut : {std::make_pair('O', false), std::make_pair('S', true), std::make_pair('N', false)})
    {
        ctrl(shortcut.first, shortcut.second);
        ASSERT_TRUE(browser.IsOpen()) << shortcut.first;
        Press(VK::Escape);
        Frames(3);
        EXPECT_FALSE(browser.IsOpen()) << shortcut.first;
    }
    // At "Replace it?", Escape keeps the file, and a second one closes.
    ctrl('S', true);
    Type("Kitchen");
    Press(VK::Return);
    Frames(3);
    ASSERT_TRUE(browser.IsAwaitingConfirmation());
    Press(VK::Escape);
    Frames(3);
    EXPECT_FALSE(browser.IsAwaitingConfirmation());
    EXPECT_TRUE(browser.IsOpen());
    Press(VK::Escape);
    Frames(3);
    EXPECT_FALSE(browser.IsOpen());
    EXPECT_EQ(scenes->GetCurrentSceneName(), "Kitchen");
}

TEST_F(UnsavedWork, ASaveThatCannotReplaceAFileChangesNothingAndSaysWhatItLeft)
{
    Make("Chef", 10.0f);
    Make("Stall", 50.0f);
    Make("Bin", 90.0f);
    Quiet([&] { ASSERT_TRUE(editor->SaveSceneAs("Kitchen")); });
    Open("Kitchen");
    const Files before = SceneFiles();
    for (const char* name : {"Chef", "Stall", "Bin"})
        factory->FindObjByName(name)->GetComponent<Transform>()->SetTrans(-300.0f, 7.0f);

    // The second of the three files cannot be replaced (an immutable file):
    // the first, already replaced, is put back.
    {
        SaveFaults faults(FailAt("replace", "Kitchen/2.xml"));
        CtrlS();
    }
    EXPECT_EQ(SceneFiles(), before) << "the scene on disk is the old one, with nothing left beside it";
    EXPECT_TRUE(ConsoleHas("Save failed: scene \"Kitchen\" was not saved; its files are unchanged (Assets/Scenes/"
                           "Kitchen/2.xml: cannot be replaced: Operation not permitted)."));
    EXPECT_TRUE(editor->HasUnsavedChanges());

    // When putting back fails too, the console names the file that is new.
    const std::size_t mark = editor->GetConsoleLines().size();
    {
        SaveFaults faults([](const std::string& step, const std::string& file) {
            const bool fails =
                (step == "replace" && file == "Kitchen/3.xml") || (step == "restore" && file == "Kitchen/1.xml");
            return fails ? SceneCommit::Fault::Fail : SceneCommit::Fault::None;
        });
        CtrlS();
    }
    EXPECT_TRUE(ConsoleSince(mark, "Save failed: scene \"Kitchen\" is saved only in part (Assets/Scenes/Kitchen/"
                                   "3.xml: cannot be replaced: Operation not permitted): the new save is in "
                                   "Kitchen/1.xml; its other files hold the old one."));
    Files mixed = SceneFiles();
    EXPECT_NE(mixed["Kitchen/1.xml"], before.at("Kitchen/1.xml"));
    EXPECT_EQ(mixed["Kitchen/2.xml"], before.at("Kitchen/2.xml"));
    EXPECT_EQ(mixed["Kitchen.xml"], before.at("Kitchen.xml"));
    // Opening the scene again finishes putting it back.
    Reload("Kitchen");
    EXPECT_EQ(SceneFiles(), before);
    EXPECT_TRUE(ConsoleSince(mark, "Scene \"Kitchen\": a save that was cut short has been undone"));
}

TEST_F(UnsavedWork, AScenesSaveThatIsUnsettledOrUnderWayIsNeverSavedOver)
{
    Make("Chef", 10.0f);
    Make("Stall", 50.0f);
    Quiet([&] { ASSERT_TRUE(editor->SaveSceneAs("Kitchen")); });
    Open("Kitchen");
    const Files before = SceneFiles();

    // A save under way (the editor's own, or another's) holds the folder:
    // opening the scene meanwhile leaves its staged files alone.
    {
        SceneCommit running(Scenes(), "Kitchen");
        ASSERT_EQ(running.Write("Kitchen/1.xml", "<Components/>"), SceneCommit::Stage::Staged);
        const Files staged = SceneFiles();
        const std::size_t mark = editor->GetConsoleLines().size();
        Reload("Kitchen");
        EXPECT_EQ(SceneFiles(), staged);
        EXPECT_TRUE(ConsoleSince(mark, "a save is under way in"));
    }
    EXPECT_EQ(SceneFiles(), before);

    // A save whose first file cannot be put back, and then neither finished
    // nor undone on opening: the scene counts as not loaded completely, and
    // no later save touches its files or the record.
    Edit();
    factory->FindObjByName("Stall")->GetComponent<Transform>()->SetTrans(-300.0f, 7.0f);
    bool saving = false;
    SaveFaults faults([&saving](const std::string& step, const std::string& file) {
        const bool fails = (step == "replace" && file == "Kitchen/2.xml" && !saving) ||
                           (step == "restore" && file == "Kitchen/1.xml");
        return fails ? SceneCommit::Fault::Fail : SceneCommit::Fault::None;
    });
    CtrlS();
    ASSERT_TRUE(fs::exists(Scenes() + "Kitchen/save.journal"));
    const std::size_t mark = editor->GetConsoleLines().size();
    Reload("Kitchen");
    EXPECT_TRUE(ConsoleSince(mark, "could be neither finished nor undone"));
    EXPECT_TRUE(editor->IsSceneUnsafeToSave());
    EXPECT_FALSE(scenes->GetLoadProblems().empty());
    const Files kept = SceneFiles();
    saving = true;
    for (const char* name : {"Chef", "Stall"})
        factory->FindObjByName(name)->GetComponent<Transform>()->SetTrans(-200.0f, 5.0f);
    Quiet([&] {
        EXPECT_FALSE(editor->SaveScene());
        EXPECT_FALSE(factory->SaveLevel("Kitchen").saved);
    });
    EXPECT_EQ(SceneFiles(), kept);
}

TEST_F(UnsavedWork, ASaveCutShortIsFinishedOrUndoneWhenTheSceneIsOpened)
{
    Make("Chef", 10.0f);
    Make("Stall", 50.0f);
    Make("Bin", 90.0f);
    Quiet([&] { ASSERT_TRUE(editor->SaveSceneAs("Kitchen")); });
    const Files before = SceneFiles();
    // Each round: the chef moved, the stall copied (F3), the bin deleted,
    // Ctrl+S with the faults given.
    auto editAndSave = [&](SceneCommit::FaultHook hook) {
        PutBack(before);
        Reload("Kitchen");
        Edit();
        editor->SetInspecting(factory->FindObjByName("Stall"));
        Press(VK::F1 + 2);
        Frames(2);
        editor->SetInspecting(factory->FindObjByName("Bin"));
        Press(VK::Delete);
        Frames(2);
        SaveFaults faults(std::move(hook));
        CtrlS();
    };
    editAndSave(nullptr);
    const Files after = SceneFiles();
    ASSERT_TRUE(after.count("Kitchen/4.xml") && !after.count("Kitchen/3.xml"));

    // Killed at each of its three renames and its removal: opened again, the
    // scene is the new one, with nothing left beside it, and the console and
    // the log say so.
    for (int stopAt = 0; stopAt < 4; ++stopAt)
    {
        int steps = 0;
        editAndSave([&](const std::string& step, const std::string&) {
            const bool counted = step == "replace" || step == "remove";
            return counted && steps++ == stopAt ? SceneCommit::Fault::Stop : SceneCommit::Fault::None;
        });
        EXPECT_NE(SceneFiles(), after);
        const std::size_t mark = editor->GetConsoleLines().size();
        Reload("Kitchen");
        EXPECT_EQ(SceneFiles(), after) << "stopped at step " << stopAt;
        EXPECT_TRUE(ConsoleSince(mark, "Scene \"Kitchen\": a save that was cut short has been finished")) << stopAt;
        EXPECT_EQ(factory->GetObjects().size(), 3u);
        engine->writeLogBuffer();
        EXPECT_NE(ReadAll(folder + "/log.txt").find("a save that was cut short has been finished"), std::string::npos);
    }

    // Killed before anything was replaced: its leftovers go.
    editAndSave([](const std::string& step, const std::string& file) {
        return step == "backup" && file == "Kitchen.xml" ? SceneCommit::Fault::Stop : SceneCommit::Fault::None;
    });
    std::size_t mark = editor->GetConsoleLines().size();
    Reload("Kitchen");
    EXPECT_EQ(SceneFiles(), before);
    EXPECT_TRUE(ConsoleSince(mark, "Scene \"Kitchen\": removed the temporary files of a save that was cut short "
                                   "before it replaced anything: Kitchen.xml.tmp, Kitchen/1.xml.old.tmp, "
                                   "Kitchen/1.xml.tmp, Kitchen/3.xml.old.tmp, Kitchen/4.xml.tmp"));

    // Killed while putting back after a failed step: it is undone.
    editAndSave([](const std::string& step, const std::string& file) {
        if (step == "replace" && file == "Kitchen.xml")
            return SceneCommit::Fault::Fail;
        return step == "restore" ? SceneCommit::Fault::Stop : SceneCommit::Fault::None;
    });
    mark = editor->GetConsoleLines().size();
    Reload("Kitchen");
    EXPECT_EQ(SceneFiles(), before);
    EXPECT_TRUE(ConsoleSince(mark, "Scene \"Kitchen\": a save that was cut short has been undone"));
}

TEST_F(UnsavedWork, SaveAsOfAPartlyReadSceneKeepsTheUnreadFilesText)
{
    Make("Chef", 10.0f);
    Make("Stall", 50.0f);
    Quiet([&] { ASSERT_TRUE(editor->SaveSceneAs("Kitchen")); });
    const std::string stall = ReadAll(Scenes() + "Kitchen/2.xml");
    const std::string cut = stall.substr(0, stall.size() / 2);
    std::ofstream(Scenes() + "Kitchen/2.xml", std::ios::binary) << cut;
    Open("Kitchen");
    ASSERT_TRUE(editor->IsSceneUnsafeToSave());

    // Ctrl+S asks for a new name; the copy keeps the stall's file as it was.
    CtrlS();
    ASSERT_TRUE(editor->GetFileBrowser().IsOpen());
    Type("KitchenCopy");
    Frames(1);
    Press(VK::Return);
    Frames(3);
    EXPECT_TRUE(ConsoleHas("Saved scene as \"KitchenCopy\"."));
    EXPECT_EQ(ReadAll(Scenes() + "KitchenCopy/2.xml"), cut);
    EXPECT_EQ(ReadAll(Scenes() + "KitchenCopy/1.xml"), ReadAll(Scenes() + "Kitchen/1.xml"));
    Open("KitchenCopy");
    EXPECT_TRUE(editor->IsSceneUnsafeToSave()) << "the copy opens as complete";

    // An object whose file was not read whole and that has been edited
    // since is not saved; the console says why.
    factory->FindObjByName("Stall")->AddComponent(CT_Transform);
    Quiet([&] { EXPECT_FALSE(editor->SaveSceneAs("KitchenEdited")); });
    EXPECT_TRUE(ConsoleHas("Save refused: object 2 \"Stall\" did not load completely from its file and has been "
                           "edited since"));
    EXPECT_FALSE(fs::exists(Scenes() + "KitchenEdited.xml"));

    // A file that could not be read at all is not made up in the copy.
    fs::remove(Scenes() + "Kitchen/2.xml");
    Open("Kitchen");
    Quiet([&] {
        editor->AnswerUnsaved(Editor::UnsavedChoice::Discard);
        Frame();
    });
    ASSERT_TRUE(editor->IsSceneUnsafeToSave());
    Quiet([&] { EXPECT_TRUE(editor->SaveSceneAs("KitchenOther")); });
    EXPECT_TRUE(fs::exists(Scenes() + "KitchenOther/1.xml"));
    EXPECT_FALSE(fs::exists(Scenes() + "KitchenOther/2.xml"));
    EXPECT_TRUE(ConsoleHas("Scene \"KitchenOther\": no file is written for object 2 \"Stall\""));
}
