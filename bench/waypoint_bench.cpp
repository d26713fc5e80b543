// Waypoint paths: the time of one shortest-path query on a 500-node graph
// (a 25 by 20 grid of undirected links with random costs, a few nodes
// inactive), corner to corner and between random pairs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Core/Math/Random.h"
#include "Core/Waypoints/GraphNetwork.h"
#include "Core/Waypoints/VertexNode.h"

using namespace KiteFramework;
using Clock = std::chrono::steady_clock;

namespace
{
    // Labels are zero-padded to two digits, so Name(3, 7) gives "o03_07", and every label in the
    // 25 by 20 grid has the same width.
    std::string Name(int col, int row)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "o%02d_%02d", col, row);
        return buffer;
    }

    // Median of `runs` timings of the query, in microseconds.
    template <typename Query>
    double MedianMicroseconds(int runs, Query query)
    {
        // The callers pass 200 or 2000 runs, so the vector is never empty when it is indexed
        // below.
        std::vector<double> times;
        for (int i = 0; i < runs; ++i)
        {
            auto start = Clock::now();
            // The run index is passed to the query so that a lambda can pick its own input, such
            // as pairs[i].
            query(i);
            times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        // With an even count this takes the upper middle value: for sorted times {1, 2, 3, 9},
        // index 2 gives 3.
        return times[times.size() / 2];
    }
}

int main()
{
    const int columns = 25, rows = 20;
    // A fixed seed keeps the closed nodes, the link costs, the pairs and the targets the same on
    // every run, so timings can be compared.
    GENRANDNUM::Seed(7);
    GraphNetwork graph;
    std::vector<std::unique_ptr<VertexNode>> nodes;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
        {
            nodes.push_back(std::make_unique<VertexNode>());
            nodes.back()->EditedLabel(Name(c, r));
            // One node in twenty is closed, except the corners.
            bool corner = (c == 0 && r == 0) || (c == columns - 1 && r == rows - 1);
            // GenRandInt(0, 19) has twenty possible values, and only 0 closes the node; the two
            // corners stay open because they are the ends of the first query.
            nodes.back()->isActive(corner || GENRANDNUM::GenRandInt(0, 19) != 0);
        }
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
        {
            // The nodes were pushed column by column, so node (c, r) sits at c * rows + r; for
            // example, (2, 3) is at 43.
            VertexNode& node = *nodes[c * rows + r];
            // Each node links only to its right and upper neighbours, so each grid edge is added
            // once, with a cost from 1 to 20.
            if (c + 1 < columns)
                node.AddLink(Name(c + 1, r), GENRANDNUM::GenRandInt(1, 20), false);
            if (r + 1 < rows)
                node.AddLink(Name(c, r + 1), GENRANDNUM::GenRandInt(1, 20), false);
        }

    // The length is overwritten on every run, so the value printed is the one from the last run.
    std::size_t length = 0;
    const std::string from = Name(0, 0), to = Name(columns - 1, rows - 1);
    double corner = MedianMicroseconds(2000, [&](int) { length = graph.GetShortestPath(from, to).size(); });

    // The pairs are built before timing, so the labels and random draws are not timed; 2000 pairs
    // cover indices 0 to 1999 of the 2000 runs.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < 2000; ++i)
        pairs.emplace_back(Name(GENRANDNUM::GenRandInt(0, columns - 1), GENRANDNUM::GenRandInt(0, rows - 1)),
                           Name(GENRANDNUM::GenRandInt(0, columns - 1), GENRANDNUM::GenRandInt(0, rows - 1)));
    double random = MedianMicroseconds(2000, [&](int i) { graph.GetShortestPath(pairs[i].first, pairs[i].second); });

    // The nearest of 40 targets from one node (as a customer looks for the
    // nearest free place): one search per target, or one search for all.
    std::vector<const VertexNode*> targets;
    for (int i = 0; i < 40; ++i)
        targets.push_back(nodes[GENRANDNUM::GenRandInt(0, columns * rows - 1)].get());
    // The checksum adds up every result and is printed, so the path sizes are used.
    std::size_t checksum = 0;
    double perTarget = MedianMicroseconds(200, [&](int i) {
        // (i * 37) % 500 spreads the starts over the grid: run 1 starts at 37 and run 14 at 18.
        const VertexNode* start = nodes[(i * 37) % nodes.size()].get();
        for (const VertexNode* target : targets)
            checksum += graph.GetShortestPath(start, target).size();
    });
    std::vector<const VertexNode*> traced;
    double allAtOnce = MedianMicroseconds(200, [&](int i) {
        // TraceFromLastSearch below reads the result of this call, so the search must come first
        // on each run.
        graph.SearchEverywhereFrom(nodes[(i * 37) % nodes.size()].get());
        for (const VertexNode* target : targets)
        {
            graph.TraceFromLastSearch(target, traced);
            checksum += traced.size();
        }
    });

    std::printf("waypoint graph: %zu nodes, %zu active\n", graph.GetNodeList().size(),
                graph.GetAllActiveNodes().size());
    std::printf("shortest path corner to corner: %.1f us (median of 2000), %zu nodes long\n", corner, length);
    std::printf("shortest path between random nodes: %.1f us (median of 2000)\n", random);
    std::printf("nearest of 40 targets: one search each %.1f us, one search for all %.1f us (median of 200; %zu)\n",
                perTarget, allAtOnce, checksum);
    return 0;
}
