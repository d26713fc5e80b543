// Reading Configuration.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>

#include "Core/Engine/Engine.h"
#include "StartUp/Configuration.h"

using namespace KiteFramework;
namespace fs = std::filesystem;

namespace
{
    // Each call with the same name replaces the file, since the stream truncates it. The temporary
    // stream is closed at the end of the statement, so the whole text is on disk before the path
    // is handed to ReadConfiguration.
    std::string Write(const std::string& name, const std::string& text)
    {
        fs::path path = fs::path(testing::TempDir()) / name;
        std::ofstream(path) << text;
        return path.string();
    }
}

// Title, width and height are read as whitespace-separated words, so newlines and spaces split
// them alike and any words after the third are ignored.
TEST(Configuration, ThreeLinesOrOneLine)
{
    Configuration a = ReadConfiguration(Write("cfg_lines.txt", "MyGame\n1280\n720\n"));
    EXPECT_EQ(a.title, "MyGame");
    EXPECT_EQ(a.width, 1280);
    EXPECT_EQ(a.height, 720);
    Configuration b = ReadConfiguration(Write("cfg_one.txt", "MyGame 1280 720 trailing words"));
    EXPECT_EQ(b.title, "MyGame");
    EXPECT_EQ(b.width, 1280);
    EXPECT_EQ(b.height, 720);
}

TEST(Configuration, FallsBackWithOneLine)
{
    testing::internal::CaptureStderr();
    // A file that cannot be opened gives the defaults (KiteGame, 1600 by 900) and a report naming
    // the path.
    Configuration missing = ReadConfiguration((fs::path(testing::TempDir()) / "no-such-config.txt").string());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.title, "KiteGame");
    EXPECT_EQ(missing.width, 1600);
    EXPECT_EQ(missing.height, 900);
    EXPECT_NE(err.find("no-such-config.txt"), std::string::npos);

    // A two-word title pushes a word into the width: the size falls back.
    testing::internal::CaptureStderr();
    // The word "Court" is read as the width and is not a number, so both sizes fall back while the
    // one-word title is kept, with a single report line.
    Configuration twoWords = ReadConfiguration(Write("cfg_words.txt", "Food Court 1280 720"));
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(twoWords.title, "Food");
    EXPECT_EQ(twoWords.width, 1600);
    EXPECT_EQ(twoWords.height, 900);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);

    // A width of -5 is not positive, so the size falls back but the title "T" stays.
    Configuration negative = ReadConfiguration(Write("cfg_neg.txt", "T -5 720"));
    EXPECT_EQ(negative.title, "T");
    EXPECT_EQ(negative.width, 1600);

    Configuration empty = ReadConfiguration(Write("cfg_empty.txt", ""));
    EXPECT_EQ(empty.title, "KiteGame");
}

TEST(Configuration, SizesBeyond16384AndUnusableTitlesFallBackWithAReport)
{
    // The limits are inclusive: a 256-character title and 16384 on both sides are accepted as they
    // are.
    Configuration edge = ReadConfiguration(Write("cfg_edge.txt", std::string(256, 'T') + " 16384 16384"));
    EXPECT_EQ(edge.title, std::string(256, 'T'));
    EXPECT_EQ(edge.width, 16384);
    EXPECT_EQ(edge.height, 16384);

    struct Case
    {
        std::string text;
        std::string title;
        int width;
        const char* report;
    };
    // A bad size resets both sizes to 1600 by 900 and keeps the title. A bad title resets only the
    // title and keeps 1280 by 720. Numbers too large for an int are reported as beyond 16384, and
    // a hugely negative one as non-positive.
    const Case cases[] = {
        {"Big 16385 720", "Big", 1600, "size beyond 16384"},
        {"Tall 1280 100000", "Tall", 1600, "size beyond 16384"},
        {"Huge 99999999999 720", "Huge", 1600, "size beyond 16384"},
        {"Huger 1280 99999999999999999999999", "Huger", 1600, "size beyond 16384"},
        {"Below -99999999999 720", "Below", 1600, "missing or non-positive size"},
        {std::string(257, 'T') + " 1280 720", "KiteGame", 1280, "title longer than 256 characters"},
        {"Bell\a\x1b[2J 1280 720", "KiteGame", 1280, "title with control characters"},
        {"Del\x7f 1280 720", "KiteGame", 1280, "title with control characters"},
    };
    for (const Case& c : cases)
    {
        testing::internal::CaptureStderr();
        Configuration read = ReadConfiguration(Write("cfg_case.txt", c.text));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read.title, c.title) << c.text;
        EXPECT_EQ(read.width, c.width) << c.text;
        // The expected height follows from the width: 1600 means the size fell back, so 900;
        // otherwise the file's 720.
        EXPECT_EQ(read.height, c.width == 1600 ? 900 : 720) << c.text;
        EXPECT_NE(err.find(c.report), std::string::npos) << err;
        // Each case gives exactly one report line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST(Configuration, TheReportReachesTheEngineLog)
{
    Engine engine;
    testing::internal::CaptureStderr();
    ReadConfiguration(Write("cfg_log.txt", "Big 20000 720"));
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(err.find("cfg_log.txt"), std::string::npos);
    // With an Engine alive, the report goes both to stderr and to the engine log, where it is
    // prefixed with "ERROR: " and is the only thing logged.
    EXPECT_EQ(engine.GetLogBuffer(), "ERROR: " + err);
}
