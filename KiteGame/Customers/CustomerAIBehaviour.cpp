// CustomerAIBehaviour, behaviour: the states, likes, giving up and the one
// way out of the level.
#include "Customers/CustomerAIBehaviour.h"

#include "Audio/AudioFeedbackSystem.h"
#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Graphics/Sprite.h"
#include "Core/Math/Random.h"
#include "Core/Objects/FieldOps.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/Transform.h"
#include "Core/Waypoints/VertexNode.h"
#include "Customers/CustomerSystem.h"
#include "Customers/RandomDraw.h"
#include "Customers/ReportOnce.h"
#include "Customers/SeatFinder.h"
#include "Economy/LevelStatsSystem.h"
#include "Mail/MailBoxSystem.h"
#include "Seats/SeatNodesLink.h"
#include "Seats/SeatsBehaviour.h"
#include "Seats/SeatsSystem.h"
#include "StartUp/GameComponentTypes.h"
#include "Stalls/StallNodesLink.h"
#include "Stalls/StallsBehaviour.h"
#include "Stalls/StallsSystem.h"
#include "Trouble/FireController.h"
#include "Trouble/Trash.h"
#include "World/TintedSprites.h"

namespace KiteFramework
{
    namespace
    {
        // Likes at or below which a waiting customer says it has no time.
        constexpr float NoTimeLikes = 3.0f;

        // A leaving customer's complaint or wish becomes mail; fire is not
        // a complaint about the court.
        void ReportMail(int bubbleKind, int preference)
        {
            // Bubble kinds at or below zero, and kind 8, send nothing. Kind 9 with a preference
            // goes as bad mail carrying that preference. Every other kind, including 9 without a
            // preference, goes as ordinary mail of that kind.
            MailBoxSystem* mail = MailBoxSystem::Instance();
            if (!mail || bubbleKind <= 0 || bubbleKind == 8)
                return;
            if (bubbleKind == 9 && preference != 0)
                mail->AddBadMail(preference);
            else
                mail->AddMail(bubbleKind);
        }

        void UpdateStanding(float delta)
        {
            // Without a CustomerSystem the change to the standing is dropped.
            if (CustomerSystem* customers = CustomerSystem::Instance())
                customers->UpdateStanding(delta);
        }
    }

    CustomerAIBehaviour::CustomerAIBehaviour() : Script(CT_CustomerAIBehaviour) {}

    CustomerAIBehaviour::~CustomerAIBehaviour()
    {
        // Removed without leaving (a scene clear, or another part destroying
        // it): the count and list must still forget it.
        if (!despawned)
            if (CustomerSystem* customers = CustomerSystem::Instance())
            {
                if (counted)
                    customers->CustomerGone();
                customers->RemoveCustomer(this);
            }
    }

    void CustomerAIBehaviour::ListFields(FieldVisitor& v)
    {
        v.Add("customerState", customerState, HiddenField());
        v.Add("startOffLikes", startOffLikes, HiddenField());
        v.Add("likesTimeout", likesTimeout, FieldInfo{"likesTimeout", FieldWidget::Input, 0.0f}.Id("##Timeout"));
        v.Add("likesMin", likesMin, {"likesMin", FieldWidget::Input, 0.0f});
        v.Add("likesDecrementStep", likesDecrementStep, {"likesDecrementStep", FieldWidget::Input, 0.0f});
        v.Add("interpolateStep", interpolateStep, {"interpolateStep"});
        v.Add("customerIndex", customerIndex, {"customerIndex", FieldWidget::Input, 1.0f});
    }

    GameComponent* CustomerAIBehaviour::Clone() const
    {
        // The listed fields are copied, then the state is forced to Entering and likesTimer is
        // filled. The copy's first patience step therefore waits a full likesTimeout.
        CustomerAIBehaviour* copy = CloneListed(*this);
        // A new customer always starts by entering.
        copy->customerState = Entering;
        copy->likesTimer = likesTimeout;
        copy->waitTime = waitTime;
        return copy;
    }

    void CustomerAIBehaviour::Initialise()
    {
        Script::Initialise();
        sprite = GetOwner() ? GetOwner()->GetComponent<Sprite>() : nullptr;
        // Registered here. Despawn or the destructor takes it off the list again.
        if (CustomerSystem* customers = CustomerSystem::Instance())
            customers->AddCustomer(this);
    }

