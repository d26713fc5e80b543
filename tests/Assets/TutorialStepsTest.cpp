// The shipped tutorial as a newcomer meets it, driven through the pointer and
// the left button: a click a step asks for reaches what it is made on, every
// step that waits for a click says so, no step that waits for a click tells
// the player to wait for something else, and the last words agree with the
// button that follows them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Assets/ShippedGame.h"
#include "Building/SpawnButton.h"
#include "Building/UpgradeBehaviour.h"
#include "Core/Engine/Engine.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Graphics/Graphics.h"
#include "Core/Graphics/Text.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/Transform.h"
#include "Core/UI/UISystem.h"
#include "Core/Scenes/SceneManager.h"
#include "Economy/LevelFlags.h"
#include "Flow/TutorialSystem.h"
#include "Platform/Fake/FakePlatform.h"
#include "Platform/VirtualKeys.h"
#include "Stalls/StallsBehaviour.h"
#include "Stalls/StallsSystem.h"
#include "Trouble/FireResolver.h"

using namespace KiteFramework;

namespace
{
    class TutorialSteps : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(game.Start({"TutorialLevel", "MainMenu", "Credits"}));
            ASSERT_EQ(game.Load("TutorialLevel"), "");
            GameObject* o = FACTORY->FindObjByName("TutorialSystem");
            tutorial = o ? o->GetComponent<TutorialSystem>() : nullptr;
            ASSERT_NE(tutorial, nullptr);
        }
        void TearDown() override
        {
            game.Stop();
            GetLevelFlags() = {false, false, false};
        }

        void Frames(int n)
        {
            for (int i = 0; i < n; ++i)
                game.GameEngine().Step();
        }

        void PointerAt(Vector2D world) { game.PointerAt(world); }

        // A player's click: the pointer moves there, the button goes down
        // for a few frames and comes up again.
        void ClickAt(Vector2D world)
        {
            MoveTo(world);
            Click(1, 3);
            Frames(3);
        }

        // A click quicker than a frame: pressed and let go between two.
        void QuickClickAt(Vector2D world)
        {
            MoveTo(world);
            Click(1, 0);
            Frames(4);
        }

        // A double click as the desktop reports it: two quick clicks at one
        // spot, the second counted as such, a few frames apart.
        void DoubleClickAt(Vector2D world)
        {
            MoveTo(world);
            for (int clicks = 1; clicks <= 2; ++clicks)
            {
                Click(clicks, 1);
                Frames(3);
            }
            Frames(2);
        }

        void MoveTo(Vector2D world)
        {
            Platform::FakePlatform& fake = game.Fake();
            PointerAt(world);
            fake.PushMouse(Platform::EventType::MouseMove, fake.cursorX, fake.cursorY);
            Frames(2);
        }

        // The left button pressed where the pointer is and let go after
        // `held` frames (0: within the same frame); clicks is the desktop's
        // count of quick clicks at that spot.
        void Click(int clicks, int held)
        {
            Platform::FakePlatform& fake = game.Fake();
            fake.PushMouse(Platform::EventType::MouseDown, fake.cursorX, fake.cursorY, 0, clicks);
            fake.SetKeyDown(VK::LButton, true);
            Frames(held);
            fake.PushMouse(Platform::EventType::MouseUp, fake.cursorX, fake.cursorY, 0, clicks);
            fake.SetKeyDown(VK::LButton, false);
        }

        // An empty spot of the court, clear of the HUD and the build places.
        void ClickAnywhere() { ClickAt(Vector2D(300.0f, -160.0f)); }

        static GameObject* Find(const std::string& name) { return FACTORY->FindObjByName(name); }
        static bool Active(const std::string& name)
        {
            const GameObject* o = Find(name);
            return o && o->isActive();
        }
        static Vector2D At(const GameObject* o) { return o->GetComponent<Transform>()->GetTransVec(); }
        static std::string Words(const GameObject* o)
        {
            const Text* t = o ? o->GetComponent<Text>() : nullptr;
            return t ? t->String() : std::string();
        }
        static std::string Instruction(int n) { return Words(Find("Instruction_" + std::to_string(n))); }

        // The first instruction whose words hold `part`; -1 when none does.
        static int InstructionSaying(const std::string& part)
        {
            for (int n = 0; n < TutorialSystem::StepCount; ++n)
                if (Instruction(n).find(part) != std::string::npos)
                    return n;
            return -1;
        }

        // Moves the tutorial on to step n as the player would, showing its
        // instruction.
        void GoTo(int n)
        {
            const int from = tutorial->GetStep();
            Find("Instruction_" + std::to_string(from))->setActive(false);
            tutorial->SetStep(n);
            Find("Instruction_" + std::to_string(n))->setActive(true);
        }

        // The drinks stall dropped from its build button on a stall place.
        StallsBehaviour* BuildFirstStall()
        {
            GameObject* buttonObject = Find("BuildStall01");
            GameObject* node = Find("StallNode2");
            SpawnButton* button = buttonObject ? buttonObject->GetComponent<SpawnButton>() : nullptr;
            if (!button || !node)
                return nullptr;
            button->OnMouseDown();
            GameObject* carried = Find("Stall01");
            StallsBehaviour* stall = carried ? carried->GetComponent<StallsBehaviour>() : nullptr;
            if (!stall)
                return nullptr;
            const Vector2D at = At(node);
            carried->GetComponent<Transform>()->SetTrans(at.x, at.y);
            stall->OnMouseUp();
            return StallsSystem::Instance()->GetStallCount() > 0 ? stall : nullptr;
        }

        KiteTest::ShippedGame game;
        TutorialSystem* tutorial = nullptr;
    };
}

