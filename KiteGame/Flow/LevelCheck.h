// LevelCheck: what a level scene needs to run as meant, checked once it is
// loaded: its systems, its placement nodes, its timers, its mission and money
// figures and its waypoints. Each problem is one report line; the level runs
// on as it is.
#pragma once

#include <string>

namespace KiteFramework
{
    class LevelCheck
    {
    public:
        // Largest mission figure the mission rows and the HUD's bars show in
        // full ("0/999999" fills a row).
        static constexpr int MaxShownFigure = 999999;

        // Checks the scene just loaded when it is a level (it holds a
        // LevelStatsSystem or a SimulationSystem); other scenes pass.
        static void Run(const std::string& scene);

    private:
        static void CheckSystems(const std::string& where);
        static void CheckPlacementNodes(const std::string& where);
        static void CheckTimers(const std::string& where);
        // The clouds of the level's sky come from archetypes.
        static void CheckClouds(const std::string& where);
        static void CheckFigures(const std::string& where);
        static void CheckWaypoints(const std::string& where);
    };
}
