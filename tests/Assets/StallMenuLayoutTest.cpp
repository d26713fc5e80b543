// A stall's menu as shipped, in every level: at every level of the stall
// and under construction, no two of its parts (buttons, badges, the close
// button) lie on each other, the construction bar stays clear of all of
// them, the price just paid is drawn over the menu, and customers' bubbles
// under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/ShippedGame.h"
#include "Building/SpawnButton.h"
#include "Building/UpgradeBehaviour.h"
#include "Building/UpgradeSystem.h"
#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Graphics/Graphics.h"
#include "Core/Graphics/Sprite.h"
#include "Core/Math/Random.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/Transform.h"
#include "Economy/LevelStatsSystem.h"
#include "Stalls/StallsBehaviour.h"
#include "Stalls/StallsSystem.h"

using namespace KiteFramework;

namespace
{
    struct Box
    {
        float left, right, bottom, top;
    };

    // Half of each side is the scale times 50, so a transform at (10, 0) with scale (2, 1) spans x
    // from -90 to 110 and y from -50 to 50.
    Box BoxOf(const GameObject* o)
    {
        const Transform* t = o->GetComponent<Transform>();
        const Vector2D at = t->GetTransVec();
        const Vector2D half = t->GetScaleVec() * 50.0f;
        return Box{at.x - half.x, at.x + half.x, at.y - half.y, at.y + half.y};
    }

    // The comparisons are strict, so two boxes that only share an edge, such as one ending at x =
    // 110 and the next starting there, do not count as lying on each other.
    bool Overlap(const Box& a, const Box& b)
    {
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    }

    // A null object, or one lacking a sprite or a transform, counts as not shown, as does an
    // inactive object or a sprite that is not renderable.
    bool Shown(const GameObject* o)
    {
        const Sprite* s = o ? o->GetComponent<Sprite>() : nullptr;
        return s && o->isActive() && s->IsRenderable() && o->GetComponent<Transform>();
    }

    // Turns on the whole subtree, so parts that the menu keeps hidden at opening are checked as
    // well.
    void ShowAll(GameObject* o)
    {
        o->setActive(true);
        for (GameObject* child : o->GetChildren())
            ShowAll(child);
    }

    // Walks the whole subtree, parent before its children, and also descends below objects that
    // are not shown themselves.
    void Collect(GameObject* o, std::vector<GameObject*>& out)
    {
        if (Shown(o))
            out.push_back(o);
        for (GameObject* child : o->GetChildren())
            Collect(child, out);
    }

    class StallMenuLayout : public ::testing::Test
    {
    protected:
        // The fixed seed makes customers and bubbles come out the same on every run.
        void SetUp() override
        {
            ASSERT_TRUE(game.Start({"TutorialLevel", "Level1", "Level2", "Level3"}));
            GENRANDNUM::Seed(7);
        }
        void TearDown() override { game.Stop(); }

        void Frames(int n)
        {
            for (int i = 0; i < n; ++i)
                game.GameEngine().Step();
        }

        // The dearest stall bought onto the level's first place, its menu open.
        void Open(const std::string& level)
        {
            // An empty string from Load means the level loaded.
            ASSERT_EQ(game.Load(level), "") << level;
            GameObject* node = FACTORY->FindObjByName("StallNode1");
            ASSERT_NE(node, nullptr) << level;
            // Stall8 is placed at the place's position with rotation 0.
            stall = Instantiate("Stall8", node->GetComponent<Transform>()->GetTransVec(), 0.0f);
            ASSERT_NE(stall, nullptr);
            upgrade = stall->GetComponent<UpgradeBehaviour>();
            ASSERT_NE(UpgradeSystem::Instance(), nullptr);
            UpgradeSystem::Instance()->OpenUpgradeMenu(upgrade);
            // The menu is taken to be whatever holds the upgrade button, so all its parts are
            // found below that parent.
            menu = upgrade->GetMenuUpgradeButton() ? upgrade->GetMenuUpgradeButton()->GetParent() : nullptr;
            ASSERT_NE(menu, nullptr);
            ShowAll(menu);
            // Texts are refreshed after every part is active, so their sprites reflect the current
            // level when the boxes are compared.
            upgrade->UpdateTexts();
        }

        // The next upgrade started at once, paid for, with the last one's
        // bar gone.
        void UpgradeNow()
        {
            // The previous bar is destroyed so that the next check sees only the bar of the build
            // just started.
            for (GameObject* child : stall->GetChildren())
                if (child->getName() == "UpgradeBarBacking")
                    child->Destroy();
            // The stall's money is set high enough that the price of any upgrade can be paid.
            LevelStatsSystem::Instance()->SetMoney(1.0e7f);
            // The flag is cleared first because the next build is to start while the last one may
            // still be running.
            upgrade->upgrading = false;
            upgrade->StartUpgrade();
            // One frame lets the new bar and the menu's texts appear before anything is measured.
            Frames(1);
        }

