// SeatFinder: shortest walks to the free places of the placed tables.
#include "Customers/SeatFinder.h"

#include <limits>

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

        // Length of the walk along a path (a copy: it is emptied).
        float WalkLength(GraphNetwork::Path path)
        {
            float length = 0.0f;
            const VertexNode* at = path.top();
            for (path.pop(); !path.empty(); path.pop())
            {
                length += Vector2DDistance(at->GetTrans(), path.top()->GetTrans());
                at = path.top();
            }
            return length;
        }
    }

    const VertexNode* SeatFinder::StepTowardFreePlace(const VertexNode* from)
    {
        const SeatsSystem* seats = SeatsSystem::Instance();
        if (!from || !seats || !WAYPOINTSYS)
            return nullptr;
        const VertexNode* step = nullptr;
        float shortest = std::numeric_limits<float>::max();
        for (const SeatsBehaviour* seat : seats->GetSeats())
            for (int place = 0; place < SeatsBehaviour::PlaceCount; ++place)
            {
                const VertexNode* vertex = FreePlaceVertex(*seat, place);
                GraphNetwork::Path path = vertex ? WAYPOINTSYS->GetShortestPath(from, vertex) : GraphNetwork::Path();
                // An unreachable place comes back alone (or not at all).
                if (path.size() < 2 || path.top() != from)
                    continue;
                const float walk = WalkLength(path);
                if (walk < shortest)
                {
                    // The start is on top; the waypoint under it is the step.
                    path.pop();
                    step = path.top();
                    shortest = walk;
                }
            }
        return step;
    }
}
