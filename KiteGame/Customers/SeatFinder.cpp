// SeatFinder: shortest walks to the free places of the placed tables.
#include "Customers/SeatFinder.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Core/Math/Vector2D.h"
#include "Core/Objects/GameObject.h"
#include "Core/Waypoints/GraphNetwork.h"
#include "Core/Waypoints/VertexNode.h"
#include "Seats/SeatNodesLink.h"
#include "Seats/SeatsBehaviour.h"
#include "Seats/SeatsSystem.h"

namespace KiteFramework
{
    namespace
    {
        // The link vertex of a free place a customer may walk to, or null.
        const VertexNode* FreePlaceVertex(const SeatsBehaviour& seat, int place)
        {
            const VertexNode* vertex = seat.IsPlaceFree(place) ? seat.GetLinkVertex(place) : nullptr;
            if (!vertex || !vertex->isActive() || !vertex->GetOwner())
                return nullptr;
            const SeatNodesLink* link = vertex->GetOwner()->GetComponent<SeatNodesLink>();
            return link && link->GetSeat() == &seat ? vertex : nullptr;
        }

        // Length of the walk along a traced path (the target first), summed
        // from the start as the customer walks it.
        float WalkLength(const std::vector<const VertexNode*>& path)
        {
            float length = 0.0f;
            const VertexNode* at = path.back();
            for (auto next = path.rbegin() + 1; next != path.rend(); ++next)
            {
                length += Vector2DDistance(at->GetTrans(), (*next)->GetTrans());
                at = *next;
            }
            return length;
        }
    }

    const VertexNode* SeatFinder::StepTowardFreePlace(const VertexNode* from)
    {
        const SeatsSystem* seats = SeatsSystem::Instance();
        if (!from || !seats || !WAYPOINTSYS)
            return nullptr;
        // One search from here answers for every place. Places sharing a
        // link vertex share its walk too, which can never be strictly
        // shorter, so each vertex is measured once.
        WAYPOINTSYS->SearchEverywhereFrom(from);
        std::vector<const VertexNode*> measured;
        std::vector<const VertexNode*> path;
        const VertexNode* step = nullptr;
        float shortest = std::numeric_limits<float>::max();
        for (const SeatsBehaviour* seat : seats->GetSeats())
            for (int place = 0; place < SeatsBehaviour::PlaceCount; ++place)
            {
                const VertexNode* vertex = FreePlaceVertex(*seat, place);
                if (!vertex || std::find(measured.begin(), measured.end(), vertex) != measured.end())
                    continue;
                measured.push_back(vertex);
                WAYPOINTSYS->TraceFromLastSearch(vertex, path);
                // The start is last; the waypoint before it is the step.
                if (path.size() < 2 || path.back() != from)
                    continue;
                const float walk = WalkLength(path);
                if (walk < shortest)
                {
                    step = path[path.size() - 2];
                    shortest = walk;
                }
            }
        return step;
    }
}
