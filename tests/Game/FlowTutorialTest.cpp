// The tutorial's step machine: clicks, panels, placed stalls and seats, the
// upgrade menu, trash, the cash cloud, the money gifts and flag 0.
#include <cmath>

#include "Building/UpgradeBehaviour.h"
#include "Building/UpgradeSystem.h"
#include "Economy/LevelStatsSystem.h"
#include "Economy/LevelFlags.h"
#include "Flow/TutorialSystem.h"
#include "FlowWorld.h"
#include "Seats/SeatsBehaviour.h"
#include "Seats/SeatsSystem.h"
#include "Stalls/StallsBehaviour.h"
#include "Stalls/StallsSystem.h"
#include "Trouble/TrashController.h"
#include "World/TimeAndWeatherSystem.h"

using namespace KiteTest;

namespace
{
    // Fixture that builds every object the tutorial looks up by name: one instruction per step,
    // arrows, both build panels, the button blockers, the continue clicker and two seat nodes. It
    // adds the systems the steps read, initialises the tutorial at step 0 and clears the level
    // flags.
    class Tutorial : public FlowWorld
    {
    protected:
        void SetUp() override
        {
            FlowWorld::SetUp();
            // TutorialComplete is made when the last step ends. CashCloud, a sprite with a cloud
            // motor, is what step 29 spawns and respawns.
            SimpleArchetype("TutorialComplete");
            GameObject* cloud = Make("CashCloud");
            cloud->AddComponent(CT_Sprite);
            cloud->AddComponent(CT_CloudMotor);
            Archetype("CashCloud", cloud);

            stats = Add<LevelStatsSystem>(Make("Stats"), CT_LevelStatsSystem);
            stats->SetMoney(100.0f);
            stalls = Add<StallsSystem>(Make("Stalls"), CT_StallsSystem);
            seats = Add<SeatsSystem>(Make("Seats"), CT_SeatsSystem);
            trash = Add<TrashController>(Make("Trash"), CT_TrashController);
            weather = Add<TimeAndWeatherSystem>(Make("Weather"), CT_TimeAndWeatherSystem);
            // Instructions are numbered 0 to StepCount − 1, and Shown(n) reads instruction n.
            for (int i = 0; i < TutorialSystem::StepCount; ++i)
                Make("Instruction_" + std::to_string(i));
            Make("InstructionArrow");
            for (int i = 0; i < 4; ++i)
                Make("TutorialArrow_" + std::to_string(i));
            // Both build panels start hidden. Step 1 waits for the stall panel to open and step 9
            // for the seat panel.
            Make("StallCBParent")->setActive(false);
            Make("SeatsCBParent")->setActive(false);
            for (const char* name : {"StallBtnBlocker", "SeatBtnBlocker", "Stall1Blocker", "Stall4Blocker",
                                     "Stall1SellBtnBlocker", "Stall1UpgradeBtnBlocker", "Stall4SellBtnBlocker",
                                     "Stall4UpgradeBtnBlocker", "SynergyBtnBlocker", "StatsBtnBlocker"})
                Make(name);
            Make("ContinueClicker");
            Make("SeatNode1");
            Make("SeatNode2");
            tutorial = Add<TutorialSystem>(Make("Tutorial"), CT_TutorialSystem);
            tutorial->Initialise();
            // The flags are cleared here and in TearDown, so flag 0 set by a finished tutorial
            // does not reach other tests.
            GetLevelFlags() = {false, false, false};
        }

        void TearDown() override
        {
            GetLevelFlags() = {false, false, false};
            FlowWorld::TearDown();
        }

        // A press held for some frames, then let go.
        void Click(int held = 1)
        {
            // The button is held for held + 1 frames and then released for 2. The walk-through
            // checks that even a 20-frame press advances only one step.
            fake.SetKeyDown(VK::LButton, true);
            Step(held + 1);
            fake.SetKeyDown(VK::LButton, false);
            Step(2);
        }

        // A click on a step that waits for one: the clicker that takes it
        // (and carries the hint that a click goes on) is shown, and only
        // then.
        void ClickToGoOn()
        {
            // The step is read before the click so the test can check it moved by exactly one.
            const int at = tutorial->GetStep();
            EXPECT_TRUE(TutorialSystem::WaitsForClick(at)) << "step " << at;
            EXPECT_TRUE(On("ContinueClicker")) << "step " << at << " waits for a click and does not say so";
            Click();
            EXPECT_EQ(tutorial->GetStep(), at + 1);
            // The clicker must be gone after the click unless the new step also waits for a click.
            if (!TutorialSystem::WaitsForClick(tutorial->GetStep()))
            {
                EXPECT_FALSE(On("ContinueClicker")) << "step " << tutorial->GetStep() << " asks for a click it does not wait for";
            }
        }

