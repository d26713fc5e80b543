// Customers in a small food court with a real stall and table: they come
// in, queue, are served, pay, sit, leave; waiting customers lose likes and
// give up; closed stalls and thin graphs send them home.
#include "Core/Graphics/Sprite.h"
#include "Game/CustomerTestAccess.h"
#include "Game/StallWorld.h"

using namespace KiteTest;
using Access = KiteFramework::CustomerTestAccess;

namespace
{
    // startA - o1 - os1 - o2 - startB; the stall's link node hangs off os1
    // and the table's four places off o2.
    class Court : public StallWorld
    {
    protected:
        void SetUp() override
        {
            StallWorld::SetUp();
            // The customer archetype and the level systems are set up before any waypoint is made.
            CustomerArchetype(1, Vector2D(300.0f, 0.0f));
            LevelSystems();
            customers->cap = 20;
            customers->noQueuefCountoutMin = 3;
            startA = Node("startA", -600.0f, 0.0f);
            o1 = Node("o1", -300.0f, 0.0f);
            os1 = Node("os1", 0.0f, 0.0f);
            o2 = Node("o2", 300.0f, 0.0f);
            startB = Node("startB", 600.0f, 0.0f);
            // Links are made only between neighbours, so the floor is a single path and a customer
            // entering at either end must pass os1 to reach the stall.
            Link(startA, o1);
            Link(o1, os1);
            Link(os1, o2);
            Link(o2, startB);
        }

        // Builds the stall and its link node before setting `operational`, so a closed stall (open
        // == false) is still fully placed on the graph.
        StallsBehaviour* PlaceStall(bool open = true)
        {
            StallPlacementNode* node = StallNode("StallNode1", 0.0f, 200.0f);
            // Both connection entries name os1, so the stall's link node joins the floor only at
            // os1, 200 units above it.
            node->nodesToBeConnected = {"os1", "os1"};
            StallsBehaviour* s = StoredStall(1, node);
            s->CreateStallLinkNode(node);
            // The stall's state is set last and its link node exists either way, so a closed stall
            // can only be told apart from an open one by this flag.
            s->operational = open;
            return s;
        }

        // A table's place node whose four places all link to one waypoint.
        SeatPlacementNode* TableNode(const std::string& name, float x, float y, const std::string& linkedTo)
        {
            GameObject* nodeObject = Make(name, x, y);
            nodeObject->AddComponent(CT_Sprite);
            auto* node = Add<SeatPlacementNode>(nodeObject, CT_SeatPlacementNode);
            // One entry per place, all naming `linkedTo`, so every place joins the floor through
            // that single waypoint.
            node->nodesToBeConnected = {linkedTo, linkedTo, linkedTo, linkedTo};
            return node;
        }

        // A table standing on its node (by default beside o2).
        SeatsBehaviour* PlaceTable(SeatPlacementNode* node = nullptr)
        {
            // With no node given, the table stands at (300, -200) and its places link to o2.
            if (!node)
                node = TableNode("SeatNode1", 300.0f, -200.0f, "o2");
            // The table object is made at its node's position, then parented to the node before
            // Initialise, and only then are its place link nodes built from that node.
            const Vector2D at = node->GetOwner()->GetComponent<Transform>()->GetTransVec();
            GameObject* o = Make("Seat1", at.x, at.y);
            o->AddComponent(CT_Sprite);
            auto* seat = Add<SeatsBehaviour>(o, CT_SeatsBehaviour);
            o->AddParent(node->GetOwner());
            o->Initialise();
            seat->CreateSeatLinkNodes(node);
            return seat;
        }

        // Three floor waypoints in a line below `from`, the last returned.
        VertexNode* Branch(VertexNode* from, const std::string& prefix)
        {
            // Each new waypoint keeps `from`'s x, but its y is an absolute -150 * i, not relative
            // to `from`. For example, Branch(o2, "oE") makes oE1 (300, -150), oE2 (300, -300) and
            // oE3 (300, -450), and returns oE3.
            VertexNode* last = from;
            for (int i = 1; i <= 3; ++i)
            {
                VertexNode* next = Node(prefix + std::to_string(i), from->GetTrans().x, -150.0f * i);
                Link(last, next);
                last = next;
            }
            return last;
        }

        // Returns the last entry of the customer list, which the tests take to be the one just
        // spawned.
        CustomerAIBehaviour* Spawn()
        {
            customers->SpawnCustomer();
            return customers->GetCustomers().back();
        }

