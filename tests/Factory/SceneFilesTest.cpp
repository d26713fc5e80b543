// Scene files: byte-identical round trips, safe saving, stale files, names,
// and the editor's snapshot scene.
#include "Objects/TestWorld.h"

#include <map>

#include "Core/Engine/Assets.h"

using namespace KiteTest;
namespace fs = std::filesystem;

namespace
{
    // Every file of a saved scene, by name relative to the Scenes folder.
    std::map<std::string, std::string> SceneFiles(const std::string& folder)
    {
        // Keys the folder's sibling index file as "index" and every entry inside the folder by its
        // bare file name, so comparing two maps compares both the set of file names and each
        // file's bytes.
        std::map<std::string, std::string> files;
        files["index"] = ReadFile(folder + ".xml");
        // The error_code form keeps a missing or unreadable folder from throwing: the loop just
        // stops, and the map holds whatever was read before that.
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            files[it->path().filename().string()] = ReadFile(it->path().string());
        return files;
    }

    // The values are chosen to strain the writer: a negative int, an unsigned amount above the
    // signed 32-bit maximum, 0.1f which has no exact binary form, a label with XML-special
    // characters and quotes, empty strings inside lists, and an empty nested list. A round trip
    // has to bring each of them back exactly.
    void Fill(Shapes& s)
    {
        s.count = -12;
        s.amount = 4000000000u;
        s.ratio = 0.1f;
        s.flag = true;
        s.label = "Fish & <Chips> \"quoted\"";
        s.offset = Vector2D(0.0f, -3.0f);
        s.tint = Colour(0.25f, 0.5f, 0.75f, 1.0f);
        s.colour = {1.0f, 0.5f, 0.0f, 1234.5678f};
        s.numbers = {3, -1, 0};
        s.paths = {"Sprites/a.png", ""};
        s.sprites = {{"on.png"}, {"off.png", "off2.png"}};
        s.nested = {{"a", "b"}, {}, {"c"}};
        s.links = {{"start1", 2u}, {"o3", 0u}};
        s.groups = {{5, {"x", "y"}}, {-2, {}}};
    }
}

using SceneFiles_ = World;

TEST_F(SceneFiles_, SaveLoadSaveGivesIdenticalFiles)
{
    GameObject* root = Make("Root");
    root->GetComponent<Transform>()->SetTrans(10.0f, 20.5f);
    Shapes* shapes = new Shapes();
    Fill(*shapes);
    root->AddComponent(shapes);
    GameObject* child = Make("Child");
    child->AddParent(root);
    child->SetLayerTag(2);
    child->setActive(false);
    GameObject* button = Make("Button");
    Panel* panel = new Panel();
    panel->caption = "Play";
    button->AddComponent(panel);
    GameObject* label = Make("Label", false);
    label->AddComponent(new Panel());
    label->AddParent(button);
    GameObject* empty = Make("Empty", false);
    (void)empty;

    // First save. Object files are named by id, such as "1.xml", next to the index file.
    ASSERT_TRUE(factory->SerialiseLevel(scene));
    std::map<std::string, std::string> first = SceneFiles(SceneFolder());
    // Six entries: the index plus one file for each of the five objects.
    ASSERT_EQ(first.size(), 6u);
    // Ordinary objects first, then user-interface ones, each by id.
    const std::string& index = first["index"];
    EXPECT_LT(index.find("name=\"Root\""), index.find("name=\"Empty\""));
    EXPECT_LT(index.find("name=\"Empty\""), index.find("name=\"Button\""));
    // This is a plain substring search, so the attribute order and spelling must match exactly.
    // Child carries parentId 1 (Root), its inactive state and its layer tag.
    EXPECT_NE(index.find("<GameObject name=\"Child\" objectId=\"2\" parentId=\"1\" active=\"false\" layerTag=\"2\"/>"),
              std::string::npos);

    // Reloads the scene from disk, so every check below reads objects that were rebuilt from the
    // files rather than the ones made above.
    Load(scene);
    // Three ordinary objects (Root, Child, Empty) and two user-interface ones (Button and Label,
    // which hold Panels).
    ASSERT_EQ(factory->GetObjects().size(), 3u);
    ASSERT_EQ(factory->GetUIObjects().size(), 2u);
    GameObject* loadedChild = factory->FindObjectWithId(2);
    ASSERT_NE(loadedChild, nullptr);
    EXPECT_EQ(loadedChild->getName(), "Child");
    EXPECT_FALSE(loadedChild->isActive());
    EXPECT_EQ(loadedChild->GetParent(), factory->FindObjectWithId(1));
    EXPECT_EQ(factory->FindObjectWithId(4)->GetParent(), factory->FindObjectWithId(3));
    Shapes* back = factory->FindObjectWithId(1)->GetComponent<Shapes>();
    ASSERT_NE(back, nullptr);
    Shapes expected;
    Fill(expected);
    EXPECT_EQ(back->label, expected.label);
    EXPECT_EQ(back->amount, expected.amount);
    EXPECT_EQ(back->colour, expected.colour);
    EXPECT_EQ(back->groups, expected.groups);
    EXPECT_EQ(back->links, expected.links);
    EXPECT_EQ(back->nested, expected.nested);
    EXPECT_EQ(factory->FindObjectWithId(3)->GetComponent<Panel>()->caption, "Play");
    // After loading ids 1 to 5, the counter stands at the highest id, so objects made later do not
    // reuse a loaded id.
    EXPECT_EQ(factory->GetCounter(), 5u);

    // A second save of the loaded scene must match the first byte for byte, with no drift in
    // floats, escaping or ordering.
    ASSERT_TRUE(factory->SerialiseLevel(scene));
    EXPECT_EQ(SceneFiles(SceneFolder()), first);
}

