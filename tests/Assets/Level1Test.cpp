// The first level as shipped, run by the whole game (every system, audio
// included): it and the archetypes load without a report, the level is
// written back byte for byte, its waypoints lead everywhere, and ten minutes
// at four times the speed report nothing. (How customers fare in it is the
// customer tests' Level1Run.)
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "Assets/ShippedGame.h"
#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Engine/Engine.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Graphics/Graphics.h"
#include "Core/Graphics/Sprite.h"
#include "Core/Math/Random.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/ObjectHandle.h"
#include "Core/Objects/Transform.h"
#include "Core/Scenes/SceneManager.h"
#include "Core/Waypoints/GraphNetwork.h"
#include "Core/Waypoints/VertexNode.h"
#include "Customers/CustomerSystem.h"
#include "Economy/LevelStatsSystem.h"
#include "Seats/SeatsSystem.h"
#include "Platform/Fake/FakePlatform.h"
#include "Stalls/StallsBehaviour.h"
#include "Stalls/StallsSystem.h"
#include "Trouble/FireResolver.h"
#include "Trouble/Trash.h"
#include "World/CloudMotor.h"

using namespace KiteFramework;
namespace fs = std::filesystem;

namespace
{
    // kSource is the checked-in asset tree; the files the game writes go under root, and the tests
    // compare the two.
    const fs::path kSource = KITE_ASSET_ROOT;

    // Binary mode keeps the bytes exactly as stored, so the comparisons are byte for byte; a file
    // that cannot be opened reads as an empty string.
    std::string ReadAll(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // rfind with position 0 matches only at the start; StartsWith("os3", "o") is true, which is
    // why the floor check below excludes "os" separately.
    bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

    class Level1 : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The reports from starting the game are kept in startErrors for the first test, and
            // the seed is set only after starting, so each test's random draws repeat.
            ASSERT_TRUE(game.Start({"Level1"}));
            engine = &game.GameEngine();
            root = game.Root();
            startErrors = game.StartReports();
            GENRANDNUM::Seed(9);
        }

        void TearDown() override { game.Stop(); }

        // Both loaders return the report text, and the tests take an empty string to mean nothing
        // was reported.
        std::string Load() { return game.Load("Level1"); }

        std::string LoadStill() { return game.LoadStill("Level1"); }

        void PointerAt(Vector2D world) { game.PointerAt(world); }

        KiteTest::ShippedGame game;
        // This pointer refers into game, so it is valid only between SetUp and TearDown.
        Engine* engine = nullptr;
        fs::path root;
        std::string startErrors;
    };
}