    StallNodesLink* CustomerAIBehaviour::GetStallLink() const
    {
        return stall.Get<StallNodesLink>();
    }

    StallsBehaviour* CustomerAIBehaviour::GetStall() const
    {
        const StallNodesLink* link = GetStallLink();
        return link ? link->GetStall() : nullptr;
    }

    SeatNodesLink* CustomerAIBehaviour::GetSeatLink() const
    {
        return seat.Get<SeatNodesLink>();
    }

    bool CustomerAIBehaviour::NoStalls() const
    {
        const StallsSystem* stalls = StallsSystem::Instance();
        // A missing StallsSystem counts as no stalls, so customers leave instead of reading stall
        // settings.
        return !stalls || stalls->GetStallCount() == 0;
    }

    void CustomerAIBehaviour::Update()
    {
        if (despawned)
            return;
        const float dt = Step();
        if (queueing)
            UpdateQueueWait();
        // Patience drains during a seat search only after at least three failed passes and two
        // trash sightings. Before that, searching costs no likes.
        if (searchingForSeat && seatSearches >= 3 && trashSeen >= 2)
            UpdateSeatSearchPatience(dt);
        // Nothing in the state machine runs for a customer that the updates above left despawned.
        if (!despawned)
            RunState();
    }

    void CustomerAIBehaviour::RunState()
    {
        // InQueue and Fighting have no case here. Such a customer holds still until customerState
        // is changed from elsewhere, as EndFight does after a fight.
        switch (customerState)
        {
        case Entering: Enter(); break;
        case WalkingIn: WalkIn(); break;
        case LookingAround: LookAround(); break;
        case LookingForShortQueue: LookForShortQueue(); break;
        case AtQueuePlace: ArriveAtQueuePlace(); break;
        case Served: BeServed(); break;
        case SeatSearch: SearchSeat(); break;
        case Seated: SitDown(); break;
        case FinishedEating: FinishEating(); break;
        case Leaving: Leave(); break;
        case Gone: Despawn(); break;
        // Walking is stepped every frame, and the bubble is moved along with the customer.
        case Walking:
            Walk(Step());
            BubbleFollows();
            break;
        // TimedWait counts stateTimer down, then switches to whatever nextState holds.
        case TimedWait: TimedWaitStep(Step()); break;
        case AtFight: ArriveAtFight(); break;
        default: break;
        }
    }

    void CustomerAIBehaviour::UpdateQueueWait()
    {
        // Example: timeout 2, step 1, likes 6, likesMin 2. Every 2 s the likes drop by one. At 3
        // the no-time bubble shows, and once the likes reach 2 the next frame gives up.
        if (likesMin < startOffLikes)
        {
            const float dt = Step();
            likesTimer -= dt;
            waitTime += dt;
            if (likesTimer < 0.0f)
            {
                startOffLikes -= likesDecrementStep;
                likesTimer = likesTimeout;
                if (startOffLikes <= NoTimeLikes)
                    ShowBubble(BubbleNoTime, true);
            }
            return;
        }
        // Reached once the likes are no longer above likesMin.
        GiveUpInQueue();
    }

    void CustomerAIBehaviour::GiveUpInQueue()
    {
        ShowBubble(BubbleFrustrated, true);
        UpdateStanding(likesMin);
        ShowEffect("LoseHeart", likesMin);
        // A started fight takes both customers out of the queue itself, so the lines below are
        // skipped.
        if (TryStartFight())
            return;
        queueing = false;
        // The customer leaves the queue before stall.Reset, because GetStall resolves the stall
        // through that handle.
        if (StallsBehaviour* s = GetStall())
            s->LeaveQueue(this);
        SetSprite(PoseWalking);
        stall.Reset();
        GoToCurrentNode(Leaving);
    }

    void CustomerAIBehaviour::UpdateSeatSearchPatience(float dt)
    {
        waitTime += dt;
        // Nothing gives up here. SearchSeat compares the likes with likesMin at the next waypoint
        // it reaches.
        likesTimer -= dt;
        if (likesTimer < 0.0f)
        {
            startOffLikes -= likesDecrementStep;
            likesTimer = likesTimeout;
        }
    }

