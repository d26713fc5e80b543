// CustomerAIBehaviour, movement half: walks, paths, wandering, waypoint and
// stall choice, and poses.
#include "Customers/CustomerAIBehaviour.h"

#include <cmath>

#include "Core/Engine/Engine.h"
#include "Core/Engine/FrameRateController.h"
#include "Core/Graphics/Sprite.h"
#include "Core/Math/Random.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/Transform.h"
#include "Core/Waypoints/GraphNetwork.h"
#include "Core/Waypoints/VertexNode.h"
#include "Customers/CustomerSystem.h"
#include "Customers/RandomDraw.h"
#include "Seats/SeatNodesLink.h"
#include "Stalls/StallNodesLink.h"
#include "Stalls/StallsBehaviour.h"

namespace KiteFramework
{
    namespace
    {
        // Chance numerator of wandering aside; divided by the wander count.
        constexpr unsigned WanderChance = 30;

        // Compares only the first prefix.size() characters, so an empty prefix matches every label
        // and a label shorter than the prefix never matches.
        bool StartsWith(const std::string& text, const std::string& prefix)
        {
            return text.compare(0, prefix.size(), prefix) == 0;
        }

        const VertexNode* NodeOf(const ObjectHandle& h)
        {
            return h.Get<VertexNode>();
        }

        // Without a customer system the offset is zero and customers stop exactly on the node.
        Vector2D RandomOffset()
        {
            const CustomerSystem* customers = CustomerSystem::Instance();
            return customers ? customers->RandomOffset() : Vector2D(0.0f, 0.0f);
        }
    }

    float CustomerAIBehaviour::Step() const
    {
        // The fixed frame time scaled by the engine's time factor, or by 1 when there is no
        // engine; with a 1/60 frame and factor 2 a step is 1/30.
        return fc.getFixedDeltaTime() * (ENGINE ? ENGINE->GetTimeFactor() : 1.0f);
    }

    Vector2D CustomerAIBehaviour::GetPosition() const
    {
        return transform ? transform->GetTransVec() : Vector2D(0.0f, 0.0f);
    }

    const VertexNode* CustomerAIBehaviour::GetCurrentNode() const
    {
        return NodeOf(currentNode);
    }

    const VertexNode* CustomerAIBehaviour::GetTargetNode() const
    {
        return NodeOf(targetNode);
    }

    void CustomerAIBehaviour::SetCurrentNode(const VertexNode* n)
    {
        currentNode = ObjectHandle(n ? n->GetOwner() : nullptr);
    }

    void CustomerAIBehaviour::SetTargetNode(const VertexNode* n)
    {
        targetNode = ObjectHandle(n ? n->GetOwner() : nullptr);
    }

    void CustomerAIBehaviour::MoveTo(int next, float x, float y)
    {
        moveStart = GetPosition();
        nextState = next;
        moveTarget = Vector2D(x, y);
        customerState = Walking;
        moveDelta = moveTarget - moveStart;
        moveElapsed = 0.0f;
        // Duration is in the same units as the dt that Walk adds each frame: a move of (30,40)
        // with an interpolateStep of length 5 gives 50/5 = 10.
        moveDuration = Vector2DLength(moveDelta) / Vector2DLength(interpolateStep);
        // Moving left, -0.0 included, faces left.
        if (sprite)
            sprite->SetFlipX(std::signbit(moveDelta.x));
    }

    void CustomerAIBehaviour::Walk(float dt)
    {
        // Position is set before elapsed grows, so the first frame draws the start and the last
        // partial frame is replaced by the snap to the exact target below.
        if (moveElapsed < moveDuration)
        {
            if (transform)
                transform->SetTrans(moveStart + moveDelta * (moveElapsed / moveDuration));
            moveElapsed += dt;
            return;
        }
        if (transform)
            transform->SetTrans(moveTarget);
        // Leftover waypoints continue the walk, and nextState is applied only once the path is
        // used up.
        if (!path.empty())
        {
            FollowPath(nextState);
            return;
        }
        customerState = nextState;
        // Arriving in a queue turns the customer to face along it and switches to the at-stall
        // pose.
        if (customerState == InQueue)
            if (const StallsBehaviour* s = GetStall())
                FaceAlongQueue(s);
    }

