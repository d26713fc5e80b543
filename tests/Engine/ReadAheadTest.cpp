// Start-up's reading ahead: which files are read, under which root and
// path, that a reader gets the bytes read then until start-up is over, and
// that after it every reader goes to the disk again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "Core/Engine/Assets.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/Message.h"
#include "Core/Engine/ReadAhead.h"
#include "Core/Engine/System.h"
#include "TwoAssetTrees.h"

using namespace KiteFramework;
namespace fs = std::filesystem;

namespace
{
    class ReadAheadTest : public KiteTest::TwoAssetTrees
    {
    };

    // What a reader of the file gets, or why it gets nothing.
    std::string Read(const std::string& path)
    {
        std::string text;
        std::string problem;
        return Assets::ReadText(path, text, problem) ? text : "unread: " + problem;
    }

    // Ends the loop after a given number of frames.
    class FrameCounter : public System
    {
    public:
        explicit FrameCounter(int frames) : System(ST_SceneManager), frames_(frames) {}
        void Update() override
        {
            if (--frames_ > 0)
                return;
            MessageQuit quit;
            ENGINE->BroadcastMessage(&quit);
        }

    private:
        int frames_;
    };
}

TEST_F(ReadAheadTest, FolderFilesAndSingleFilesUnderTheFirstRootThatHasThem)
{
    Put("Assets/Archetypes/Chair.xml", "<Chair/>");
    Put(Program() / "Archetypes" / "Table.xml", "<Table/>");
    Put(Program() / "Scenes" / "Hall.xml", "<Scene/>");
    Put(Program() / "Scenes" / "Other.xml", "<Other/>");
    Put("Assets/Archetypes/Deeper/Lamp.xml", "<Lamp/>");
    ASSERT_EQ(::mkfifo("Assets/Archetypes/Pipe.xml", 0644), 0);

    ReadAhead ahead;
    ahead.Start(Assets::Roots(), {"Archetypes", "Missing"}, {"Scenes/Hall.xml", "Scenes/None.xml"});
    std::string text;
    // The working folder's tree has the folder: its files, by their paths there.
    EXPECT_TRUE(ahead.Take("Assets/Archetypes/Chair.xml", text));
    EXPECT_EQ(text, "<Chair/>");
    // A folder is read where it is found first, not merged from both trees.
    EXPECT_FALSE(ahead.Take(program + "Archetypes/Table.xml", text));
    // A file asked for alone is found under the root that has it.
    EXPECT_TRUE(ahead.Take(program + "Scenes/Hall.xml", text));
    EXPECT_EQ(text, "<Scene/>");
    // Held for a second reader.
    text.clear();
    EXPECT_TRUE(ahead.Take(program + "Scenes/Hall.xml", text));
    EXPECT_EQ(text, "<Scene/>");
    // Not asked for, below the folder, or no plain file: the reader reads it.
    EXPECT_FALSE(ahead.Take(program + "Scenes/Other.xml", text));
    EXPECT_FALSE(ahead.Take("Assets/Archetypes/Deeper/Lamp.xml", text));
    EXPECT_FALSE(ahead.Take("Assets/Archetypes/Pipe.xml", text));
    EXPECT_EQ(ahead.Hits(), 3u);

    ahead.Stop();
    EXPECT_FALSE(ahead.Take("Assets/Archetypes/Chair.xml", text));
}

TEST_F(ReadAheadTest, ReadersGetStartUpsBytesUntilTheFirstSceneIsShown)
{
    const std::string first = std::string("Scenes/") + Engine::FirstScene;
    Put(Program() / (first + ".xml"), "<Scene>first</Scene>");
    Put(Program() / first / "1.xml", "<Object>one</Object>");
    Put(Program() / "Shaders" / "a.vs", "void main() {}");
    engine->StartReadAhead();
    const std::string index = Assets::Resolve(first + ".xml");
    const std::string object = Assets::Resolve(first + "/1.xml");
    const std::string shader = Assets::ResolveNamed("Assets/Shaders/a.vs");
    ASSERT_EQ(Read(index), "<Scene>first</Scene>");
    ASSERT_EQ(Read(shader), "void main() {}");

    // Changed on disk once read: the reader still gets what was read, under
    // the very path the asset module gives (so the engine's readers do too).
    Put(index, "<Scene>second</Scene>");
    Put(object, "<Object>two</Object>");
    EXPECT_EQ(Read(index), "<Scene>first</Scene>");
    EXPECT_EQ(Read(object), "<Object>one</Object>");
    std::string text;
    std::string problem;
    bool cut = false;
    ASSERT_TRUE(Assets::ReadText(index, text, problem, 7, cut));
    EXPECT_EQ(text, "<Scene>");
    EXPECT_TRUE(cut);
    EXPECT_EQ(problem, "");

    // The loop's second frame shows the first scene: start-up is over and
    // from then on the disk answers.
    engine->AddSystem(new FrameCounter(3));
    engine->SetEngineStatus(ES_RUNNING, true);
    engine->Loop();
    EXPECT_EQ(Read(index), "<Scene>second</Scene>");
    EXPECT_EQ(Read(object), "<Object>two</Object>");
}

TEST_F(ReadAheadTest, AWriterEndsTheReadingAheadAtOnce)
{
    Put(Program() / "Shaders" / "a.vs", "one");
    engine->StartReadAhead();
    const std::string shader = Assets::ResolveNamed("Assets/Shaders/a.vs");
    ASSERT_EQ(Read(shader), "one");
    Put(shader, "two");
    EXPECT_EQ(Read(shader), "one");
    engine->StopReadAhead();
    EXPECT_EQ(Read(shader), "two");
}

TEST_F(ReadAheadTest, WithoutAStartEveryReadGoesToTheDisk)
{
    Put(Program() / "Shaders" / "a.vs", "one");
    const std::string shader = Assets::ResolveNamed("Assets/Shaders/a.vs");
    EXPECT_EQ(Read(shader), "one");
    Put(shader, "two");
    EXPECT_EQ(Read(shader), "two");
    std::string text;
    EXPECT_FALSE(engine->TakeReadAhead(shader, text));
}