TEST_F(TutorialSteps, TheClicksAStepAsksForReachTheFireAndTheStatisticsButton)
{
    // The trouble step: a click on the burning stall fights the fire.
    StallsBehaviour* stall = BuildFirstStall();
    ASSERT_NE(stall, nullptr);
    Frames(2);
    const int fireStep = InstructionSaying("Fires");
    ASSERT_GE(fireStep, 0);
    GoTo(fireStep);
    ASSERT_TRUE(Active("ContinueClicker")) << "the trouble step waits for a click";
    stall->SetOnFire();
    Frames(2);
    FireResolver* fire = stall->GetFireObject() ? stall->GetFireObject()->GetComponent<FireResolver>() : nullptr;
    ASSERT_NE(fire, nullptr);
    const float before = fire->GetOwner()->GetComponent<Transform>()->GetScaleVec().x;
    ClickAt(At(fire->GetOwner()));
    EXPECT_EQ(fire->GetClicks(), 1) << "the click on the fire went to the tutorial only";
    EXPECT_LT(fire->GetOwner()->GetComponent<Transform>()->GetScaleVec().x, before);
    EXPECT_EQ(tutorial->GetStep(), fireStep + 1) << "the same click moves the tutorial on";

    // The statistics step: clicking on from the step before, the button is
    // free by the time the words point at it, and a click on it opens the
    // statistics.
    const int statsStep = InstructionSaying("statistics button");
    ASSERT_GT(statsStep, fireStep);
    GoTo(statsStep - 2);
    ASSERT_TRUE(Active("StatsBtnBlocker"));
    ClickAnywhere();
    ClickAnywhere();
    ASSERT_EQ(tutorial->GetStep(), statsStep);
    EXPECT_FALSE(Active("StatsBtnBlocker")) << "the words ask for a button that is still covered";
    ASSERT_FALSE(Active("StatsWindow"));
    ClickAt(At(Find("StatsButton")));
    EXPECT_TRUE(Active("StatsWindow")) << "the click on the statistics button did not open them";
    EXPECT_EQ(tutorial->GetStep(), statsStep + 1);
}