    void CustomerAIBehaviour::Enter()
    {
        const VertexNode* start = RandomStartNode();
        if (!start)
        {
            ReportOnce("Waypoints", "no active waypoint labelled \"start...\"; customers cannot enter");
            // Without any start waypoint the customer is removed at once, before its position or
            // sprite are set.
            Despawn();
            return;
        }
        SetCurrentNode(start);
        if (transform)
            transform->SetTrans(start->GetTrans());
        SetSprite(PoseWalking);
        // If a fire is already burning on arrival, the customer flees before any preference or
        // look-around count is drawn.
        if (const FireController* fire = FireController::Instance(); fire && fire->GetBurningCount() > 0)
        {
            FleeFireOnArrival();
            return;
        }
        if (NoStalls())
        {
            Leave();
            return;
        }
        const CustomerSystem* settings = CustomerSystem::Instance();
        const StallsSystem* stalls = StallsSystem::Instance();
        const bool preferences = settings && settings->preferenceAllowed;
        // stalls is not null here, because NoStalls just returned false. A preference of 0 means
        // the customer wants no particular stall.
        preference = preferences ? RandomDraw::Mod(GENRANDNUM::Rand(), stalls->typesOfStalls + 1) : 0;
        // Example: min 2, a draw of 1 and a buff of 3 give 6 look-arounds; without settings the
        // count is 0.
        lookAroundsLeft = settings ? settings->lookAroundfCountoutMin +
                                         RandomDraw::Mod(GENRANDNUM::Rand(), settings->lookAroundfCountoutMax) +
                                         (preferences ? settings->preferenceLookAroundCountoutBuff : 0)
                                   : 0;
        PickNextNode("");
        WalkToTarget(WalkingIn);
    }

    void CustomerAIBehaviour::WalkToTarget(int next)
    {
        const VertexNode* target = GetTargetNode();
        // Without a next waypoint the customer leaves instead of walking.
        if (!target)
        {
            ReportOnce("Waypoints", "a waypoint customers reach has no active neighbour");
            Leave();
            return;
        }
        MoveTo(next, target->GetTrans().x, target->GetTrans().y);
    }

    void CustomerAIBehaviour::WalkIn()
    {
        SetCurrentNode(GetTargetNode());
        if (NoStalls())
        {
            Leave();
            return;
        }
        // A true result from PickNextNode("os") moves the customer on to LookingAround; otherwise
        // it keeps walking in.
        const bool stallSide = PickNextNode("os");
        WalkToTarget(stallSide ? LookingAround : WalkingIn);
    }

    void CustomerAIBehaviour::LookAround()
    {
        SetCurrentNode(GetTargetNode());
        if (NoStalls())
        {
            Leave();
            return;
        }
        if (AudioFeedbackSystem* audio = AudioFeedbackSystem::Instance())
            audio->PlayByIndex(5);
        // Once the look-arounds are used up, a wanted stall is shown and mailed, then the
        // short-queue search starts with a fresh number of tries.
        if (lookAroundsLeft <= 0)
        {
            if (preference != 0)
            {
                ShowPreferenceBubble(preference);
                ReportMail(bubbleKind, preference);
            }
            const CustomerSystem* settings = CustomerSystem::Instance();
            shortQueueTriesLeft = settings ? settings->noQueuefCountoutMin +
                                                 RandomDraw::Mod(GENRANDNUM::Rand(), settings->noQueuefCountoutMax)
                                           : 0;
            // Called directly, so the first short-queue check happens at this waypoint without
            // another walk.
            LookForShortQueue();
            return;
        }
        // An open preferred stall is joined at once, and that still uses up a look-around.
        if (preference != 0)
        {
            StallNodesLink* link = FindPreferredStall();
            const StallsBehaviour* s = link ? link->GetStall() : nullptr;
            if (s && s->IsOpenForCustomers())
            {
                JoinQueue(link);
                --lookAroundsLeft;
                return;
            }
        }
        PickNextNode("os");
        WalkToTarget(LookingAround);
        --lookAroundsLeft;
    }

