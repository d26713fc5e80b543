// The engine log and its file writer.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "Core/Engine/DataError.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/System.h"
#include "Support/EngineWorld.h"

using namespace KiteFramework;
namespace fs = std::filesystem;

using KiteTest::ReadFile;

namespace
{
    // The started engine, writing its log into the scratch folder.
    class LogTest : public KiteTest::EngineWorld
    {
    protected:
        // Each test starts the engine and points its log at log.txt in the fixture's scratch
        // folder, before anything is logged.
        void SetUp() override
        {
            StartEngine();
            dir = folder;
            path = (dir / "log.txt").string();
            engine->SetLogPath(path);
        }

        fs::path dir;
        std::string path;
    };
}

TEST_F(LogTest, FlushesAtFiveHundredTwelveCharacters)
{
    // "ERROR: " + message + "\n" is 8 characters of framing.
    engine->logError(std::string(503, 'a'));
    // 503 characters plus 8 of framing make 511, one short of the 512 threshold, so nothing is
    // written yet.
    EXPECT_EQ(engine->GetLogBuffer().size(), 511u);
    EXPECT_FALSE(fs::exists(path));

    // An empty error still adds 8 characters: 519 reaches the threshold, so the whole buffer goes
    // to the file and is cleared.
    engine->logError("");
    EXPECT_TRUE(engine->GetLogBuffer().empty());
    EXPECT_EQ(ReadFile(path).size(), 519u);
}

TEST_F(LogTest, EndOfFrameWriteAppendsAndCreatesTheFile)
{
    // A write with nothing buffered still creates the file, empty.
    engine->writeLogBuffer();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(ReadFile(path), "");
    engine->logError("first");
    // Each write appends to the file rather than replacing it.
    engine->writeLogBuffer();
    engine->logError("second");
    engine->writeLogBuffer();
    EXPECT_EQ(ReadFile(path), "ERROR: first\nERROR: second\n");
    // A plain message adds nothing to the buffer here.
    engine->logMessage("discarded");
    EXPECT_TRUE(engine->GetLogBuffer().empty());
}

TEST_F(LogTest, FailedWriteKeepsItsLinesAndDoesNotRecurse)
{
    // The folder does not exist, so opening the file fails.
    engine->SetLogPath((dir / "missing-folder" / "log.txt").string());
    testing::internal::CaptureStderr();
    engine->logError("kept");
    engine->writeLogBuffer();
    std::string err = testing::internal::GetCapturedStderr();
    // The failure goes to stderr and names the path; it does not go through the log, which would
    // only fail again.
    EXPECT_NE(err.find("missing-folder"), std::string::npos);
    EXPECT_NE(engine->GetLogBuffer().find("ERROR: kept\n"), std::string::npos);

    // A large backlog is bounded, not grown without limit.
    for (int i = 0; i < 2000; ++i)
        engine->logError(std::string(100, 'x'));
    // 2000 lines of 108 characters would make 216000; the buffer stays under 71680.
    EXPECT_LE(engine->GetLogBuffer().size(), 70u * 1024u);

    // Once the file can be written again the kept lines reach it.
    engine->SetLogPath(path);
    // With a writable path again, the next write flushes the backlog that was kept.
    engine->writeLogBuffer();
    EXPECT_TRUE(engine->GetLogBuffer().empty());
    EXPECT_GT(ReadFile(path).size(), 1000u);
}

TEST_F(LogTest, WriteStringToFileModes)
{
    std::string file = (dir / "modes.txt").string();
    // Mode 0 creates a file and refuses one that already exists; mode 2 appends; mode 1 replaces
    // the contents.
    EXPECT_TRUE(WriteStringToFile("one", file, 0));
    EXPECT_FALSE(WriteStringToFile("two", file, 0)); // mode 0 refuses an existing file
    EXPECT_TRUE(WriteStringToFile("+", file, 2));
    EXPECT_EQ(ReadFile(file), "one+");
    EXPECT_TRUE(WriteStringToFile("new", file, 1));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_FALSE(WriteStringToFile("x", (dir / "no" / "such.txt").string(), 1));
    // A failed create is reported into the engine's log buffer.
    EXPECT_NE(engine->GetLogBuffer().find("Error creating file: "), std::string::npos);
}

TEST_F(LogTest, LinesReportedWhileTheSystemsCloseReachTheFile)
{
    // A system that reports as it is deleted, after the last frame's write.
    struct ClosingReporter : System
    {
        ClosingReporter() : System(ST_GameLogic) {}
        // Reports from its destructor, so the report happens inside CleanEngine, after the frame's
        // last write.
        ~ClosingReporter() override { ReportDataError("Closing", "reported at shutdown"); }
    };
    engine->AddSystem(new ClosingReporter());
    // Empties the buffer first, so the file ends up holding only the shutdown line.
    engine->writeLogBuffer();
    testing::internal::CaptureStderr();
    engine->CleanEngine();
    testing::internal::GetCapturedStderr();
    // CleanEngine must write the log after deleting its systems for this line to reach the file.
    EXPECT_EQ(ReadFile(path), "ERROR: Closing: reported at shutdown\n");
}

TEST_F(LogTest, ReportsFromManyThreadsEachArriveWholeAndOnce)
{
    // 6 threads of 400 lines each must give exactly 2400 lines.
    constexpr int threads = 6;
    constexpr int perThread = 400;
    testing::internal::CaptureStderr();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; ++i)
                ReportDataError("Worker " + std::to_string(t), "line " + std::to_string(i));
        });
    // The frame loop writes meanwhile.
    for (int i = 0; i < 200; ++i)
        engine->writeLogBuffer();
    for (std::thread& w : workers)
        w.join();
    // Flushes what the workers logged after the loop's last write.
    engine->writeLogBuffer();
    testing::internal::GetCapturedStderr();

    std::istringstream lines(ReadFile(path));
    // The next line number expected from each thread.
    std::vector<int> next(threads, 0);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
    {
        int t = -1;
        int i = -1;
        // A torn or interleaved line fails to parse and stops the test.
        ASSERT_EQ(std::sscanf(line.c_str(), "ERROR: Worker %d: line %d", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < threads) << line;
        // Each thread's lines in its own order, none lost or doubled.
        EXPECT_EQ(i, next[t]++) << line;
    }
    EXPECT_EQ(count, threads * perThread);
}

TEST_F(LogTest, AFullDiskLeavesOnlyWholeLinesAndKeepsTheRest)
{
    // Creates the file empty, so all of the 100-byte allowance goes to the lines below.
    engine->writeLogBuffer();
    for (int i = 0; i < 20; ++i)
        engine->logError("line " + std::to_string(i) + std::string(10, '.'));
    // The file may grow by 100 bytes: the disk fills in the middle of a line.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, passing the size limit makes the write fail instead of ending the
    // process.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit small = limit;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    engine->writeLogBuffer();
    // The limit and the signal handler are restored at once, so the rest of the run is not
    // limited.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    testing::internal::GetCapturedStderr();

    const std::string partial = ReadFile(path);
    ASSERT_FALSE(partial.empty());
    EXPECT_EQ(partial.back(), '\n');
    EXPECT_LE(partial.size(), 100u);
    // Once there is room the rest follows, nothing twice.
    engine->writeLogBuffer();
    std::string all;
    for (int i = 0; i < 20; ++i)
        all += "ERROR: line " + std::to_string(i) + std::string(10, '.') + "\n";
    // All 20 lines appear, each exactly once and in order.
    EXPECT_EQ(ReadFile(path), all);
}