TEST_F(TutorialSteps, EveryStepThatWaitsForAClickSaysSo)
{
    GameObject* clicker = Find("ContinueClicker");
    ASSERT_NE(clicker, nullptr);
    // The hint goes with the clicker, which is shown exactly while a step
    // waits for a click.
    GameObject* hint = nullptr;
    for (GameObject* child : clicker->GetChildren())
        if (Words(child).find("Click anywhere") != std::string::npos)
            hint = child;
    ASSERT_NE(hint, nullptr) << "nothing on the screen says that a click goes on";

    // As the first stall stands the tutorial waits for clicks, then for the
    // player to use the stall's menu.
    ClickAnywhere();
    Find("StallCBParent")->setActive(true);
    Frames(2);
    ASSERT_NE(BuildFirstStall(), nullptr);
    Frames(2);
    ASSERT_EQ(tutorial->GetStep(), 3);
    EXPECT_TRUE(hint->isActive()) << Instruction(3);
    // It lies over the box it belongs to and inside the screen.
    const GameObject* box = Find("Instruction_3");
    EXPECT_LT(hint->GetComponent<Transform>()->GetDepth(), box->GetComponent<Transform>()->GetDepth());
    const Vector2D h = At(hint), b = At(box);
    const Vector2D hs = hint->GetComponent<Transform>()->GetScaleVec() * (GRAPHICS->pixelsPerUnit / 2.0f);
    const Vector2D bs = box->GetComponent<Transform>()->GetScaleVec() * (GRAPHICS->pixelsPerUnit / 2.0f);
    EXPECT_LT(std::fabs(h.x - b.x), bs.x + hs.x);
    EXPECT_LT(std::fabs(h.y - b.y), bs.y + hs.y);
    EXPECT_LT(std::fabs(h.x) + hs.x, 800.0f);
    EXPECT_LT(std::fabs(h.y) + hs.y, 450.0f);
    ClickAnywhere();
    EXPECT_TRUE(hint->isActive());
    ClickAnywhere();
    // On to the stall's menu (open already when the drop opened it) and its
    // upgrade button: waits for the player's doing, with no click hint.
    ASSERT_GE(tutorial->GetStep(), 5);
    ASSERT_FALSE(TutorialSystem::WaitsForClick(tutorial->GetStep()));
    EXPECT_FALSE(hint->isActive()) << "step " << tutorial->GetStep() << " says a click goes on";
}

TEST_F(TutorialSteps, NoClickStepTellsThePlayerToWaitAndAFinishedUpgradeIsNotWaitedFor)
{
    for (int n = 0; n < TutorialSystem::StepCount; ++n)
        if (TutorialSystem::WaitsForClick(n))
        {
            const std::string words = Instruction(n);
            EXPECT_EQ(words.find("Wait"), std::string::npos) << n << ": " << words;
            EXPECT_EQ(words.find("wait for"), std::string::npos) << n << ": " << words;
        }

    // The upgrade finished long before the step that waits for it.
    StallsBehaviour* stall = BuildFirstStall();
    ASSERT_NE(stall, nullptr);
    stall->GetOwner()->GetComponent<UpgradeBehaviour>()->upgrading = false;
    GoTo(19);
    ClickAnywhere();
    EXPECT_EQ(tutorial->GetStep(), 21) << "the finished upgrade is still waited for";
}

TEST_F(TutorialSteps, TheLastWordsAgreeWithTheButtonThatFollows)
{
    GoTo(TutorialSystem::StepCount - 1);
    const std::string last = Instruction(TutorialSystem::StepCount - 1);
    ClickAnywhere();
    ASSERT_EQ(tutorial->GetStep(), TutorialSystem::StepCount);
    // The completion panel slides in; its button comes with it.
    Frames(120);
    GameObject* button = Find("TutorialCompleteNextBtn");
    ASSERT_NE(button, nullptr);
    const std::string caption = Words(button);
    ASSERT_NE(caption.find("menu"), std::string::npos) << caption;
    EXPECT_NE(last.find("menu"), std::string::npos) << "\"" << last << "\" is followed by \"" << caption << "\"";
    EXPECT_EQ(last.find("open Level"), std::string::npos) << "\"" << last << "\" is followed by \"" << caption << "\"";
}