    void CustomerAIBehaviour::LookForShortQueue()
    {
        SetCurrentNode(GetTargetNode());
        if (NoStalls())
        {
            // Leaving first: the wish is shown, not written as a letter.
            Leave();
            // Leave despawns a customer that has no exit, so the bubble is only shown on a
            // customer that still exists.
            if (preference != 0 && !despawned)
                ShowPreferenceBubble(preference);
            return;
        }
        if (shortQueueTriesLeft <= 0)
        {
            ShowBubble(BubbleFrustrated, true);
            Leave();
            return;
        }
        StallNodesLink* link = FindShortQueueStall();
        const StallsBehaviour* s = link ? link->GetStall() : nullptr;
        const CustomerSystem* settings = CustomerSystem::Instance();
        const int queueMax = settings ? settings->queueMax : 0;
        // The cast keeps the comparison signed. With queueMax 3 a queue of 2 is joined but a queue
        // of 3 is not. A queueMax of 0, or no settings, never lets anyone join.
        if (s && static_cast<long long>(s->GetQueueLength()) < queueMax && s->IsOpenForCustomers())
        {
            JoinQueue(link);
            return;
        }
        // A try without an open stall counts too, so that a customer facing
        // only closed stalls gives up in the end.
        --shortQueueTriesLeft;
        PickNextNode("os");
        WalkToTarget(LookingForShortQueue);
    }

    void CustomerAIBehaviour::JoinQueue(StallNodesLink* link)
    {
        StallsBehaviour* s = link ? link->GetStall() : nullptr;
        if (!s)
            return;
        queueing = true;
        // The handle holds the link's owner object, and GetStall reads the stall from that link.
        stall = ObjectHandle(link->GetOwner());
        s->JoinQueue(this);
    }

    void CustomerAIBehaviour::ArriveAtQueuePlace()
    {
        SetSprite(PoseAtStall);
        StallsBehaviour* s = GetStall();
        if (!s)
        {
            // The stall went away without dismissing its queue.
            LoseHeart();
            return;
        }
        // A customer not at the front waits as InQueue, which RunState does nothing for.
        if (!s->IsFront(this))
        {
            FaceAlongQueue(s);
            customerState = InQueue;
            return;
        }
        if (sprite)
            sprite->SetFlipX(true);
        queueing = false;
        // Read on reaching the front: eatTime is used later by SitDown, and the stall's likes
        // bonus is added to the customer's likes.
        eatTime = s->foodConsumeTime;
        startOffLikes += s->stallEarnings.likes;
        // Only the first customer to reach an idle stall marks it busy and changes its sprite.
        if (!s->busy_)
        {
            s->busy_ = true;
            s->SetStallSprite(1);
        }
        if (AudioFeedbackSystem* audio = AudioFeedbackSystem::Instance())
            audio->Play(s->stallIndex_);
        // Example: a serveTime of 1.5 holds the customer for 1.5 s of steps, then BeServed runs.
        customerState = TimedWait;
        nextState = Served;
        stateTimer = s->serveTime;
    }

    void CustomerAIBehaviour::TimedWaitStep(float dt)
    {
        stateTimer -= dt;
        // The timer must fall strictly below zero. A remaining 0 waits one more step.
        if (stateTimer < 0.0)
            customerState = nextState;
    }

    void CustomerAIBehaviour::BeServed()
    {
        const CustomerSystem* settings = CustomerSystem::Instance();
        const SeatsSystem* seats = SeatsSystem::Instance();
        bool takeAway = true;
        // Take-away customers react and change the standing right away. Customers who find no
        // seats leave with a no-seats bubble and no standing change.
        if (RandomDraw::Percent(GENRANDNUM::Rand(), settings ? settings->tabaoChance : 0.0f))
        {
            ShowBubble(startOffLikes <= 0.0f ? BubbleDislike : BubbleLike, false);
            UpdateStanding(startOffLikes);
            ShowEffect("HeartMoving", startOffLikes);
        }
        else if (seats && seats->GetSeatCount() > 0)
        {
            SetSprite(PoseCarrying);
            GoToCurrentNode(SeatSearch);
            searchingForSeat = true;
            takeAway = false;
        }
        else
        {
            ShowBubble(BubbleNoSeats, true);
        }
        if (takeAway)
        {
            SetSprite(PoseLeaving);
            GoToCurrentNode(Leaving);
        }
        // Every branch tells the stall the customer was served, then forgets the stall.
        if (StallsBehaviour* s = GetStall())
            s->ServeCustomer();
        stall.Reset();
        if (LevelStatsSystem* stats = LevelStatsSystem::Instance())
            stats->AddServedWait(waitTime);
        // The patience timer and wait time restart, so time spent searching for a seat is measured
        // on its own.
        likesTimer = 0.0f;
        waitTime = 0.0f;
    }