TEST_F(SceneFiles_, SavingAgainRemovesFilesOfObjectsThatAreGone)
{
    Make("a");
    Make("b");
    GameObject* c = Make("c");
    ASSERT_TRUE(factory->SerialiseLevel(scene));
    // A file the save did not write must survive; only files of objects that no longer exist are
    // removed.
    WriteFile(SceneFolder() + "/notes.txt", "kept");
    c->Destroy();
    // The update is what actually removes the destroyed object, so the second save no longer sees
    // c.
    factory->Update();
    ASSERT_TRUE(factory->SerialiseLevel(scene));
    std::map<std::string, std::string> files = SceneFiles(SceneFolder());
    EXPECT_EQ(files.count("1.xml"), 1u);
    EXPECT_EQ(files.count("2.xml"), 1u);
    EXPECT_EQ(files.count("3.xml"), 0u);
    EXPECT_EQ(files.count("notes.txt"), 1u);
    // The index, 1.xml, 2.xml and notes.txt.
    EXPECT_EQ(files.size(), 4u);
}

// Each file is written to a ".tmp" name first. A directory already sitting at c's temporary path
// makes that write fail partway through the save.
TEST_F(SceneFiles_, FailedSaveKeepsTheOldFilesAndSaysSo)
{
    GameObject* a = Make("a");
    Make("b");
    ASSERT_TRUE(factory->SerialiseLevel(scene));
    std::map<std::string, std::string> before = SceneFiles(SceneFolder());

    // Moving a means a successful save would change 1.xml. The before/after comparison below
    // therefore shows that nothing was replaced.
    a->GetComponent<Transform>()->SetTrans(5.0f, 5.0f);
    Make("c");
    // A folder where the third object's file must be written first.
    fs::create_directories(SceneFolder() + "/3.xml.tmp");
    // The process id keeps concurrent test runs from sharing one log file.
    const std::string log = testing::TempDir() + "kite_save_log_" + std::to_string(getpid()) + ".txt";
    fs::remove(log);
    engine->SetLogPath(log);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(factory->SerialiseLevel(scene));
    const std::string err = testing::internal::GetCapturedStderr();
    // Each failure is one line naming the file, on standard error and in log.txt.
    const std::string written = SceneFolder() + "/3.xml.tmp: cannot be written: Is a directory\n";
    const std::string notSaved = "Save: scene \"" + scene + "\" was not saved; its files are unchanged\n";
    // Exactly two lines in this order: the failing file first, then the scene-level notice.
    EXPECT_EQ(err, written + notSaved);
    // Flushes the buffered log so the file can be read. Each logged line carries an "ERROR: "
    // prefix that standard error does not.
    engine->writeLogBuffer();
    EXPECT_EQ(ReadFile(log), "ERROR: " + written + "ERROR: " + notSaved);
    fs::remove(log);

    // Removes the empty blocking directory so the next save can write 3.xml.
    fs::remove(SceneFolder() + "/3.xml.tmp");
    EXPECT_EQ(SceneFiles(SceneFolder()), before);

    ASSERT_TRUE(factory->SerialiseLevel(scene));
    // Now the save succeeds and the files differ from before, because a has moved and c has been
    // added.
    EXPECT_NE(SceneFiles(SceneFolder()), before);
}