TEST_F(TutorialSteps, ClosingTheStallMenuAtTheUpgradeStepLeavesTheStallToOpenItAgain)
{
    ClickAnywhere();
    Find("StallCBParent")->setActive(true);
    Frames(2);
    StallsBehaviour* stall = BuildFirstStall();
    ASSERT_NE(stall, nullptr);
    Frames(2);
    ClickAnywhere();
    ClickAnywhere();
    Frames(2);
    // The menu the drop opened is open: the step asks for the upgrade.
    ASSERT_EQ(tutorial->GetStep(), 6);
    GameObject* menu = nullptr;
    for (GameObject* child : stall->GetOwner()->GetChildren())
        if (child->getName().rfind("UpgradeMenu", 0) == 0)
            menu = child;
    ASSERT_NE(menu, nullptr);
    GameObject* close = nullptr;
    for (GameObject* child : menu->GetChildren())
        if (child->getName() == "CloseUpgradeMenuButton")
            close = child;
    ASSERT_NE(close, nullptr);

    // Its X closes it, and the tutorial asks for it to be opened again...
    ClickAt(At(close));
    EXPECT_FALSE(menu->isActive());
    ASSERT_EQ(tutorial->GetStep(), 5);
    EXPECT_TRUE(Active("Instruction_5"));
    // ... which a click on the stall does, and on to the upgrade once more.
    ClickAt(At(stall->GetOwner()));
    EXPECT_TRUE(menu->isActive()) << "the click on the stall did not reach it";
    EXPECT_EQ(tutorial->GetStep(), 6);
    EXPECT_TRUE(Active("Stall1Blocker")) << "the stall is left open to clicks past the step that needs it";
}

TEST_F(TutorialSteps, AQuickClickOnPlayOpensTheTutorialOnItsFirstWords)
{
    ASSERT_EQ(game.Load("MainMenu"), "");
    GameObject* play = Find("PlayButton");
    ASSERT_NE(play, nullptr);
    QuickClickAt(At(play));
    ASSERT_EQ(SCENEMNGR->GetCurrentSceneName(), "TutorialLevel");
    GameObject* o = Find("TutorialSystem");
    TutorialSystem* opened = o ? o->GetComponent<TutorialSystem>() : nullptr;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetStep(), 0) << "the click on Play was taken as the tutorial's first click";
    EXPECT_TRUE(Active("Instruction_0"));

    // A quick click in the tutorial itself still counts, once.
    QuickClickAt(Vector2D(300.0f, -160.0f));
    EXPECT_EQ(opened->GetStep(), 1);
}

TEST_F(TutorialSteps, TheRestOfADoubleClickThatOpensASceneIsNotTakenThere)
{
    // A double click on Play opens the tutorial on its first words...
    ASSERT_EQ(game.Load("MainMenu"), "");
    GameObject* play = Find("PlayButton");
    ASSERT_NE(play, nullptr);
    DoubleClickAt(At(play));
    ASSERT_EQ(SCENEMNGR->GetCurrentSceneName(), "TutorialLevel");
    GameObject* o = Find("TutorialSystem");
    TutorialSystem* opened = o ? o->GetComponent<TutorialSystem>() : nullptr;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetStep(), 0) << "the second click of the double click moved the tutorial on";
    EXPECT_TRUE(Active("Instruction_0"));
    // ... where the next single click acts at once.
    ClickAnywhere();
    EXPECT_EQ(opened->GetStep(), 1);

    // The tutorial's last button lies over the menu's Credits: a double
    // click on it opens the menu and no more.
    tutorial = opened;
    GoTo(TutorialSystem::StepCount - 1);
    ClickAnywhere();
    Frames(120);
    GameObject* toMenu = Find("TutorialCompleteNextBtn");
    ASSERT_NE(toMenu, nullptr);
    DoubleClickAt(At(toMenu));
    EXPECT_EQ(SCENEMNGR->GetCurrentSceneName(), "MainMenu");
    Frames(30);
    EXPECT_EQ(SCENEMNGR->GetCurrentSceneName(), "MainMenu") << "the second click went on to what lies under it";
}

TEST_F(TutorialSteps, ThePauseMenusClicksAreNotTheTutorials)
{
    ASSERT_EQ(tutorial->GetStep(), 0);
    UISYSTEM->PauseGame();
    GameObject* resume = Find("ResumeButton");
    ASSERT_TRUE(resume && resume->isActive());
    // Between the menu's buttons, and then the one that closes it, as quick
    // as a frame.
    ClickAt(Vector2D(0.0f, 150.0f));
    EXPECT_EQ(tutorial->GetStep(), 0) << "a click on the open pause menu moved the tutorial on";
    QuickClickAt(At(resume));
    ASSERT_FALSE(resume->isActive());
    EXPECT_EQ(tutorial->GetStep(), 0) << "the click that closed the pause menu moved the tutorial on";
    ClickAnywhere();
    EXPECT_EQ(tutorial->GetStep(), 1);
}
