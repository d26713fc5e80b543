// LevelCheck: the checks of a loaded level, each saying what the player would
// meet.
#include "Flow/LevelCheck.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Engine/DataError.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Objects/GameObject.h"
#include "Core/Waypoints/GraphNetwork.h"
#include "Core/Waypoints/VertexNode.h"
#include "Customers/CustomerSystem.h"
#include "Customers/SpawnRateManager.h"
#include "Economy/LevelStatsSystem.h"
#include "Economy/SimulationSystem.h"
#include "Seats/SeatPlacementNode.h"
#include "Stalls/SecondFloorController.h"
#include "Stalls/StallPlacementNode.h"
#include "Stalls/StallsSystem.h"
#include "StartUp/GameComponentTypes.h"
#include "Trouble/FireController.h"
#include "World/CloudMotor.h"
#include "World/TimeAndWeatherSystem.h"

namespace KiteFramework
{
    namespace
    {
        // One system a level needs: its component type, its name in the message, and what the
        // player meets without it.
        struct Needed
        {
            ComponentTypeId type;
            const char* name;
            const char* without;
        };

        // CheckSystems walks this table, so adding an entry adds its check.
        const Needed levelSystems[] = {
            {CT_LevelStatsSystem, "LevelStatsSystem", "money and likes are not kept"},
            {CT_SimulationSystem, "SimulationSystem", "no customer comes and the level never ends"},
            {CT_CustomerSystem, "CustomerSystem", "no customer comes"},
            {CT_SpawnRateManager, "SpawnRateManager", "the customers' rate never follows the likes"},
            {CT_StallsSystem, "StallsSystem", "no stall can be built"},
            {CT_SeatsSystem, "SeatsSystem", "no seat can be built"},
            {CT_QuestSystem, "QuestSystem", "there are no missions and the level cannot be won"},
            {CT_TimeAndWeatherSystem, "TimeAndWeatherSystem", "no day passes and no cash cloud comes"},
            {CT_UpgradeSystem, "UpgradeSystem", "no stall can be upgraded"},
            {CT_StallsSynergySystem, "StallsSynergySystem", "stalls never help their neighbours"},
            {CT_SecondFloorController, "SecondFloorController", "the upper floor is never opened"},
            {CT_FireController, "FireController", "no fire breaks out"},
            {CT_TrashController, "TrashController", "trash is never made"},
            {CT_MailBoxSystem, "MailBoxSystem", "no mail arrives"},
            {CT_AudioFeedbackSystem, "AudioFeedbackSystem", "the level plays no feedback sounds"},
        };

        // The first object of the scene with a T, or null.
        template <class T>
        T* InScene(ComponentTypeId type)
        {
            // Walks every factory object. The type id is checked before GetComponent<T>, and an
            // object with the id but no T is passed over while the search goes on. Which object is
            // "first" follows the factory's order.
            if (!FACTORY)
                return nullptr;
            for (const auto& entry : FACTORY->GetObjects())
                if (entry.second && entry.second->HasComponent(type))
                    if (T* found = entry.second->GetComponent<T>())
                        return found;
            return nullptr;
        }

        bool HasInScene(ComponentTypeId type)
        {
            if (!FACTORY)
                return false;
            for (const auto& entry : FACTORY->GetObjects())
                if (entry.second && entry.second->HasComponent(type))
                    return true;
            return false;
        }

        // Uses the stream's default formatting, so 0.5 shows as "0.5".
        std::string Shown(float value)
        {
            std::ostringstream text;
            text << value;
            return text.str();
        }

        // A timer or a length of time that must run: above 0.
        void CheckPositive(const std::string& where, const char* system, const char* field, float value,
                           const char* without)
        {
            // NaN and infinities fail here, as do 0 and negative values.
            if (std::isfinite(value) && value > 0.0f)
                return;
            ReportDataError(where, std::string(system) + " \"" + field + "\" is " + Shown(value) +
                                       ", not above 0; " + without);
        }