        // A stall that never finishes serving, and a first customer stepped
        // until it is being served there (holding the queue's front).
        CustomerAIBehaviour* FirstAtBusyStall(StallsBehaviour* stall)
        {
            // The very long service time keeps the first customer in TimedWait at the queue's
            // front for every frame budget used below.
            stall->serveTime = 1000.0f;
            CustomerAIBehaviour* first = Spawn();
            // This is EXPECT rather than ASSERT so the helper still returns; callers check
            // HasFailure() before relying on the result.
            EXPECT_TRUE(StepUntil([&] { return first->GetState() == CustomerAIBehaviour::TimedWait; }, 60 * 30));
            return first;
        }

        VertexNode *startA = nullptr, *o1 = nullptr, *os1 = nullptr, *o2 = nullptr, *startB = nullptr;
    };
}

TEST_F(Court, TakeAwayCustomerQueuesPaysAndLeaves)
{
    StallsBehaviour* stall = PlaceStall();
    // A chance of 100 makes this customer take the food away, so no table is needed.
    customers->tabaoChance = 100.0f;
    CustomerAIBehaviour* c = Spawn();
    // The handle turns false once the customer's object is destroyed, which is how the tests
    // detect that it has gone.
    ObjectHandle handle(c->GetOwner());
    ASSERT_TRUE(StepUntil([&] { return stall->GetQueueLength() == 1; }, 60 * 30));
    EXPECT_TRUE(c->IsQueueing());
    ASSERT_TRUE(StepUntil([&] { return stats->CustomerServed == 1; }, 60 * 30));
    // Money goes up by exactly the 10 of gross revenue, to 110.
    EXPECT_FLOAT_EQ(stats->Money(), 110.0f);
    EXPECT_FLOAT_EQ(stats->GrossRevenue, 10.0f);
    EXPECT_FLOAT_EQ(stats->Reputation, 20.0f);
    // Likes 10 plus the stall's 5, given to the player once.
    EXPECT_FLOAT_EQ(stats->Likes, 15.0f);
    EXPECT_EQ(NewestText("HeartMoving"), "15");
    EXPECT_EQ(NewestText("CashMoving"), "10");
    EXPECT_EQ(stall->GetQueueLength(), 0u);
    EXPECT_FALSE(stall->busy_);
    // Once the customer is gone, Likes and CustomerServed are unchanged, so leaving adds nothing
    // further.
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 60 * 30));
    EXPECT_EQ(customers->count, 0);
    EXPECT_FLOAT_EQ(stats->Likes, 15.0f);
    EXPECT_EQ(stats->CustomerServed, 1);
}

TEST_F(Court, EatingCustomerTakesAPlaceAndFreesItWhenLeaving)
{
    PlaceStall();
    SeatsBehaviour* table = PlaceTable();
    // A chance of 0 makes the customer eat in, so after service it looks for a place at the table.
    customers->tabaoChance = 0.0f;
    CustomerAIBehaviour* c = Spawn();
    ObjectHandle handle(c->GetOwner());
    // The lambda scans all four places for this customer's object, so it is true while any place
    // holds it.
    auto seated = [&] {
        for (int p = 0; p < 4; ++p)
            if (table->GetOccupant(p) == handle.Get())
                return true;
        return false;
    };
    ASSERT_TRUE(StepUntil(seated, 60 * 60));
    ASSERT_TRUE(StepUntil([&] { return c->GetState() == CustomerAIBehaviour::TimedWait &&
                                       c->GetPose() == CustomerAIBehaviour::PoseSeated; }, 60 * 30));
    EXPECT_EQ(c->GetSeatLink()->GetSeat(), table);
    ASSERT_TRUE(StepUntil([&] { return !seated(); }, 60 * 30));
    EXPECT_TRUE(handle);  // leaving, not gone
    // An eating customer earns the same 15 likes as a take-away one.
    EXPECT_FLOAT_EQ(stats->Likes, 15.0f);
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 60 * 30));
    EXPECT_EQ(customers->count, 0);
}