TEST_F(SceneFiles_, UnusableNamesAreRejected)
{
    Make("a");
    testing::internal::CaptureStderr();
    // The refused names are empty, single and double dot, either path separator, a trailing double
    // dot, and a relative path that climbs out of the folder. Each one is refused individually.
    for (const std::string name : {"", ".", "..", "a/b", "a\\b", "up..", "../Scenes"})
        EXPECT_FALSE(factory->SerialiseLevel(name)) << name;
    EXPECT_FALSE(archetypes->MakeArchetypeAndSerialise("../x", factory->FindObjByName("a")));
    EXPECT_FALSE(archetypes->MakeArchetypeAndSerialise("", factory->FindObjByName("a")));
    // Discards the captured error text. Only the refusals themselves are checked.
    testing::internal::GetCapturedStderr();
    // Had "a/b" been accepted, a Scenes/a folder would exist.
    EXPECT_FALSE(fs::exists(engine->GetAssetPath() + "Scenes/a"));
    // Spaces and inner dots are valid in a name.
    EXPECT_TRUE(GameObjectFactory::IsValidFileName("Level1"));
    EXPECT_TRUE(GameObjectFactory::IsValidFileName("my scene.v2"));
}

TEST_F(SceneFiles_, ComponentsWithoutACreatorAreReportedAndLeftOut)
{
    GameObject* a = Make("a");
    // A component type with no registered creator. The save still succeeds, reports it, and writes
    // the rest of the object.
    GameComponent* stray = new GameComponent(CT_Other);
    a->AddComponent(stray);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(factory->SerialiseLevel(scene));
    std::string err = testing::internal::GetCapturedStderr();
    // The report identifies the component by its type number.
    EXPECT_NE(err.find("component type 43 has no creator"), std::string::npos) << err;
    std::string file = ReadFile(SceneFolder() + "/1.xml");
    EXPECT_NE(file.find("<Transform>"), std::string::npos);
}

TEST_F(SceneFiles_, FactoryRemovesTheEditorSnapshotWithoutAShell)
{
    const std::string scenes = engine->GetAssetPath() + "Scenes/";
    // The "tmp" scene includes a nested subfolder, so the removal has to be recursive.
    WriteFile(scenes + "tmp/1.xml", "<Components/>");
    WriteFile(scenes + "tmp/sub/2.xml", "<Components/>");
    WriteFile(scenes + "tmp.xml", "<Scene/>");
    WriteFile(scenes + scene + ".xml", "<Scene/>");
    engine->CleanEngine();
    EXPECT_FALSE(fs::exists(scenes + "tmp"));
    EXPECT_FALSE(fs::exists(scenes + "tmp.xml"));
    // Only the tmp scene is removed; other scenes' index files are left alone.
    EXPECT_TRUE(fs::exists(scenes + scene + ".xml"));
}

TEST_F(SceneFiles_, CommittedSceneLoadsAndSavesUnchanged)
{
    const std::string fixture = std::string(KITE_TEST_DATA) + "/Scenes/Showcase";
    fs::create_directories(SceneFolder());
    // The index file sits beside the folder, so it is copied separately from the folder's
    // contents.
    fs::copy_file(fixture + ".xml", SceneFolder() + ".xml");
    fs::copy(fixture, SceneFolder());

    Load(scene);
    GameObject* counter = factory->FindObjByName("Counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponent<Transform>()->GetTransVec(), Vector2D(-255.5f, 120.5f));
    EXPECT_EQ(counter->GetComponent<Shapes>()->label, "Noodles & Rice");
    EXPECT_EQ(counter->GetComponent<Probe>()->speed, 2.5f);
    EXPECT_EQ(factory->FindObjByName("Hint")->GetParent(), factory->FindObjByName("PlayButton"));
    EXPECT_FALSE(factory->FindObjByName("Hint")->isActive());

    ASSERT_TRUE(factory->SerialiseLevel(scene));
    std::map<std::string, std::string> saved = SceneFiles(SceneFolder());
    std::map<std::string, std::string> committed = SceneFiles(fixture);
    // Loading and saving unchanged must reproduce the committed files exactly, including ones
    // written by earlier runs of the engine.
    EXPECT_EQ(saved, committed);
}

TEST_F(SceneFiles_, ASaveDuringStartUpComparesWithTheDiskNotWithWhatWasReadAhead)
{
    // The first scene's files are read ahead at start-up; a file changed on
    // disk since must still be written back when the save's text differs
    // from the disk, even though it equals the copy read ahead.
    scene = Engine::FirstScene;
    Make("Root");
    ASSERT_TRUE(factory->SerialiseLevel(scene));
    const std::string index = SceneFolder() + ".xml";
    const std::string saved = ReadFile(index);
    engine->StartReadAhead();
    std::string text;
    std::string problem;
    // Reads through the asset layer, which now answers from the read-ahead copy that matches the
    // saved text.
    ASSERT_TRUE(Assets::ReadText(index, text, problem));
    ASSERT_EQ(text, saved);
    // Changes the file on disk behind the read-ahead copy.
    std::ofstream(index, std::ios::binary) << "<Scene/>";

    ASSERT_TRUE(factory->SerialiseLevel(scene));
    // The save found the disk differing from its text and wrote the file back.
    EXPECT_EQ(ReadFile(index), saved);
}