TEST_F(Level1, ArchetypesAndLevelLoadWithoutAReportAndAreWrittenBackUnchanged)
{
    EXPECT_EQ(startErrors, "") << "archetypes";
    const auto& templates = ARCHETYPESYS->GetArcheMap();
    for (const char* name :
         {"Customer01", "Customer05", "Stall1", "Stall8", "Seat1", "StallLinkNode", "SeatLinkNode", "SpeechBubbleLike",
          "SpeechBubbleDislike", "SpeechBubbleFrustrated", "SpeechBubbleAngry", "SpeechBubbleNoTime",
          "SpeechBubbleNoSeats", "SpeechPreference", "LoseHeart", "HeartMoving", "CashMoving", "LoseCash", "NoMoney",
          "MaintenanceLoseCash", "PurchaseText", "MaintenanceText"})
        EXPECT_EQ(templates.count(name), 1u) << name;

    // Each template written again gives its file back byte for byte.
    testing::internal::CaptureStderr();
    // Stderr is captured around the loop, so any message printed while writing a template fails
    // the check after the loop.
    for (const auto& [name, object] : templates)
    {
        EXPECT_TRUE(ARCHETYPESYS->MakeArchetypeAndSerialise(name, object)) << name;
        EXPECT_EQ(ReadAll(root / "Assets" / "Archetypes" / (name + ".xml")),
                  ReadAll(kSource / "Archetypes" / (name + ".xml")))
            << name;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    ASSERT_EQ(LoadStill(), "");
    ASSERT_EQ(SCENEMNGR->GetCurrentSceneName(), "Level1");
    for (const char* name : {"MoneyText", "LikesText", "MaintenanceCostText", "Bin"})
        EXPECT_NE(FACTORY->FindObjByName(name), nullptr) << name;

    // Two stalls and a table stored on their nodes are registered as placed.
    ASSERT_NE(StallsSystem::Instance(), nullptr);
    ASSERT_NE(SeatsSystem::Instance(), nullptr);
    // Level1 stores two stalls and one seat on their nodes; they must be counted as placed without
    // being paid for, so the money stays at 1000.
    EXPECT_EQ(StallsSystem::Instance()->GetStallCount(), 2u);
    EXPECT_EQ(SeatsSystem::Instance()->GetSeatCount(), 1u);
    ASSERT_NE(LevelStatsSystem::Instance(), nullptr);
    EXPECT_EQ(LevelStatsSystem::Instance()->Money(), 1000.0f) << "stored stalls are not bought again";

    testing::internal::CaptureStderr();
    EXPECT_TRUE(FACTORY->SerialiseLevel("Level1"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const fs::path saved = root / "Assets" / "Scenes";
    EXPECT_EQ(ReadAll(saved / "Level1.xml"), ReadAll(kSource / "Scenes" / "Level1.xml"));
    // Files are counted on both sides, so a file saved that has no source file also fails; each
    // source file is compared by name.
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource / "Scenes" / "Level1"))
    {
        ++files;
        EXPECT_EQ(ReadAll(saved / "Level1" / entry.path().filename()), ReadAll(entry.path()))
            << "Level1/" << entry.path().filename().string();
    }
    EXPECT_EQ(files, static_cast<std::size_t>(std::distance(fs::directory_iterator(saved / "Level1"),
                                                            fs::directory_iterator())));
}

TEST_F(Level1, WaypointGraphHasEntrancesStallSidesAndFloor)
{
    ASSERT_EQ(Load(), "");
    int starts = 0;
    int stallSides = 0;
    for (const VertexNode* node : WAYPOINTSYS->GetAllActiveNodes())
    {
        const std::string& label = node->Label();
        // The bool adds 1 for each match.
        starts += StartsWith(label, "start");
        stallSides += StartsWith(label, "os");
        // Every waypoint a customer can stand on leads somewhere on foot.
        if (StartsWith(label, "o") || StartsWith(label, "start"))
        {
            EXPECT_FALSE(node->GetActiveNeighbours().empty()) << label;
        }
        // Every floor node and entrance reaches every entrance.
        if (StartsWith(label, "start") || (StartsWith(label, "o") && !StartsWith(label, "os")))
        {
            for (const char* exit : {"start1", "start2", "start3"})
                EXPECT_FALSE(WAYPOINTSYS->GetShortestPath(label, exit).size() <= 1 && label != exit)
                    << label << " to " << exit;
        }
    }
    EXPECT_GE(starts, 2);
    EXPECT_GE(stallSides, 4);

    // A stall's link node is a dead end for walking: no way between its two
    // stall-side waypoints leads through the stall.
    int stallLinks = 0;
    for (const VertexNode* node : WAYPOINTSYS->GetAllActiveNodes())
    {
        if (!StartsWith(node->Label(), "StallNode"))
            continue;
        ++stallLinks;
        const std::vector<const VertexNode*> sides = node->GetActiveNeighbours();
        // A stall link node must have exactly two active neighbours, its two stall-side waypoints.
        ASSERT_EQ(sides.size(), 2u) << node->Label();
        GraphNetwork::Path path = WAYPOINTSYS->GetShortestPath(sides[0]->Label(), sides[1]->Label());
        // Popping consumes the path, so each node on the path is checked once.
        for (; !path.empty(); path.pop())
            EXPECT_NE(path.top(), node) << "the way from " << sides[0]->Label() << " to " << sides[1]->Label()
                                        << " runs through " << node->Label();
    }
    EXPECT_EQ(stallLinks, 2);
}

TEST_F(Level1, TenMinutesAtFourTimesSpeedKeepTheCustomersWithinTheCapAndReportNothing)
{
    ASSERT_EQ(Load(), "");
    CustomerSystem* customers = CustomerSystem::Instance();
    ASSERT_NE(customers, nullptr);
    // The test runs 36000 steps at a time factor of 4.
    engine->SetTimeFactor(4.0f);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int served = 0;
    for (int frame = 0; frame < 10 * 60 * 60; ++frame)
    {
        engine->Step();
        // The player puts fires out before they spread panic, and clears
        // the tables.
        if (frame % 60 == 0)
            for (const auto& entry : FACTORY->GetObjects())
            {
                // Every 60 steps, the loop plays the player: it puts out each fire and removes
                // each piece of trash.
                if (FireResolver* fire = entry.second->GetComponent<FireResolver>())
                    fire->PutOut();
                if (entry.second->GetComponent<Trash>())
                    Destroy(entry.second);
            }
        // The counts are checked only every 600 steps; served keeps the value from the last check.
        if (frame % 600 != 0)
            continue;
        // The cap test is count <= cap before a spawn: at most cap + 1 live.
        ASSERT_LE(customers->count, customers->cap + 1) << "frame " << frame;
        // The live count must match the customer list, so no customer is counted without being
        // listed.
        ASSERT_EQ(customers->GetCustomers().size(), static_cast<std::size_t>(customers->count)) << "frame " << frame;
        served = LevelStatsSystem::Instance()->CustomerServed;
    }
    std::string errors = testing::internal::GetCapturedStderr();
    // Stdout is released and ignored; only stderr must stay empty.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(errors, "");
    EXPECT_GT(served, 100);
}

TEST_F(Level1, BrokenLevelDataIsNamedOneLineEachAndTheLevelStillRuns)
{
    const fs::path scenes = root / "Assets" / "Scenes";
    // Only the first match is replaced; if the text is missing, the failed ASSERT leaves the
    // lambda and the file unchanged.
    auto edit = [](const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = ReadAll(file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::binary) << text;
    };
    // No UpgradeSystem; a day of no length; an empty range of rate levels; a
    // goal of seven digits; a losing line at the starting money.
    edit(scenes / "Level1.xml", "    <GameObject name=\"UpgradeSystem\" objectId=\"11\" parentId=\"0\" active=\"true\" "
                                "layerTag=\"0\"/>\n",
         "");
    // Each edit produces one of the reports listed below: a day of length 0, maxLevel 0, a goal of
    // 1000000, and a losing line of 1000 at the starting money of 1000.
    edit(scenes / "Level1" / "12.xml", "<timeInDay>90</timeInDay>", "<timeInDay>0</timeInDay>");
    edit(scenes / "Level1" / "3.xml", "<maxLevel>8</maxLevel>", "<maxLevel>0</maxLevel>");
    edit(scenes / "Level1" / "4.xml", "<goalMoney>1300</goalMoney>", "<goalMoney>1000000</goalMoney>");
    edit(scenes / "Level1" / "4.xml", "<loseMoney>0</loseMoney>", "<loseMoney>1000</loseMoney>");
    // Two waypoints linked only to each other, and an entrance linked to
    // nothing.
    const std::string node = ReadAll(scenes / "Level1" / "69.xml");
    // Each waypoint adds a GameObject line before </Scene> and writes id.xml, replacing everything
    // from <Label> up to </localAdjacencyList> with the new label and links; the list size is 1
    // when links is given and 0 otherwise.
    auto waypoint = [&](unsigned id, const std::string& label, const std::string& links) {
        std::string text = node;
        edit(scenes / "Level1.xml", "</Scene>",
             "    <GameObject name=\"" + label + "\" objectId=\"" + std::to_string(id) +
                 "\" parentId=\"0\" active=\"true\" layerTag=\"0\"/>\n</Scene>");
        const std::size_t from = text.find("<Label>");
        const std::size_t to = text.find("</localAdjacencyList>");
        text.replace(from, to - from, "<Label>" + label + "</Label>\n<HideSprite>true</HideSprite>\n" +
                                          "<ActiveNode>true</ActiveNode>\n<localAdjacencyList size=\"" +
                                          std::string(links.empty() ? "0" : "1") + "\">" + links);
        std::ofstream(scenes / "Level1" / (std::to_string(id) + ".xml"), std::ios::binary) << text;
    };
    // lonely1 and lonely2 are linked only to each other, so no entrance reaches them; start9 has
    // no links at all.
    waypoint(900, "lonely1", "<vectorElement><first>lonely2</first><second>1</second></vectorElement>");
    waypoint(901, "lonely2", "");
    waypoint(902, "start9", "");
    // Clouds that fade in no time.
    ARCHETYPESYS->GetArcheMap().at("Cloud")->GetComponent<CloudMotor>()->timeToFade = 0.0f;

    const std::string reports = Load();
    const std::string where = "Scene \"Level1\": ";
    for (const std::string& line :
         {where + "the level has no UpgradeSystem; no stall can be upgraded",
          where + "TimeAndWeatherSystem \"timeInDay\" is 0, not above 0; the day does not pass",
          where + "SpawnRateManager levels run from 0 to 0, an empty range; the customers' rate never changes",
          where + "SimulationSystem \"goalMoney\" is 1000000, outside 1 to 999999; its mission cannot be shown or "
                  "played as meant",
          where + "SimulationSystem \"loseMoney\" 1000 is not below the starting money 1000; the level is lost at "
                  "the first payment",
          where + "waypoint \"lonely1\" and 1 more cannot be reached from any entrance; customers never walk there",
          where + "no stall or seat can be reached from the entrance \"start9\"; customers coming in there have "
                  "nowhere to go",
          where + "archetype Cloud CloudMotor \"timeToFade\" is 0, not above 0; clouds blink in and out"})
    {
        // Each line must end with a newline, so that a longer report starting the same way does
        // not match, and searching again from at + 1 must find no second copy.
        const std::size_t at = reports.find(line + "\n");
        EXPECT_NE(at, std::string::npos) << line << "\n--- reported:\n" << reports;
        EXPECT_EQ(reports.find(line + "\n", at + 1), std::string::npos) << "twice: " << line;
    }
    // Said in log.txt too, and the level goes on.
    engine->writeLogBuffer();
    EXPECT_NE(ReadAll(root / "log.txt").find("ERROR: " + where + "the level has no UpgradeSystem"), std::string::npos);
    EXPECT_EQ(SCENEMNGR->GetCurrentSceneName(), "Level1");
    // One more step shows that the level still runs after the reports.
    engine->Step();
}

TEST_F(Level1, ClickFeedbackGoesByItself)
{
    // A splash for each click on a fire and a spark for each on a fight:
    // left standing they would pile up over the court.
    ASSERT_EQ(Load(), "");
    // Handles are used because Get() turns null once an object is destroyed, while a raw pointer
    // would be left dangling.
    std::vector<ObjectHandle> made;
    for (const char* name : {"WaterFeedback", "FightClickFeedback"})
    {
        GameObject* o = Instantiate(name, Vector2D(100.0f, 100.0f), 0.0f);
        ASSERT_NE(o, nullptr) << name;
        made.emplace_back(o);
    }
    testing::internal::CaptureStdout();
    // After 180 steps, both feedback objects must have removed themselves.
    for (int frame = 0; frame < 3 * 60; ++frame)
        engine->Step();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(made[0].Get(), nullptr) << "the water splash stays";
    EXPECT_EQ(made[1].Get(), nullptr) << "the fight spark stays";
}

TEST_F(Level1, EveryClickOnAFireShowsWhatItDid)
{
    // A player who clicks once must see that it counted: the flames lose a
    // good step of their size, and a splash as big as a good part of them
    // lies over them, plainly seen for half a second.
    ASSERT_EQ(Load(), "");
    ASSERT_NE(StallsSystem::Instance(), nullptr);
    ASSERT_FALSE(StallsSystem::Instance()->GetStalls().empty());
    StallsBehaviour* stall = StallsSystem::Instance()->GetStalls().front();
    stall->SetOnFire();
    // One step is needed before the stall's fire object exists.
    engine->Step();
    ASSERT_NE(stall->GetFireObject(), nullptr);
    FireResolver* fire = stall->GetFireObject()->GetComponent<FireResolver>();
    ASSERT_NE(fire, nullptr);
    Transform* flames = fire->GetOwner()->GetComponent<Transform>();
    const float fullSize = flames->GetScaleVec().x;
    PointerAt(flames->GetTransVec());
    // The loop makes targetClickCount - 1 clicks; with a count of 5, clicks 1 to 4 run.
    for (int click = 1; click < fire->targetClickCount; ++click)
    {
        const float before = flames->GetScaleVec().x;
        fire->OnMouseUp();
        // Each click must take off at least a fifth of the full width: from a full width of 100, a
        // width of 100 must drop to 80 or below.
        EXPECT_LE(flames->GetScaleVec().x, before - fullSize / 5.0f) << "click " << click;
        // The splash is looked up by name right after each click, and a handle tracks it while the
        // steps run.
        ObjectHandle splash(FACTORY->FindObjByName("WaterFeedback"));
        ASSERT_NE(splash.Get(), nullptr) << "click " << click;
        const Transform* at = splash.Get<Transform>();
        // A lower depth than the flames is required; the message treats a greater depth as hidden
        // behind them.
        EXPECT_LT(at->GetDepth(), flames->GetDepth()) << "the splash is hidden by the flames";
        EXPECT_GE(at->GetScaleVec().x, fullSize * 0.6f) << "a splash lost in the flames";
        int seen = 0;
        // The loop steps for at most 600 frames, counting those with alpha of at least 0.5; the
        // splash must be that visible for 30 frames and gone by the end.
        for (int frame = 0; frame < 600 && splash.Get(); ++frame)
        {
            seen += splash.Get<Sprite>()->GetAlpha() >= 0.5f;
            engine->Step();
        }
        EXPECT_GE(seen, 30) << "click " << click << ": the splash is gone before a player sees it";
        EXPECT_EQ(splash.Get(), nullptr) << "the splash stays";
    }
}
