// SeatFinder: the way from a waypoint to the nearest free place at a table,
// however far over the floor it is.
#pragma once

namespace KiteFramework
{
    class VertexNode;

    namespace SeatFinder
    {
        // The first waypoint after `from` on the shortest walk over the
        // active waypoints to the nearest free place, or null when no free
        // place can be reached. On equal walks the first placed table and its
        // lowest place win.
        const VertexNode* StepTowardFreePlace(const VertexNode* from);
    }
}