        void CheckFigure(const std::string& where, const char* field, int value)
        {
            if (value >= 1 && value <= LevelCheck::MaxShownFigure)
                return;
            ReportDataError(where, std::string("SimulationSystem \"") + field + "\" is " + std::to_string(value) +
                                       ", outside 1 to " + std::to_string(LevelCheck::MaxShownFigure) +
                                       "; its mission cannot be shown or played as meant");
        }

        // Waypoint groups: the labels joined by links, either way.
        class Groups
        {
        public:
            // Gives the group root of a label. A label not seen before is first added as its own
            // group, and a label keeps the index it was first given.
            int Of(const std::string& label)
            {
                auto found = index.find(label);
                if (found == index.end())
                {
                    found = index.emplace(label, static_cast<int>(parent.size())).first;
                    parent.push_back(found->second);
                }
                return Root(found->second);
            }
            // Points a's root at b's root. Joining two labels already in one group sets the root
            // to itself, which changes nothing.
            void Join(const std::string& a, const std::string& b) { parent[Of(a)] = Of(b); }
            // Unlike Of, this only asks and never adds a label.
            bool Has(const std::string& label) const { return index.count(label) != 0; }
            const std::map<std::string, int>& Labels() const { return index; }

        private:
            // Path halving: each step points a node at its grandparent, which shortens later
            // searches. Example: parents [0,0,1,2] from 3 set parent[3] to 1, then parent[1] to 0,
            // and return 0.
            int Root(int i)
            {
                while (parent[i] != i)
                    i = parent[i] = parent[parent[i]];
                return i;
            }
            std::map<std::string, int> index;
            std::vector<int> parent;
        };

        Groups WaypointGroups()
        {
            Groups groups;
            // Every node is added first, so a waypoint with no links still forms its own group and
            // can be reported as unreachable.
            for (const auto& node : WAYPOINTSYS->GetNodeList())
                groups.Of(node.first);
            for (const auto& from : WAYPOINTSYS->GetAdList())
                for (const EdgeLink& link : from.second)
                    if (link.label && groups.Has(from.first) && groups.Has(*link.label))
                        groups.Join(from.first, *link.label);
            // The upper floor's links are opened in play: what they join is
            // reachable.
            if (SecondFloorController* upper = InScene<SecondFloorController>(CT_SecondFloorController))
                for (const auto& pair : upper->nodesToLink)
                    if (groups.Has(pair.first) && groups.Has(pair.second))
                        groups.Join(pair.first, pair.second);
            return groups;
        }

        // The waypoints that stalls and seats are linked to when placed, by
        // the object whose placement node names them.
        std::vector<std::pair<std::string, std::string>> PlaceLabels()
        {
            // One pair for each waypoint a node names, so a node naming two waypoints appears
            // twice.
            std::vector<std::pair<std::string, std::string>> labels;
            // FACTORY is used without a check. CheckWaypoints checks it before calling here.
            for (const auto& entry : FACTORY->GetObjects())
            {
                GameObject* o = entry.second;
                if (!o)
                    continue;
                if (o->HasComponent(CT_StallPlacementNode))
                    if (auto* node = o->GetComponent<StallPlacementNode>())
                        for (const std::string& label : node->nodesToBeConnected)
                            labels.emplace_back(o->getName(), label);
                if (o->HasComponent(CT_SeatPlacementNode))
                    if (auto* node = o->GetComponent<SeatPlacementNode>())
                        for (const std::string& label : node->nodesToBeConnected)
                            labels.emplace_back(o->getName(), label);
            }
            return labels;
        }

        bool IsEntrance(const std::string& label)
        {
            // A prefix test that is case-sensitive: "start" and "startB" are entrances, but
            // "restart" and "Start" are not.
            return label.rfind("start", 0) == 0;
        }
    }

    void LevelCheck::Run(const std::string& scene)
    {
        // Only scenes with either core level system are checked, so other scenes produce no
        // reports. Each check reports through ReportDataError and goes on, so one run lists every
        // problem found.
        if (!HasInScene(CT_LevelStatsSystem) && !HasInScene(CT_SimulationSystem))
            return;
        const std::string where = "Scene \"" + scene + "\"";
        CheckSystems(where);
        CheckPlacementNodes(where);
        CheckTimers(where);
        CheckClouds(where);
        CheckFigures(where);
        CheckWaypoints(where);
    }