        bool Shown(int n) { return Find("Instruction_" + std::to_string(n))->isActive(); }
        bool On(const char* name) { return Find(name)->isActive(); }

        // Every stall stands at y = 218 and has an UpgradeBehaviour, since the upgrade steps read
        // its upgrading flag. x sets where its menu-button blockers should land.
        StallsBehaviour* PlaceStall(const char* name, float x)
        {
            GameObject* o = Make(name, x, 218.0f);
            StallsBehaviour* stall = Add<StallsBehaviour>(o, CT_StallsBehaviour);
            Add<UpgradeBehaviour>(o, CT_UpgradeBehaviour);
            stalls->AddStoredStall(stall);
            return stall;
        }

        GameObject* UpgradeMenu(GameObject* stall)
        {
            // The menu is parented to a stall, and the tutorial only accepts the menu of the stall
            // it asked for (steps 5 and 6).
            GameObject* menu = Make("UpgradeMenuParent");
            menu->AddParent(stall);
            return menu;
        }

        LevelStatsSystem* stats = nullptr;
        StallsSystem* stalls = nullptr;
        SeatsSystem* seats = nullptr;
        TrashController* trash = nullptr;
        TimeAndWeatherSystem* weather = nullptr;
        TutorialSystem* tutorial = nullptr;
    };
}