    void CustomerAIBehaviour::SearchSeat()
    {
        SetCurrentNode(GetTargetNode());
        // Patience is checked at every waypoint the seat search reaches.
        if (startOffLikes < likesMin)
        {
            LoseHeart();
            searchingForSeat = false;
            return;
        }
        SetSprite(PoseCarrying);
        const VertexNode* current = GetCurrentNode();
        if (!current)
        {
            Despawn();
            return;
        }
        // Neighbours are tried in order, and the first free seat place is taken.
        for (const VertexNode* n : current->GetActiveNeighbours())
        {
            GameObject* object = n->GetOwner();
            SeatNodesLink* link = object ? object->GetComponent<SeatNodesLink>() : nullptr;
            if (!link || !link->GetSeat())
                continue;
            GameObject* occupant = link->GetOccupant();
            if (!occupant)
            {
                // The place is claimed before the walk, so another seeker passing the same
                // waypoint finds it taken.
                link->SetOccupant(GetOwner());
                SetTargetNode(n);
                seat = ObjectHandle(object);
                SetPath(current, n);
                FollowPath(Seated);
                return;
            }
            // Trash left on a place is what wears a seat-seeker's patience.
            if (occupant->HasComponent(static_cast<ComponentTypeId>(CT_Trash)))
            {
                ++trashSeen;
                if (trashSeen > 2)
                    ShowBubble(BubbleTrash, false);
            }
        }
        // None beside this waypoint, but one further off can be reached: the
        // next pass is made one waypoint nearer to it, not at random.
        if (const VertexNode* toward = SeatFinder::StepTowardFreePlace(current))
        {
            SetTargetNode(toward);
            // The step is the first link of a shortest walk, so it is the
            // shortest way to that waypoint too.
            SetStep(current, toward);
            FollowPath(SeatSearch);
            return;
        }
        // Only passes that found neither a free place nor a way toward one are counted.
        ++seatSearches;
        // After more than three such passes the no-seats bubble shows, unless the trash bubble is
        // already up.
        if (seatSearches > 3 && customerState != Gone && bubbleKind != BubbleTrash)
            ShowBubble(BubbleNoSeats, false);
        const VertexNode* floor = RandomNeighbourWithPrefix(current, "o");
        if (!floor)
        {
            // With no "o" waypoint to wander to, the customer gives up and leaves without a seat.
            ReportOnce("Waypoints", "no \"o\" waypoint around a seat area; a customer leaves without a seat");
            LoseHeart();
            searchingForSeat = false;
            return;
        }
        SetTargetNode(floor);
        SetPath(current, floor);
        FollowPath(SeatSearch);
    }

    void CustomerAIBehaviour::SitDown()
    {
        SetCurrentNode(GetTargetNode());
        // The time spent searching for a seat is added to the level's seat waiting time, then the
        // counters are reset.
        if (LevelStatsSystem* stats = LevelStatsSystem::Instance())
            stats->seatWaitingTime += waitTime;
        seatSearches = 0;
        trashSeen = 0;
        waitTime = 0.0f;
        SetSprite(PoseSeated);
        // A preference bubble stays up while the customer eats; any other bubble is cleared.
        if (bubbleKind != BubblePreference)
            ShowBubble(BubbleNone, true);
        customerState = TimedWait;
        nextState = FinishedEating;
        stateTimer = eatTime;
    }