    void LevelCheck::CheckSystems(const std::string& where)
    {
        for (const Needed& system : levelSystems)
            if (!HasInScene(system.type))
                ReportDataError(where, std::string("the level has no ") + system.name + "; " + system.without);
    }

    // Only whether any placement node exists is checked; their waypoints are checked in
    // CheckWaypoints.
    void LevelCheck::CheckPlacementNodes(const std::string& where)
    {
        if (!HasInScene(CT_StallPlacementNode))
            ReportDataError(where, "the level has no stall placement nodes; no stall can be built");
        if (!HasInScene(CT_SeatPlacementNode))
            ReportDataError(where, "the level has no seat placement nodes; no seat can be built");
    }

    // Each system is checked only if it is present; a missing one is already reported by
    // CheckSystems.
    void LevelCheck::CheckTimers(const std::string& where)
    {
        if (auto* time = InScene<TimeAndWeatherSystem>(CT_TimeAndWeatherSystem))
        {
            CheckPositive(where, "TimeAndWeatherSystem", "timeInDay", time->timeInDay, "the day does not pass");
            CheckPositive(where, "TimeAndWeatherSystem", "giveMoneyInterval", time->giveMoneyInterval,
                          "cash clouds come every frame");
        }
        if (auto* fire = InScene<FireController>(CT_FireController))
        {
            CheckPositive(where, "FireController", "fireAffectOtherStallsTimer", fire->fireAffectOtherStallsTimer,
                          "a fire spreads at once");
            CheckPositive(where, "FireController", "fireCauseWidespreadPanicTimeoutInitial",
                          fire->fireCauseWidespreadPanicTimeoutInitial, "a fire empties the court at once");
        }
        if (auto* rate = InScene<SpawnRateManager>(CT_SpawnRateManager))
        {
            CheckPositive(where, "SpawnRateManager", "rateModifierRate", rate->rateModifierRate,
                          "the customers' rate never changes");
            CheckPositive(where, "SpawnRateManager", "startMinSpawnTime", rate->startMinSpawnTime,
                          "customers come every frame");
            // Equal bounds count as empty too. Example: 2 to 2 is reported.
            if (rate->maxLevel <= rate->minLevel)
                ReportDataError(where, "SpawnRateManager levels run from " + std::to_string(rate->minLevel) +
                                           " to " + std::to_string(rate->maxLevel) +
                                           ", an empty range; the customers' rate never changes");
        }
        if (auto* stalls = InScene<StallsSystem>(CT_StallsSystem))
            CheckPositive(where, "StallsSystem", "timeToKickCustomerDuringFight", stalls->timeToKickCustomerDuringFight,
                          "a fight at a stall ends at once");
        if (auto* customers = InScene<CustomerSystem>(CT_CustomerSystem))
            if (customers->numArcheCreated <= 0)
                ReportDataError(where, "CustomerSystem \"numArcheCreated\" is " +
                                           std::to_string(customers->numArcheCreated) + "; no customer comes");
    }

    // Checks the archetypes, not scene objects. A cloud archetype that is missing or has no
    // CloudMotor is passed over without a report.
    void LevelCheck::CheckClouds(const std::string& where)
    {
        if (!ARCHETYPESYS)
            return;
        const auto& archetypes = ARCHETYPESYS->GetArcheMap();
        for (const char* name : {"Cloud", "CashCloud"})
        {
            auto found = archetypes.find(name);
            CloudMotor* motor = found != archetypes.end() && found->second
                                    ? found->second->GetComponent<CloudMotor>()
                                    : nullptr;
            if (!motor)
                continue;
            const std::string cloud = std::string("archetype ") + name + " CloudMotor";
            CheckPositive(where, cloud.c_str(), "timeToFade", motor->timeToFade, "clouds blink in and out");
            // A CashCloud is checked by its own lifetime. Cloud needs a maximum lifetime above 0
            // and not below the minimum, so (2,1) and (0,0) are both reported.
            if (std::string(name) == "CashCloud")
                CheckPositive(where, cloud.c_str(), "lifeTimeOfCashCloud", motor->lifeTimeOfCashCloud,
                              "a cash cloud goes before it can be clicked");
            else if (!(motor->minMaxLifeTime.y > 0.0f) || motor->minMaxLifeTime.y < motor->minMaxLifeTime.x)
                ReportDataError(where, cloud + " \"minMaxLifeTime\" runs from " + Shown(motor->minMaxLifeTime.x) +
                                           " to " + Shown(motor->minMaxLifeTime.y) +
                                           ", no lifetime above 0; clouds go as they come");
        }
    }