        // Every pair of the menu's shown parts that lie on each other, and
        // every part the construction bar runs under.
        std::vector<std::string> Overlaps() const
        {
            // Only the stall's children are searched, and the menu's subtree is left out, so the
            // stall's own sprite is not compared; "bar" holds every shown sprite attached to the
            // stall outside the menu.
            std::vector<GameObject*> parts;
            Collect(menu, parts);
            std::vector<GameObject*> bar;
            for (GameObject* child : stall->GetChildren())
                if (child != menu)
                    Collect(child, bar);
            std::vector<std::string> out;
            for (std::size_t i = 0; i < parts.size(); ++i)
            {
                // Each pair of parts is compared once, because j starts after i.
                for (std::size_t j = i + 1; j < parts.size(); ++j)
                    if (Overlap(BoxOf(parts[i]), BoxOf(parts[j])))
                        out.push_back(parts[i]->getName() + " lies on " + parts[j]->getName());
                for (const GameObject* b : bar)
                    if (Overlap(BoxOf(parts[i]), BoxOf(b)))
                        out.push_back(b->getName() + " runs under " + parts[i]->getName());
            }
            return out;
        }

        // The menu's parts that a sprite overlaps and is drawn under.
        std::vector<std::string> Covering(const GameObject* o) const
        {
            // A part is reported when RenderOrderCompare(part, o) is false, that is, when the part
            // is not drawn before the sprite; elsewhere in this file a true result means the first
            // sprite is drawn under the second.
            std::vector<GameObject*> parts;
            Collect(menu, parts);
            std::vector<std::string> out;
            for (const GameObject* part : parts)
                if (Overlap(BoxOf(part), BoxOf(o)) &&
                    !RenderOrderCompare(part->GetComponent<Sprite>(), o->GetComponent<Sprite>()))
                    out.push_back(part->getName());
            return out;
        }

        // Indents each line by two spaces and keeps every line, however many there are.
        static std::string Join(const std::vector<std::string>& lines)
        {
            std::string out;
            for (const std::string& line : lines)
                out += "  " + line + "\n";
            return out;
        }

        KiteTest::ShippedGame game;
        // These stay null until Open, or the third test, sets them.
        GameObject* stall = nullptr;
        GameObject* menu = nullptr;
        UpgradeBehaviour* upgrade = nullptr;
    };
}

TEST_F(StallMenuLayout, NoPartLiesOnAnotherAtAnyLevelNorUnderConstruction)
{
    for (const char* level : {"TutorialLevel", "Level1", "Level2", "Level3"})
    {
        Open(level);
        std::vector<std::string> wrong = Overlaps();
        EXPECT_TRUE(wrong.empty()) << level << ", a new stall:\n" << Join(wrong);
        // Levels are numbered from 2 because a new stall is level 1. At most 9 upgrades are made,
        // so a stall with more than 9 fails the check below.
        for (int step = 2; step <= 10 && upgrade->upgradeCountdown > 0; ++step)
        {
            UpgradeNow();
            ASSERT_TRUE(upgrade->upgrading);
            wrong = Overlaps();
            EXPECT_TRUE(wrong.empty()) << level << ", building level " << step << ":\n" << Join(wrong);
        }
        EXPECT_EQ(upgrade->upgradeCountdown, 0u) << level << ": the stall reached its last level";
        // Finished: the last level's menu, "Max level" on it.
        upgrade->upgradeTimer = upgrade->upgradeTime;
        Frames(3);
        ASSERT_FALSE(upgrade->upgrading);
        wrong = Overlaps();
        EXPECT_TRUE(wrong.empty()) << level << ", at the last level:\n" << Join(wrong);
    }
}