    void CustomerAIBehaviour::FinishEating()
    {
        // The order matters. The place is freed first so that LeaveTrash can make the trash its
        // occupant, and seat is reset only afterwards because LeaveTrash needs the link.
        FreeSeatPlace();
        if (const CustomerSystem* settings = CustomerSystem::Instance())
            if (RandomDraw::Percent(GENRANDNUM::Rand(), settings->trashSpawnChance))
                LeaveTrash(GetSeatLink());
        // Likes at or below zero give the angry bubble; anything above gives the like bubble.
        ShowBubble(startOffLikes <= 0.0f ? BubbleAngry : BubbleLike, true);
        seat.Reset();
        UpdateStanding(startOffLikes);
        ShowEffect("HeartMoving", startOffLikes);
        Leave();
        SetSprite(PoseWalking);
    }

    void CustomerAIBehaviour::Leave()
    {
        if (despawned)
            return;
        // The mail follows whatever bubble the customer shows as it leaves.
        ReportMail(bubbleKind, preference);
        const VertexNode* current = GetCurrentNode();
        const VertexNode* exit = RandomStartNode(current);
        // With no current waypoint or no exit, the customer is removed where it stands.
        if (!current || !exit)
        {
            Despawn();
            return;
        }
        SetTargetNode(exit);
        SetPath(current, exit);
        // On arrival, Gone makes RunState call Despawn.
        FollowPath(Gone);
    }

    void CustomerAIBehaviour::FreeSeatPlace()
    {
        SeatNodesLink* link = GetSeatLink();
        // Only the customer's own claim is cleared, so trash left on the place keeps it taken.
        if (link && link->GetOccupant() == GetOwner())
            link->SetOccupant(nullptr);
    }

    void CustomerAIBehaviour::Despawn()
    {
        if (despawned)
            return;
        // The flag is set first, so nested calls return early and the destructor skips its
        // removal.
        despawned = true;
        if (CustomerSystem* customers = CustomerSystem::Instance())
            customers->FighterGone(this);
        FreeSeatPlace();
        seat.Reset();
        // The customer leaves the queue while the stall handle is still set.
        if (queueing)
            if (StallsBehaviour* s = GetStall())
                s->LeaveQueue(this);
        queueing = false;
        stall.Reset();
        customerState = Gone;
        // The customer's bubble is destroyed together with it.
        if (GameObject* b = bubble.Get())
        {
            // Off the day-night list before it goes.
            TintedSprites::Forget(b);
            Destroy(b);
        }
        bubble.Reset();
        if (CustomerSystem* customers = CustomerSystem::Instance())
        {
            customers->RemoveCustomer(this);
            // CustomerGone is called only for a customer that counted toward the total.
            if (counted)
                customers->CustomerGone();
        }
        if (GetOwner())
        {
            // Off the day-night list before it goes.
            TintedSprites::Forget(GetOwner());
            Destroy(GetOwner());
        }
    }

    void CustomerAIBehaviour::LoseHeart()
    {
        // LoseHeart walks back to the current waypoint before leaving. LoseHeartAndLeave heads for
        // an exit at once through Leave, which also sends any mail.
        GiveUp();
        // Shown before the walk: a customer with nowhere to walk leaves at
        // once and takes its bubble with it.
        SetSprite(PoseWalking);
        ShowBubble(BubbleDislike, true);
        GoToCurrentNode(Leaving);
    }

    void CustomerAIBehaviour::LoseHeartAndLeave()
    {
        GiveUp();
        SetSprite(PoseWalking);
        ShowBubble(BubbleDislike, true);
        Leave();
    }

    void CustomerAIBehaviour::GiveUp()
    {
        stall.Reset();
        FreeSeatPlace();
        seat.Reset();
        queueing = false;
        UpdateStanding(likesMin);
        ShowEffect("LoseHeart", likesMin);
    }

    void CustomerAIBehaviour::ReactToFire(float likesChange, float speedFactor)
    {
        // A customer that is already leaving, or about to, is left alone.
        if (customerState == Leaving || customerState == Gone || nextState == Leaving || nextState == Gone)
            return;
        // Fighters stay in their fight; its cloud (or time-out) ends it and
        // sends them out.
        if (customerState == AtFight || customerState == Fighting || nextState == AtFight)
            return;
        ShowBubble(BubbleFire, true);
        SetSprite(PoseWalking);
        GoToCurrentNode(Leaving);
        stall.Reset();
        FreeSeatPlace();
        seat.Reset();
        searchingForSeat = false;
        queueing = false;
        UpdateStanding(likesChange);
        // Fleeing customers change speed. A factor of 1.5 turns a step of 2 into 3.
        interpolateStep = interpolateStep * speedFactor;
    }