TEST_F(Court, NoTableMeansNoSeatBubbleAndLeaving)
{
    PlaceStall();
    customers->tabaoChance = 0.0f;
    CustomerAIBehaviour* c = Spawn();
    // With no table placed, a customer that eats in is served and then turns to leave with the
    // no-seats bubble.
    ASSERT_TRUE(StepUntil([&] { return stats->CustomerServed == 1; }, 60 * 30));
    EXPECT_EQ(c->GetBubbleKind(), CustomerAIBehaviour::BubbleNoSeats);
    EXPECT_EQ(c->GetPose(), CustomerAIBehaviour::PoseLeaving);
    EXPECT_EQ(c->GetNextState(), CustomerAIBehaviour::Leaving);
}

TEST_F(Court, FoodIsCarriedStraightToAFreeTableOutOfSightAndToItsNewPlaceOnceMoved)
{
    PlaceStall();
    customers->tabaoChance = 0.0f;
    // The table's places hang off the end of a branch of floor three
    // waypoints below o2, four waypoints from the stall; another branch
    // leaves o1.
    SeatsBehaviour* table = PlaceTable(TableNode("SeatNode1", 450.0f, -450.0f, Branch(o2, "oE")->Label()));
    // The west node at (-450, -450) links to oW3 (-300, -450), at the end of a branch that starts
    // at o1 on the other side of the stall.
    SeatPlacementNode* west = TableNode("SeatNode2", -450.0f, -450.0f, Branch(o1, "oW")->Label());
    // Seated at the table through a place of the node it stands on, without
    // saying there was no seat on the way.
    const auto eatsAt = [&](const std::string& node) {
        CustomerAIBehaviour* c = Spawn();
        ObjectHandle handle(c->GetOwner());
        bool saidNoSeat = false;
        const bool seated = StepUntil([&] {
            // The flag latches, so a no-seats bubble shown for even one frame while stepping still
            // fails the check.
            saidNoSeat = saidNoSeat || c->GetBubbleKind() == CustomerAIBehaviour::BubbleNoSeats;
            return c->GetPose() == CustomerAIBehaviour::PoseSeated;
        }, 60 * 60);
        EXPECT_TRUE(seated) << node;
        EXPECT_FALSE(saidNoSeat) << node;
        const SeatNodesLink* link = c->GetSeatLink();
        EXPECT_TRUE(link && link->GetSeat() == table) << node;
        const VertexNode* place = link ? link->GetOwner()->GetComponent<VertexNode>() : nullptr;
        // The label prefix must be the placement node's name. A null place compares "" with that
        // name and fails.
        EXPECT_EQ(place ? place->Label().substr(0, node.size()) : "", node);
        EXPECT_TRUE(StepUntil([&] { return !handle; }, 60 * 60)) << node;
    };
    eatsAt("SeatNode1");
    // The table moves to the west node and its place links are rebuilt from that node. One Step
    // then lets the change take effect before the next customer arrives.
    ASSERT_TRUE(table->PlaceOnNode(west->GetOwner()));
    table->CreateSeatLinkNodes(west);
    Step();
    eatsAt("SeatNode2");
}

TEST_F(Court, TrashOnEveryPlaceShowsTheTrashBubbleAndWearsPatienceOut)
{
    PlaceStall();
    SeatsBehaviour* table = PlaceTable();
    for (int p = 0; p < SeatsBehaviour::PlaceCount; ++p)
        table->SetOccupant(p, Make("Trash")->AddComponent(CT_Trash)->GetOwner());
    customers->tabaoChance = 0.0f;
    CustomerAIBehaviour* c = Spawn();
    // A floor of -2 gives the customer room to lose patience before it gives up.
    c->likesMin = -2.0f;
    ObjectHandle handle(c->GetOwner());
    ASSERT_TRUE(StepUntil([&] { return c->IsSearchingForSeat(); }, 60 * 60));
    // The player's likes are taken as the search begins, so that the later loss can be measured as
    // exactly likesMin.
    const float likesBefore = stats->Likes;
    // Four pieces at the first look: more than two seen.
    ASSERT_TRUE(StepUntil([&] { return c->GetBubbleKind() == CustomerAIBehaviour::BubbleTrash; }, 60 * 30));
    const float likesAtTrash = c->GetLikes();
    // Patience wears out while it searches, until it gives up below its floor.
    ASSERT_TRUE(StepUntil([&] { return !c->IsSearchingForSeat(); }, 60 * 120));
    EXPECT_LT(c->GetLikes(), likesAtTrash);
    EXPECT_LT(c->GetLikes(), c->likesMin);
    EXPECT_EQ(c->GetBubbleKind(), CustomerAIBehaviour::BubbleDislike);
    // The player loses the customer's floor once: Likes goes from likesBefore to likesBefore +
    // (-2).
    EXPECT_FLOAT_EQ(stats->Likes, likesBefore + c->likesMin);
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 60 * 30));
    EXPECT_EQ(customers->count, 0);
    // The trash still holds every place after the customer leaves.
    for (int p = 0; p < SeatsBehaviour::PlaceCount; ++p)
        EXPECT_NE(table->GetOccupant(p), nullptr) << p;
}