    void LevelCheck::CheckFigures(const std::string& where)
    {
        auto* simulation = InScene<SimulationSystem>(CT_SimulationSystem);
        if (!simulation)
            return;
        CheckFigure(where, "goalLikes", simulation->goalLikes);
        CheckFigure(where, "goalMoney", simulation->goalMoney);
        CheckFigure(where, "secondGoalLikes", simulation->secondGoalLikes);
        CheckFigure(where, "secondGoalMoney", simulation->secondGoalMoney);
        // CheckEnd loses when money is below loseMoney. So a loseMoney equal to the starting money
        // runs until the first spend. Example: starting money 100 and loseMoney 100 are reported.
        if (auto* stats = InScene<LevelStatsSystem>(CT_LevelStatsSystem))
            if (static_cast<float>(simulation->loseMoney) >= stats->Money())
                ReportDataError(where, "SimulationSystem \"loseMoney\" " + std::to_string(simulation->loseMoney) +
                                           " is not below the starting money " +
                                           std::to_string(static_cast<long long>(stats->Money())) +
                                           "; the level is lost at the first payment");
    }

    void LevelCheck::CheckWaypoints(const std::string& where)
    {
        if (!WAYPOINTSYS || !FACTORY)
            return;
        // The groups take in every waypoint, its links and the upper floor's links that open in
        // play.
        Groups groups = WaypointGroups();
        // Holds the roots of the groups that contain at least one entrance.
        std::set<int> entered;
        for (const auto& label : groups.Labels())
            if (IsEntrance(label.first))
                entered.insert(groups.Of(label.first));
        if (entered.empty())
        {
            ReportDataError(where, "no waypoint is an entrance (a label beginning with \"start\"); no customer "
                                   "comes in");
            return;
        }
        // Every group that no entrance is in, named by its first label.
        std::map<int, std::pair<std::string, int>> islands;
        for (const auto& label : groups.Labels())
        {
            const int group = groups.Of(label.first);
            if (entered.count(group))
                continue;
            auto found = islands.emplace(group, std::make_pair(label.first, 0)).first;
            ++found->second.second;
        }
        for (const auto& island : islands)
            ReportDataError(where, "waypoint \"" + island.second.first + "\"" +
                                       (island.second.second > 1
                                            ? " and " + std::to_string(island.second.second - 1) + " more"
                                            : std::string()) +
                                       " cannot be reached from any entrance; customers never walk there");

        // Placement waypoints that exist gather their groups. A name with no waypoint is reported
        // and adds no group.
        const auto places = PlaceLabels();
        std::set<int> served;
        for (const auto& place : places)
        {
            if (!groups.Has(place.second))
            {
                ReportDataError(where, "placement node \"" + place.first + "\" names no waypoint \"" +
                                           place.second + "\"; what is built there cannot be reached");
                continue;
            }
            served.insert(groups.Of(place.second));
        }
        // Without placement nodes that has been said already.
        if (places.empty())
            return;
        // Each entrance whose group holds no placement waypoint is reported on its own, so two
        // entrances in the same group give two reports.
        for (const auto& label : groups.Labels())
            if (IsEntrance(label.first) && !served.count(groups.Of(label.first)))
                ReportDataError(where, "no stall or seat can be reached from the entrance \"" + label.first +
                                           "\"; customers coming in there have nowhere to go");
    }
}