    // ---- Trouble: fights, fire on arrival, trash ---------------------------

    bool CustomerAIBehaviour::TryStartFight()
    {
        CustomerSystem* customers = CustomerSystem::Instance();
        StallNodesLink* link = GetStallLink();
        StallsBehaviour* s = GetStall();
        // No fight starts without a CustomerSystem, a stall link and a stall, while another fight
        // is on, or when the chance draw fails.
        if (!customers || !link || !s || customers->fightOn ||
            !RandomDraw::Percent(GENRANDNUM::Rand(), customers->fightChance))
            return false;
        CustomerAIBehaviour* partner = link->GetRandomQueuedCustomer();
        // Redraw while the draw is this customer (the queue then has at
        // least three, so another one exists).
        while (partner == this)
        {
            const std::size_t n = s->GetQueueLength();
            // The redraw picks an index from 1 to n - 1, so with n = 4 the index is 1, 2 or 3.
            partner = s->GetQueuedCustomer(static_cast<std::size_t>(GENRANDNUM::Rand()) % (n - 1) + 1);
        }
        if (!partner)
            return false;
        // Both fighters are taken out of the queue and lose the stall in the same way.
        for (CustomerAIBehaviour* c : {partner, this})
        {
            c->queueing = false;
            s->RemoveFromQueue(c);
            c->SetSprite(PoseWalking);
            c->ForgetStall();
        }
        // The rest close the gaps the two left.
        s->RepositionQueue();
        // The rest of the fight is handed to the CustomerSystem, with both fighters.
        customers->StartFight(this, partner);
        return true;
    }

    void CustomerAIBehaviour::ArriveAtFight()
    {
        ShowBubble(BubbleNone, true);
        customerState = Fighting;
        SetSprite(PoseAtStall);
        if (CustomerSystem* customers = CustomerSystem::Instance())
            if (customers->FighterArrives())
                customers->SpawnFightCloud();
    }

    void CustomerAIBehaviour::EndFight()
    {
        if (despawned)
            return;
        // An angry bubble that is already showing is not shown again.
        if (bubbleKind != BubbleAngry)
            ShowBubble(BubbleAngry, true);
        SetSprite(PoseWalking);
        const VertexNode* current = GetCurrentNode();
        // With no current waypoint the state becomes Gone, so the next RunState despawns the
        // customer.
        if (!current)
        {
            customerState = Gone;
            return;
        }
        // The customer walks to its current waypoint's position and then goes on as Leaving.
        MoveTo(Leaving, current->GetTrans().x, current->GetTrans().y);
    }

    void CustomerAIBehaviour::FleeFireOnArrival()
    {
        const FireController* fire = FireController::Instance();
        if (bubbleKind != BubbleFire && bubbleKind != BubblePreference)
            ShowBubble(BubbleFire, true);
        // Without a FireController the standing is not changed and the speed stays the same.
        UpdateStanding(fire ? -fire->likesToDecrement : 0.0f);
        if (fire)
            interpolateStep = interpolateStep * fire->speedMultiplier;
        // Out through another entrance.
        Leave();
    }

    void CustomerAIBehaviour::LeaveTrash(SeatNodesLink* link)
    {
        if (!link)
            return;
        // The trash is made at the origin; trash->Spawn receives the link.
        GameObject* object = Instantiate("Trash", Vector2D(0.0f, 0.0f), 0.0f);
        Trash* trash = object ? object->GetComponent<Trash>() : nullptr;
        if (!trash)
        {
            // An object without a Trash component is destroyed so that nothing stray is left
            // behind.
            ReportOnce("Archetypes/Trash", object ? "has no Trash component; no trash left" : "no such archetype; no trash left");
            if (object)
                Destroy(object);
            return;
        }
        // The trash becomes the place's occupant, and FreeSeatPlace will not clear it.
        trash->Spawn(link);
        // The place stays taken until the trash is cleared.
        link->SetOccupant(object);
    }
}