TEST_F(StallMenuLayout, ThePricePaidRisesOverTheMenuAndBubblesStayUnderIt)
{
    for (const char* level : {"Level1", "Level3"})
    {
        Open(level);
        const Vector2D at = stall->GetComponent<Transform>()->GetTransVec();
        UpgradeNow();
        // The amount the upgrade cost, where the stall shows it.
        GameObject* price = nullptr;
        // If more than one LoseCash exists, the last one met across both maps is used.
        for (const auto* objects : {&FACTORY->GetObjects(), &FACTORY->GetUIObjects()})
            for (const auto& entry : *objects)
                if (entry.second->getName() == "LoseCash")
                    price = entry.second;
        ASSERT_NE(price, nullptr) << level;
        // Along the whole of its rise.
        for (float dy = 0.0f; dy <= 70.0f; dy += 10.0f)
        {
            // The price is moved by hand in steps of 10 from 0 to 70 units above the stall, which
            // gives 8 positions along its rise.
            price->GetComponent<Transform>()->SetTrans(at + Vector2D(0.0f, dy));
            const std::vector<std::string> covering = Covering(price);
            EXPECT_TRUE(covering.empty()) << level << ": the price paid, " << dy << " up, is drawn under\n"
                                          << Join(covering);
        }
        // A customer queueing at the stall says what it thinks.
        for (const char* bubble : {"SpeechBubbleAngry", "SpeechPreference", "SpeechBubbleNoTime"})
        {
            // Each bubble is placed 40 units right of the stall, where it falls under the open
            // menu.
            GameObject* b = Instantiate(bubble, at + Vector2D(40.0f, 0.0f), 0.0f);
            ASSERT_NE(b, nullptr);
            Frames(1);
            std::vector<GameObject*> parts;
            Collect(menu, parts);
            for (const GameObject* part : parts)
                if (Overlap(BoxOf(part), BoxOf(b)))
                {
                    // A true result means the bubble is drawn first, and so lies under the part.
                    EXPECT_TRUE(RenderOrderCompare(b->GetComponent<Sprite>(), part->GetComponent<Sprite>()))
                        << level << ": " << bubble << " is drawn over " << part->getName();
                }
        }
    }
}

TEST_F(StallMenuLayout, QueueingCustomersBubblesAreDrawnUnderTheOpenMenuWhileItsStallIsUpgraded)
{
    GENRANDNUM::Seed(3);
    ASSERT_EQ(game.Load("Level1"), "");
    // The level's own drinks stall, its menu opened.
    LevelStatsSystem::Instance()->SetMoney(1.0e7f);
    // Two frames are stepped before the level's stalls are read.
    Frames(2);
    // The first stall found is replaced by any stall with a smaller stallIndex_, so the stall with
    // the lowest index is the one opened.
    for (StallsBehaviour* s : StallsSystem::Instance()->GetStalls())
        if (!stall || s->stallIndex_ < stall->GetComponent<StallsBehaviour>()->stallIndex_)
            stall = s->GetOwner();
    ASSERT_NE(stall, nullptr);
    upgrade = stall->GetComponent<UpgradeBehaviour>();
    UpgradeSystem::Instance()->OpenUpgradeMenu(upgrade);
    menu = upgrade->GetMenuUpgradeButton()->GetParent();
    ASSERT_NE(menu, nullptr);
    // Two game minutes of customers queueing under the menu while the stall
    // is built up, read from the draw list the engine holds after each
    // frame (later entries are drawn over earlier ones).
    int overlapsSeen = 0;
    // 120 × 60 = 7200 frames, which is two minutes at 60 frames a second.
    for (int frame = 0; frame < 120 * 60; ++frame)
    {
        // A new build starts only on every 600th frame, and only when none is running and levels
        // remain.
        if (!upgrade->upgrading && upgrade->upgradeCountdown > 0 && frame % 600 == 0)
        {
            LevelStatsSystem::Instance()->SetMoney(1.0e7f);
            upgrade->StartUpgrade();
        }
        Frames(1);
        const std::vector<Renderer*>& list = GRAPHICS->GetRenderers();
        std::vector<GameObject*> parts;
        Collect(menu, parts);
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            GameObject* b = list[i] ? list[i]->GetOwner() : nullptr;
            // Only speech bubbles and SpeechPreference that are shown are checked against the
            // menu.
            if (!b || !Shown(b) || (b->getName().rfind("SpeechBubble", 0) != 0 && b->getName() != "SpeechPreference"))
                continue;
            for (GameObject* part : parts)
            {
                if (!Overlap(BoxOf(part), BoxOf(b)))
                    continue;
                ++overlapsSeen;
                const Renderer* r = part->GetComponent<Sprite>();
                std::size_t at = 0;
                // The part's sprite is found in the draw list by a linear search; because later
                // entries are drawn over earlier ones, its index must be greater than the
                // bubble's.
                while (at < list.size() && list[at] != r)
                    ++at;
                ASSERT_GT(at, i) << "frame " << frame << ": " << b->getName() << " (depth "
                                 << b->GetComponent<Transform>()->GetDepth() << ") drawn over " << part->getName()
                                 << " (depth " << part->GetComponent<Transform>()->GetDepth() << ", listed "
                                 << (at < list.size() ? "yes" : "no") << ")";
            }
        }
    }
    // Requiring at least one overlap keeps the test from passing when no bubble ever reached the
    // menu.
    EXPECT_GT(overlapsSeen, 0) << "no bubble came near the menu";
}