TEST_F(Court, ZeroMaximaForLookingAroundAndShortQueuesDrawNothingExtra)
{
    // A level may give no spread: the draws add nothing, and divide by nothing.
    StallsBehaviour* stall = PlaceStall();
    customers->tabaoChance = 100.0f;
    // Min 1 with max 0 means no random spread is added, so after one Step the customer has exactly
    // 1 look-around left. Min 3 with max 0 works the same way for the no-queue countdown.
    customers->lookAroundfCountoutMin = 1;
    customers->lookAroundfCountoutMax = 0;
    customers->noQueuefCountoutMin = 3;
    customers->noQueuefCountoutMax = 0;
    CustomerAIBehaviour* c = Spawn();
    Step();
    EXPECT_EQ(Access::LookAroundsLeft(*c), 1);
    ASSERT_TRUE(StepUntil([&] { return stall->GetQueueLength() == 1; }, 60 * 30));
    // The customer still queues and is served, so zero maxima do not stall the flow.
    ASSERT_TRUE(StepUntil([&] { return stats->CustomerServed == 1; }, 60 * 30));
}

TEST_F(Court, DespawnFreesTheSeatPlace)
{
    PlaceStall();
    SeatsBehaviour* table = PlaceTable();
    customers->tabaoChance = 0.0f;
    CustomerAIBehaviour* c = Spawn();
    ObjectHandle handle(c->GetOwner());
    ASSERT_TRUE(StepUntil([&] { return c->GetSeatLink() != nullptr; }, 60 * 60));
    // The place index is read while the customer sits there, so the check after Despawn looks at
    // the same place.
    const int place = c->GetSeatLink()->GetSeatIndex();
    ASSERT_EQ(table->GetOccupant(place), handle.Get());
    c->Despawn();
    EXPECT_EQ(table->GetOccupant(place), nullptr);
    EXPECT_EQ(customers->count, 0);
    // A second Despawn leaves count at 0 rather than lowering it again.
    c->Despawn();
    EXPECT_EQ(customers->count, 0);
}

TEST_F(Court, WaitingCustomerLosesLikesAndGivesUpAtTheFloor)
{
    StallsBehaviour* stall = PlaceStall();
    customers->tabaoChance = 100.0f;
    // The first customer holds the front of the queue for the whole test, so the second one can
    // only wait.
    CustomerAIBehaviour* first = FirstAtBusyStall(stall);
    ASSERT_FALSE(HasFailure());
    CustomerAIBehaviour* second = Spawn();
    second->likesMin = -2.0f;
    // Starting at 5 likes with a floor of -2, the customer loses 7 likes before it gives up.
    second->startOffLikes = 5.0f;
    ObjectHandle handle(second->GetOwner());
    ASSERT_TRUE(StepUntil([&] { return second->IsQueueing(); }, 60 * 30));
    const float likesBefore = stats->Likes;
    // Likes fall in steps that land exactly on 3, not somewhere between 3 and 2, and the no-time
    // bubble is showing at that point.
    ASSERT_TRUE(StepUntil([&] { return second->GetLikes() <= 3.0f; }, 60 * 30));
    EXPECT_FLOAT_EQ(second->GetLikes(), 3.0f);
    EXPECT_EQ(second->GetBubbleKind(), CustomerAIBehaviour::BubbleNoTime);
    ASSERT_TRUE(StepUntil([&] { return !second->IsQueueing(); }, 60 * 30));
    // Gave up at exactly likesMin: the player loses likesMin once.
    EXPECT_FLOAT_EQ(second->GetLikes(), -2.0f);
    EXPECT_FLOAT_EQ(stats->Likes, likesBefore - 2.0f);
    EXPECT_EQ(NewestText("LoseHeart"), "-2");
    EXPECT_EQ(second->GetBubbleKind(), CustomerAIBehaviour::BubbleFrustrated);
    // The second customer leaves the queue, and the first stays alone at its front.
    EXPECT_EQ(stall->GetQueueLength(), 1u);
    EXPECT_TRUE(stall->IsFront(first));
    // Nobody was served: no waiting time is recorded anywhere.
    EXPECT_FLOAT_EQ(stats->TotalWaitingTime, 0.0f);
    EXPECT_FLOAT_EQ(stats->AverageWaitingTime, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 60 * 30));
    EXPECT_FLOAT_EQ(stats->Likes, likesBefore - 2.0f);
}