    void CustomerAIBehaviour::SetPath(const VertexNode* from, const VertexNode* to)
    {
        path.clear();
        // Any failure leaves the path empty, which FollowPath treats as having nowhere to go and
        // despawns.
        if (!from || !to || !WAYPOINTSYS)
            return;
        GraphNetwork::Path found = WAYPOINTSYS->GetShortestPath(from, to);
        // The stack's top (the start) becomes the vector's back.
        std::vector<ObjectHandle> topFirst;
        topFirst.reserve(found.size());
        for (; !found.empty(); found.pop())
            topFirst.emplace_back(found.top()->GetOwner());
        // Popping fills topFirst start-first; reversing puts the start at the back: a stack A
        // (top), B, C becomes the path C, B, A.
        path.assign(topFirst.rbegin(), topFirst.rend());
    }

    void CustomerAIBehaviour::SetStep(const VertexNode* from, const VertexNode* to)
    {
        path.clear();
        if (!from || !to)
            return;
        // The destination goes in first so the start node ends up at the back, matching SetPath's
        // order.
        path.emplace_back(to->GetOwner());
        path.emplace_back(from->GetOwner());
    }

    void CustomerAIBehaviour::FollowPath(int next)
    {
        // Waypoints removed since the path was found are skipped.
        while (!path.empty() && !NodeOf(path.back()))
            path.pop_back();
        if (path.empty())
        {
            Despawn();
            return;
        }
        const ObjectHandle pHandle = path.back();
        // The back node is taken as the node just reached, and the new back, if any, is the next
        // one to walk to.
        path.pop_back();
        const VertexNode* p = NodeOf(pHandle);
        // A leaving customer near the end of the path walks to this node with a random offset and
        // then goes straight to Gone.
        if (next == Gone && path.size() <= 1)
        {
            const Vector2D at = p->GetTrans() + RandomOffset();
            MoveTo(Gone, at.x, at.y);
            return;
        }
        const VertexNode* q = path.empty() ? nullptr : NodeOf(path.back());
        if (!q)
        {
            // A one-node path: that node is the end of the walk.
            path.clear();
            MoveTo(next, p->GetTrans().x, p->GetTrans().y);
            return;
        }
        // Intermediate nodes get a random offset so customers spread out, while the target's own
        // node gets none.
        if (q != GetTargetNode())
        {
            const Vector2D at = q->GetTrans() + RandomOffset();
            MoveTo(next, at.x, at.y);
            return;
        }
        if (next == SeatSearch || next == Seated)
        {
            // Seat targets are popped and walked to exactly, with no offset and no wandering.
            path.pop_back();
            MoveTo(next, q->GetTrans().x, q->GetTrans().y);
            return;
        }
        if (RollWander() && next != Gone)
        {
            if (const VertexNode* aside = RandomNeighbourWithPrefix(p, "o"))
            {
                // Pushing p back under the side node makes the next two FollowPath calls walk to
                // the side node and then return to p, where the wander roll is made again at lower
                // odds.
                path.push_back(pHandle);
                path.emplace_back(aside->GetOwner());
                const Vector2D at = aside->GetTrans() + RandomOffset();
                MoveTo(next, at.x, at.y);
                return;
            }
        }
        // Otherwise the walk ends here with the target node still on the path.
        customerState = next;
    }

    bool CustomerAIBehaviour::RollWander()
    {
        const int r = GENRANDNUM::Rand() % 100;
        // Integer division shrinks the odds on each roll: with a count of 1 it is 30%, then 15%,
        // 10%, 7%, 6%, and from a count of 31 it is 0%.
        const unsigned threshold = WanderChance / wanderCount;
        ++wanderCount;
        return r < static_cast<int>(threshold);
    }

    void CustomerAIBehaviour::GoToCurrentNode(int next)
    {
        const VertexNode* current = GetCurrentNode();
        if (!current)
        {
            // With no current node there is nowhere to walk, so the customer goes directly to
            // Gone.
            customerState = Gone;
            return;
        }
        MoveTo(next, current->GetTrans().x, current->GetTrans().y);
    }

    bool CustomerAIBehaviour::PickNextNode(const std::string& prefix)
    {
        const VertexNode* current = GetCurrentNode();
        const std::vector<const VertexNode*> all =
            current ? current->GetActiveNeighbours() : std::vector<const VertexNode*>();
        // Returns true only when a prefixed neighbour was chosen; an empty prefix or no match
        // falls back to any active neighbour and returns false, with a null target when there are
        // none.
        if (!prefix.empty())
        {
            std::vector<const VertexNode*> kept;
            for (const VertexNode* n : all)
                if (StartsWith(n->Label(), prefix))
                    kept.push_back(n);
            if (!kept.empty())
            {
                SetTargetNode(kept[GENRANDNUM::Rand() % kept.size()]);
                return true;
            }
        }
        SetTargetNode(all.empty() ? nullptr : all[GENRANDNUM::Rand() % all.size()]);
        return false;
    }