TEST_F(Tutorial, WalksEveryStepToTheEndAndOpensLevel1)
{
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    // Without a click nothing advances, and neither stalls nor seats can be moved yet.
    Step(3);
    EXPECT_FALSE(stalls->stallsMovable) << "nothing moves before the first click";
    EXPECT_FALSE(seats->seatsMovable);

    // A long press is one click.
    Click(20);
    EXPECT_EQ(tutorial->GetStep(), 1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(On("StallBtnBlocker"));
    EXPECT_EQ(Find("InstructionArrow")->GetComponent<Transform>()->GetTransVec().x, 370.0f);

    // A click at step 1 does nothing; only opening the stall panel moves on.
    Click();
    EXPECT_EQ(tutorial->GetStep(), 1) << "step 1 waits for the stall panel";
    Find("StallCBParent")->setActive(true);
    Step();
    EXPECT_EQ(tutorial->GetStep(), 2);
    EXPECT_TRUE(On("StallBtnBlocker"));
    EXPECT_TRUE(On("TutorialArrow_1"));
    EXPECT_FALSE(On("TutorialArrow_3"));

    // Placing the first stall ends step 2.
    StallsBehaviour* first = PlaceStall("Stall01", -125.0f);
    Step();
    ASSERT_EQ(tutorial->GetStep(), 3);
    // The blockers lie on the buttons of the stall's menu.
    const Vector2D stallAt(-125.0f, 218.0f);
    EXPECT_EQ(Find("Stall1SellBtnBlocker")->GetComponent<Transform>()->GetTransVec(),
              stallAt + UpgradeSystem::SellButtonOffset());
    EXPECT_EQ(Find("Stall1UpgradeBtnBlocker")->GetComponent<Transform>()->GetTransVec(),
              stallAt + UpgradeSystem::UpgradeButtonOffset());
    EXPECT_TRUE(On("ContinueClicker"));
    ClickToGoOn();
    ClickToGoOn();
    EXPECT_EQ(tutorial->GetStep(), 5);
    EXPECT_FALSE(On("ContinueClicker"));

    // Another stall's menu does not count; the first stall's does.
    GameObject* other = PlaceStall("Stall02", 300.0f)->GetOwner();
    UpgradeMenu(other);
    Step();
    EXPECT_EQ(tutorial->GetStep(), 5);
    GameObject* menu = UpgradeMenu(first->GetOwner());
    Step();
    EXPECT_EQ(tutorial->GetStep(), 6);
    EXPECT_FALSE(On("Stall1UpgradeBtnBlocker"));
    // The arrow stands right above the upgrade button, its tip on the button.
    const Vector2D button = stallAt + UpgradeSystem::UpgradeButtonOffset();
    const Vector2D arrow = Find("InstructionArrow")->GetComponent<Transform>()->GetTransVec();
    EXPECT_TRUE(On("InstructionArrow"));
    EXPECT_EQ(arrow.x, button.x);
    EXPECT_GT(arrow.y, button.y);
    EXPECT_LT(arrow.y - 30.0f, button.y + 21.0f) << "the arrow's tip reaches the button";
    // Closing the menu without upgrading goes back; reopening returns.
    menu->setActive(false);
    Step();
    EXPECT_EQ(tutorial->GetStep(), 5);
    EXPECT_TRUE(Shown(5));
    menu->setActive(true);
    Step();
    EXPECT_EQ(tutorial->GetStep(), 6);
    // The level going up, with the upgrade running, ends step 6.
    first->level = 2;
    first->GetOwner()->GetComponent<UpgradeBehaviour>()->upgrading = true;
    Step();
    EXPECT_EQ(tutorial->GetStep(), 7);
    EXPECT_TRUE(On("Stall1UpgradeBtnBlocker"));

    ClickToGoOn();
    ClickToGoOn();
    EXPECT_EQ(tutorial->GetStep(), 9);
    // Opening the seat panel at step 9 moves to step 10 and gives a one-time gift of 500.
    const float before = stats->Money();
    Find("SeatsCBParent")->setActive(true);
    Step();
    EXPECT_EQ(tutorial->GetStep(), 10);
    EXPECT_FLOAT_EQ(stats->Money(), before + 500.0f);
    EXPECT_EQ(Find("TutorialArrow_3")->GetComponent<Transform>()->GetTransVec().x, 171.0f);

    // A seat under SeatNode1, registered with the seat system, ends step 10.
    GameObject* seat = Make("Seat01");
    seat->AddParent(Find("SeatNode1"));
    seats->AddStoredSeat(Add<SeatsBehaviour>(seat, CT_SeatsBehaviour));
    Step();
    EXPECT_EQ(tutorial->GetStep(), 11);
    ClickToGoOn();
    EXPECT_FALSE(stalls->stallsMovable);
    ClickToGoOn();
    EXPECT_EQ(tutorial->GetStep(), 13);
    EXPECT_TRUE(stalls->stallsMovable) << "moving is allowed from the click that ends step 12";
    EXPECT_TRUE(seats->seatsMovable);
    Click();
    EXPECT_EQ(tutorial->GetStep(), 13) << "step 13 waits for the seat to move";
    // Moving the seat under SeatNode2 ends step 13 and turns seat moving off again.
    seat->AddParent(Find("SeatNode2"));
    Step();
    EXPECT_EQ(tutorial->GetStep(), 14);
    EXPECT_FALSE(seats->seatsMovable);

    // Steps 14 to 19 each wait only for a click.
    for (int n = 14; n < 20; ++n)
        ClickToGoOn();
    EXPECT_EQ(tutorial->GetStep(), 20);
    EXPECT_FALSE(On("SynergyBtnBlocker"));
    // Step 20 needs both the upgrade to finish and the stall panel to close.
    Step();
    EXPECT_EQ(tutorial->GetStep(), 20) << "the upgrade is still running";
    first->GetOwner()->GetComponent<UpgradeBehaviour>()->upgrading = false;
    Find("StallCBParent")->setActive(false);
    Step();
    EXPECT_EQ(tutorial->GetStep(), 21);
    // Reopening the stall panel gives step 21's gift of 650.
    Find("StallCBParent")->setActive(true);
    const float beforeSecond = stats->Money();
    Step();
    EXPECT_EQ(tutorial->GetStep(), 22);
    EXPECT_FLOAT_EQ(stats->Money(), beforeSecond + 650.0f);
    Step();
    EXPECT_FALSE(On("Stall4Blocker"));
    EXPECT_EQ(tutorial->GetStep(), 22) << "the second stall here is Stall02, not the one asked for";
    // A stall named Stall04 ends step 22. Its sell blocker lands 41 to the right of the stall.
    PlaceStall("Stall04", 375.0f);
    Step();
    EXPECT_EQ(tutorial->GetStep(), 23);
    EXPECT_EQ(Find("Stall4SellBtnBlocker")->GetComponent<Transform>()->GetTransVec().x, 375.0f + 41.0f);

    // Trash placed before the two clicks does not end step 25 later.
    trash->TrashPlaced();
    ClickToGoOn();
    ClickToGoOn();
    EXPECT_EQ(tutorial->GetStep(), 25);
    // New trash while waiting is not a binned piece; a drop is.
    trash->TrashPlaced();
    Step();
    EXPECT_EQ(tutorial->GetStep(), 25);
    // Clearing a piece of trash ends step 25.
    trash->TrashCleared();
    Step();
    EXPECT_EQ(tutorial->GetStep(), 26);

    ClickToGoOn();
    ClickToGoOn();
    ClickToGoOn();
    EXPECT_EQ(tutorial->GetStep(), 29);
    ASSERT_NE(tutorial->GetCashCloud(), nullptr);
    // A cloud that drifts off is made again.
    tutorial->GetCashCloud()->GetComponent<Transform>()->SetTrans(2000.0f, 0.0f);
    Step();
    ASSERT_NE(tutorial->GetCashCloud(), nullptr);
    EXPECT_LT(std::fabs(tutorial->GetCashCloud()->GetComponent<Transform>()->GetTransVec().x), 900.0f);
    Destroy(tutorial->GetCashCloud());
    Step(2);
    EXPECT_NE(tutorial->GetCashCloud(), nullptr) << "a cloud that ran out is made again";
    EXPECT_EQ(tutorial->GetStep(), 29);
    // One collected cloud ends step 29.
    weather->collectedCashClouds = 1;
    Step();
    EXPECT_EQ(tutorial->GetStep(), 30);

    ClickToGoOn();
    ClickToGoOn();
    EXPECT_FALSE(On("StatsBtnBlocker"));
    ClickToGoOn();
    // Flag 0 is still false one click before the end. It is set only by the last click.
    EXPECT_FALSE(GetLevelFlags()[0]);
    ClickToGoOn();
    EXPECT_EQ(tutorial->GetStep(), TutorialSystem::StepCount);
    EXPECT_TRUE(GetLevelFlags()[0]);
    EXPECT_NE(Find("TutorialComplete"), nullptr);
    EXPECT_FALSE(Shown(33));
    // Once the steps run out, clicks change nothing.
    Click();
    EXPECT_EQ(tutorial->GetStep(), TutorialSystem::StepCount);
}

TEST_F(Tutorial, MissingObjectsAreSkippedAndTheTutorialWaits)
{
    // A scene without the panels and blockers still runs its clicks.
    factory->DeleteAllObjects();
    // factory->Update applies the deletion before the bare tutorial is made.
    factory->Update();
    TutorialSystem* bare = Add<TutorialSystem>(Make("Tutorial"), CT_TutorialSystem);
    bare->Initialise();
    Click();
    EXPECT_EQ(bare->GetStep(), 1);
    Step(10);
    EXPECT_EQ(bare->GetStep(), 1) << "no stall panel: it waits";
    // SetStep jumps straight to step 2. With no stall system in the scene, it stays there.
    bare->SetStep(2);
    Step(5);
    EXPECT_EQ(bare->GetStep(), 2) << "no stall system: it waits";

    GameComponent* copy = bare->Clone();
    // A clone starts at the same step as the original.
    EXPECT_EQ(static_cast<TutorialSystem*>(copy)->GetStep(), 2);
    delete copy;
}

TEST_F(Tutorial, WhatAStepKeepsUpAlsoRunsInTheFrameItEnds)
{
    // Upgrading and closing the menu in one frame: the step moves on, then
    // the closed menu sends it back, leaving both instructions shown.
    StallsBehaviour* first = PlaceStall("Stall01", -125.0f);
    GameObject* menu = UpgradeMenu(first->GetOwner());
    // The test starts at step 6 with the menu open under the first stall.
    tutorial->SetStep(6);
    first->level = 2;
    menu->setActive(false);
    Step();
    EXPECT_EQ(tutorial->GetStep(), 5);
    EXPECT_TRUE(Shown(5));
    EXPECT_TRUE(Shown(7));
    EXPECT_FALSE(Shown(6));
    EXPECT_TRUE(On("ContinueClicker"));
    // Reopening the menu goes through step 6 on to step 7.
    menu->setActive(true);
    // Two frames are needed here: one returns to step 6 and the next sees level 2 and moves on to
    // step 7.
    Step(2);
    EXPECT_EQ(tutorial->GetStep(), 7);

    // Both stalls already there when step 22 begins: the fourth stall's
    // blocker still comes off as the step ends.
    PlaceStall("Stall04", 375.0f);
    tutorial->SetStep(22);
    Step();
    EXPECT_EQ(tutorial->GetStep(), 23);
    // As the step ends, the fourth stall's blocker and the arrow come off, and its sell blocker
    // goes on.
    EXPECT_FALSE(On("Stall4Blocker"));
    EXPECT_FALSE(On("InstructionArrow"));
    EXPECT_TRUE(On("Stall4SellBtnBlocker"));
}