TEST_F(Court, ServedCustomersRecordTheirQueueWait)
{
    StallsBehaviour* stall = PlaceStall();
    // A two-second service, with the second customer spawned 5 frames after the first, makes the
    // second customer wait roughly the first one's service time.
    stall->serveTime = 2.0f;
    customers->tabaoChance = 100.0f;
    Spawn();
    Step(5);
    Spawn();
    ASSERT_TRUE(StepUntil([&] { return stats->CustomerServed == 2; }, 60 * 60));
    // The stats are read one frame after the second service is counted.
    Step();
    // The second customer queued behind the first's two-second service.
    EXPECT_GT(stats->TotalWaitingTime, 1.0f);
    // The average is the total divided by the 2 customers served.
    EXPECT_FLOAT_EQ(stats->AverageWaitingTime, stats->TotalWaitingTime / 2.0f);
}

TEST_F(Court, ClosedStallsSendCustomersHomeInTheEnd)
{
    // The stall is placed but not operational, so nobody queues or is served, and the customer
    // must leave within the 120 × 60 frame budget.
    StallsBehaviour* stall = PlaceStall(false);
    CustomerAIBehaviour* c = Spawn();
    ObjectHandle handle(c->GetOwner());
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 60 * 120));
    EXPECT_EQ(stall->GetQueueLength(), 0u);
    EXPECT_EQ(stats->CustomerServed, 0);
    EXPECT_EQ(customers->count, 0);
}

TEST_F(Court, FullQueueIsNotJoined)
{
    StallsBehaviour* stall = PlaceStall();
    // With queueMax 1, the first customer alone fills the queue.
    customers->queueMax = 1;
    CustomerAIBehaviour* first = FirstAtBusyStall(stall);
    ASSERT_EQ(stall->GetQueueLength(), 1u);
    CustomerAIBehaviour* second = Spawn();
    ObjectHandle handle(second->GetOwner());
    // The second customer leaves without joining, and the queue still holds only the first.
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 60 * 120));
    EXPECT_EQ(stall->GetQueueLength(), 1u);
    EXPECT_TRUE(stall->IsFront(first));
}

TEST_F(Court, EntranceWithoutNeighboursSendsTheCustomerAway)
{
    PlaceStall();
    // With both ends inactive, the unlinked startLone is the only start-named waypoint left.
    startA->isActive(false);
    startB->isActive(false);
    VertexNode* lone = Node("startLone", 0.0f, -400.0f);
    (void)lone;
    CustomerAIBehaviour* c = Spawn();
    ObjectHandle handle(c->GetOwner());
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 60 * 30));
    EXPECT_EQ(customers->count, 0);
}

TEST_F(Court, PreferredStallTypeIsSoughtAndShownWhenMissing)
{
    StallsBehaviour* stall = PlaceStall();
    customers->preferenceAllowed = true;
    customers->lookAroundfCountoutMin = 1;
    // With 8 stall types and only a type-1 stall placed, any customer whose preference is above 1
    // wants a stall that does not exist.
    stalls->typesOfStalls = 8;
    // Several customers: those preferring type 1 queue at once; those
    // preferring a type not placed end up showing it.
    bool sawPreferenceBubble = false;
    for (int i = 0; i < 12; ++i)
    {
        CustomerAIBehaviour* c = Spawn();
        Step(2);
        // The preference is read after 2 Steps, once the spawned customer has drawn it.
        if (Access::Preference(*c) > 1)
        {
            // Such a customer must either show the preference bubble or end up queueing at the
            // type-1 stall anyway.
            ASSERT_TRUE(StepUntil([&] { return c->GetBubbleKind() == CustomerAIBehaviour::BubblePreference ||
                                               c->IsQueueing(); }, 60 * 30));
            sawPreferenceBubble = sawPreferenceBubble || c->GetBubbleKind() == CustomerAIBehaviour::BubblePreference;
        }
    }
    // Over 12 customers, at least one must have shown the preference bubble.
    EXPECT_TRUE(sawPreferenceBubble);
    (void)stall;
}