    const VertexNode* CustomerAIBehaviour::RandomNeighbourWithPrefix(const VertexNode* node,
                                                                     const std::string& prefix) const
    {
        if (!node)
            return nullptr;
        std::vector<const VertexNode*> kept;
        for (const VertexNode* n : node->GetActiveNeighbours())
            if (StartsWith(n->Label(), prefix))
                kept.push_back(n);
        return kept.empty() ? nullptr : kept[GENRANDNUM::Rand() % kept.size()];
    }

    const VertexNode* CustomerAIBehaviour::RandomStartNode(const VertexNode* avoid)
    {
        if (!WAYPOINTSYS)
            return nullptr;
        // Only active nodes labelled with "start" count, and avoid is skipped so that, with
        // several entrances, a leaver uses a different one.
        std::vector<const VertexNode*> starts;
        for (const VertexNode* n : WAYPOINTSYS->GetAllActiveNodes())
            if (StartsWith(n->Label(), "start") && n != avoid)
                starts.push_back(n);
        // With a single entrance a leaving customer goes out where it came in.
        if (starts.empty() && avoid && avoid->isActive() && StartsWith(avoid->Label(), "start"))
            return avoid;
        return starts.empty() ? nullptr : starts[GENRANDNUM::Rand() % starts.size()];
    }

    template <typename Keep>
    static StallNodesLink* ShortestQueueAmongNeighbours(const VertexNode* current, Keep keep)
    {
        if (!current)
            return nullptr;
        StallNodesLink* best = nullptr;
        std::size_t bestLength = 0;
        for (const VertexNode* n : current->GetActiveNeighbours())
        {
            GameObject* object = n->GetOwner();
            StallNodesLink* link = object ? object->GetComponent<StallNodesLink>() : nullptr;
            StallsBehaviour* s = link ? link->GetStall() : nullptr;
            // Neighbours without a stall link, or whose stall fails the filter, are skipped.
            if (!s || !keep(*s))
                continue;
            const std::size_t length = s->GetQueueLength();
            // The strict less-than keeps the first stall found when queue lengths tie.
            if (!best || length < bestLength)
            {
                best = link;
                bestLength = length;
            }
        }
        return best;
    }

    StallNodesLink* CustomerAIBehaviour::FindPreferredStall()
    {
        // A stall matches when its stallIndex_ equals the customer's preference, whether or not it
        // is open.
        const int wanted = preference;
        return ShortestQueueAmongNeighbours(GetCurrentNode(),
                                            [wanted](const StallsBehaviour& s) { return s.stallIndex_ == wanted; });
    }

    StallNodesLink* CustomerAIBehaviour::FindShortQueueStall()
    {
        // Any open stall next to the current node qualifies, and the one with the shortest queue
        // wins.
        return ShortestQueueAmongNeighbours(GetCurrentNode(),
                                            [](const StallsBehaviour& s) { return s.IsOpenForCustomers(); });
    }

    void CustomerAIBehaviour::SetSprite(int k)
    {
        // Repeating the current pose does nothing, so the carrying flip below toggles only when
        // the pose changes to carrying.
        if (k == pose)
            return;
        // The pose is recorded even without a sprite, so GetPose reports it either way.
        pose = k;
        if (!sprite)
            return;
        const CustomerSystem* customers = CustomerSystem::Instance();
        const CustomerSystem::SpritePair* pair = customers ? customers->GetSpritePair(customerIndex, k) : nullptr;
        if (pair)
            sprite->InGameSetAll(pair->first, pair->second, customers->GetSpriteColumns(k), 1);
        if (k == PoseSeated)
        {
            const SeatNodesLink* link = GetSeatLink();
            // Odd seat indices flip the sprite and even ones do not, so neighbouring seats face
            // opposite ways.
            sprite->SetFlipX(link && link->GetSeatIndex() % 2 != 0);
        }
        else if (k == PoseCarrying)
        {
            sprite->SetFlipX(!sprite->GetFlipXconst());
        }
    }

    void CustomerAIBehaviour::FaceAlongQueue(const StallsBehaviour* s)
    {
        if (sprite)
            sprite->SetFlipX(!s->queueToLeft);
        SetSprite(PoseAtStall);
    }
}
