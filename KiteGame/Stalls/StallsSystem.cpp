// StallsSystem: registry of placed stalls, upkeep, sales leaders and the
// stall sprite table.
#include "Stalls/StallsSystem.h"

#include <algorithm>

#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Engine/DataError.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Graphics/Text.h"
#include "Core/Objects/FieldOps.h"
#include "Core/Objects/LiveComponents.h"
#include "Core/Objects/Transform.h"
#include "Economy/LevelStatsSystem.h"
#include "Economy/QuestEvents.h"
#include "Economy/SimulationSystem.h"
#include "Economy/StallUpkeep.h"
#include "HUD/TextFit.h"
#include "StartUp/GameComponentTypes.h"
#include "Economy/AmountText.h"
#include "Stalls/StallsBehaviour.h"
#include "Stalls/StallsSynergySystem.h"
#include "Core/Engine/FrameRateController.h"
#include "Core/Math/Random.h"
#include "Customers/CustomerAIBehaviour.h"

namespace KiteFramework
{
    StallsSystem::StallsSystem() : Script(static_cast<ComponentTypeId>(CT_StallsSystem)) {}

    // A copy becomes the current one, as a new one does.
    StallsSystem::StallsSystem(const StallsSystem& other) : Script(other), CurrentInstance<StallsSystem>()
    {
        // The upkeep total is copied by hand because it is not among the listed fields.
        CopyListedFields(other, *this);
        totalUpkeep = other.totalUpkeep;
    }

    void StallsSystem::ListFields(FieldVisitor& v)
    {
        // The number of stall types, which sizes the counter list below and bounds the leader
        // search.
        v.Add("typesOfStalls", typesOfStalls, {"Types of Stalls", FieldWidget::Input, 1.0f});
        v.Add("stallStatistics", stallStatistics, HiddenField());
        v.Add("stallToQueueOffset", stallToQueueOffset, {"Stall To Queue Offset"});
        v.Add("queueStartOffset", queueStartOffset, {"Queue Start Offset"});
        v.Add("queueToQueueOffset", queueToQueueOffset, {"Queue To Queue Offset"});
        v.Add("queueRandomOffset", queueRandomOffset, {"Queue Random Offset"});
        v.Add("timeToKickCustomerDuringFight", timeToKickCustomerDuringFight,
              {"Time to kick customer during fight", FieldWidget::Input, 0.0f});
        v.Add("stallSprites", stallSprites, HiddenField());
        v.Add("animationColRow_", animationColRow_, HiddenField());
        v.Add("startConstruction", startConstruction, HiddenField());
        v.Add("endConstruction", endConstruction, HiddenField());
        v.Add("actualDepth", actualDepth, {"Actual stall depth", FieldWidget::Input, 0.0f});
        v.Add("draggingDepth", draggingDepth, {"Dragging stall depth", FieldWidget::Input, 0.0f});
        v.Add("stallsMovable", stallsMovable, {"Stalls movable"});
        v.Add("originalLayer", originalLayer, {"Original Collision Layer", FieldWidget::Input, 1.0f});
        v.Add("draggedLayer", draggedLayer, {"Dragged Collision Layer", FieldWidget::Input, 1.0f});
    }

    // Only an edit of the type count matters. It rebuilds the counters at that size and resets
    // every count to zero. For example, 5 gives five zero pairs, and -2 becomes 0 with an empty
    // list.
    void StallsSystem::FieldEdited(const FieldRef& field)
    {
        if (field.member != &typesOfStalls)
            return;
        // A negative count would ask the counters for an absurd size.
        if (typesOfStalls < 0)
            typesOfStalls = 0;
        stallStatistics.assign(static_cast<std::size_t>(typesOfStalls), Counters(0u, 0u));
    }

    GameComponent* StallsSystem::Clone() const
    {
        StallsSystem* copy = new StallsSystem(*this);
        // The counters and the construction textures belong to the level
        // the system was loaded with.
        copy->stallStatistics.clear();
        copy->startConstruction = SpritePair();
        copy->endConstruction = SpritePair();
        return copy;
    }

    void StallsSystem::Initialise()
    {
        Script::Initialise();
        // Leaders are chosen from the counters loaded with the level before any sale updates them.
        FindLeaders();
    }

    void StallsSystem::FindLeaders()
    {
        // Bounded by both the type count and the actual list, so a short or oversized list is
        // never read past its end.
        const std::size_t n = std::min<std::size_t>(typesOfStalls > 0 ? typesOfStalls : 0, stallStatistics.size());
        for (std::size_t i = 0; i < n; ++i)
        {
            // The comparison is strict, so on a tie the earlier leader keeps its place.
            if (stallStatistics[i].first > stallStatistics[mostWantedIndex].first)
                mostWantedIndex = static_cast<unsigned>(i);
            if (stallStatistics[i].second > stallStatistics[mostPopularIndex].second)
                mostPopularIndex = static_cast<unsigned>(i);
        }
    }

    void StallsSystem::OnStart()
    {
        // One counter pair per stall type; counters read from the level
        // stay (growing rather than appending keeps indexes by type).
        if (typesOfStalls > 0 && stallStatistics.size() < static_cast<std::size_t>(typesOfStalls))
            stallStatistics.resize(typesOfStalls, Counters(0, 0));
        // The position found here is where PayMaintenance spawns its popup. It stays at the origin
        // when the object is missing.
        if (FACTORY)
        {
            GameObject* text = FACTORY->FindObjByName("MaintenanceCostText");
            Transform* t = text ? text->GetComponent<Transform>() : nullptr;
            if (t)
                maintenanceTextPosition = t->GetTransVec();
            else
                ReportDataError("StallsSystem", "no object \"MaintenanceCostText\"; upkeep is shown at the centre");
        }
        // Stalls stored in the level registered before the text was found.
        ShowTotalUpkeep();
    }

    void StallsSystem::Update()
    {
        if (!fightOngoing)
            return;
        // Real time: the kick-out goes on while the game is paused, like the
        // fight's own time-out.
        fightKickTimer += fc.getFixedDeltaTime();
        // The timer restarts from 0 each time it passes the limit, and any excess over the limit
        // is dropped.
        if (fightKickTimer > timeToKickCustomerDuringFight)
        {
            fightKickTimer = 0.0f;
            if (GetStallCount() > 0)
                KickRandomQueuedCustomer();
        }
    }

    void StallsSystem::KickRandomQueuedCustomer()
    {
        // The stall is picked among live ones only, by a random index.
        const std::size_t count = GetStallCount();
        if (count == 0)
            return;
        StallsBehaviour* stall = GetStallAt(static_cast<std::size_t>(GENRANDNUM::Rand()) % count);
        const std::size_t n = stall ? stall->GetQueueLength() : 0;
        // A queue of one or none has no one except the customer being served, so nobody is kicked.
        if (n <= 1)
            return;
        // Never the front customer, who is being served.
        const std::size_t p = static_cast<std::size_t>(GENRANDNUM::Rand()) % (n - 1) + 1;
        CustomerAIBehaviour* c = stall->GetQueuedCustomer(p);
        if (!c)
            return;
        c->LoseHeart();
        stall->RemoveFromQueue(c);
        // The remaining customers are repositioned so the gap left in the queue closes.
        stall->RepositionQueue();
    }

    bool StallsSystem::AddStall(StallsBehaviour* stall)
    {
        if (!stall || !stall->GetOwner())
            return false;
        LevelStatsSystem* stats = LevelStatsSystem::Instance();
        const float money = stats ? stats->Money() : 0.0f;
        // Money is only compared here, not charged. A missing stats system counts as 0 money, so a
        // stall with a positive cost is refused.
        if (money >= stall->constructionCost)
        {
            QuestEvents::UpdateQuest(QuestEvents::StallPlaced, 0, nullptr);
            Register(stall);
            return true;
        }
        // An unaffordable stall shows NoMoney at its spot and is destroyed without being
        // registered.
        Transform* t = stall->GetOwner()->GetComponent<Transform>();
        Instantiate("NoMoney", t ? t->GetTransVec() : Vector2D(), 0.0f);
        stall->GetOwner()->Destroy();
        return false;
    }

    void StallsSystem::AddStoredStall(StallsBehaviour* stall)
    {
        // Stalls stored in the level skip the cost check and the quest event.
        if (stall && stall->GetOwner())
            Register(stall);
    }

    void StallsSystem::Register(StallsBehaviour* stall)
    {
        // A stall is counted once, however often it is registered.
        if (IsPlaced(stall))
            return;
        // Synergies are worked out before the stall joins the list, so GetStalls passes only the
        // stalls placed earlier.
        if (StallsSynergySystem* synergies = StallsSynergySystem::Instance())
            synergies->UpdateSynergies(stall, GetStalls());
        stalls.emplace_back(stall->GetOwner());
        // Each registered stall adds its upkeep, and the shown total is refreshed right away.
        totalUpkeep += stall->upkeep;
        ShowTotalUpkeep();
    }

    void StallsSystem::RemoveStall(StallsBehaviour* stall)
    {
        if (!stall)
            return;
        // Matches by component pointer. A stall that is not found changes neither the list nor the
        // upkeep.
        for (auto it = stalls.begin(); it != stalls.end(); ++it)
        {
            if (it->Get<StallsBehaviour>() == stall)
            {
                stalls.erase(it);
                // Only a sale takes a stall off the floor, and its upkeep
                // with it.
                totalUpkeep -= stall->upkeep;
                ShowTotalUpkeep();
                return;
            }
        }
    }

    void StallsSystem::ShowTotalUpkeep() const
    {
        SimulationSystem* sim = SimulationSystem::Instance();
        // Without a simulation system nothing is shown; the total itself is still kept.
        if (!sim)
            return;
        const std::string figure = ShortAmountText(totalUpkeep);
        Text* text = sim->GetMaintenanceText();
        const float room = text ? UpkeepRoom(*text) : 0.0f;
        // With no room to measure (no text, no unit object, or the unit at or left of the figure)
        // the figure is shown as it is.
        if (room <= 0.0f)
        {
            sim->SetMaintenanceText(figure);
            return;
        }
        // The figure keeps to the room before its unit, shrinking from the
        // level's own size when long.
        if (upkeepScale <= 0.0f)
            upkeepScale = text->Scale();
        TextFit::ShowFigure(*text, figure, upkeepScale, room);
    }

    // Measures the horizontal room from the figure's position to the object named UpkeepUnitText,
    // less a 12-unit gap. For example, a figure at x 100 and a unit at x 260 give 148.
    float StallsSystem::UpkeepRoom(const Text& figure)
    {
        const GameObject* unit = FACTORY ? FACTORY->FindObjByName("UpkeepUnitText") : nullptr;
        const Transform* from = figure.GetOwner() ? figure.GetOwner()->GetComponent<Transform>() : nullptr;
        const Transform* to = unit ? unit->GetComponent<Transform>() : nullptr;
        if (!from || !to)
            return 0.0f;
        constexpr float Gap = 12.0f;
        return to->GetTransVec().x - from->GetTransVec().x - Gap;
    }

    void StallsSystem::UpdateMostPopular(int index)
    {
        // An index outside the counters is ignored.
        if (index < 0 || static_cast<std::size_t>(index) >= stallStatistics.size())
            return;
        const Counters& c = stallStatistics[index];
        LevelStatsSystem* stats = LevelStatsSystem::Instance();
        const std::string name = "Stall " + std::to_string(index);
        // A leader index outside the counters (a shorter list read back)
        // gives way to any valid one.
        const bool wantedValid = mostWantedIndex < stallStatistics.size();
        // The comparison is strict, so a tie keeps the current leader. The recorded name is "Stall
        // " followed by the index.
        if (!wantedValid || stallStatistics[mostWantedIndex].first < c.first)
        {
            mostWantedIndex = static_cast<unsigned>(index);
            // The leader indexes are updated even when there is no stats system to receive the
            // name.
            if (stats)
                stats->MostWanted = name;
        }
        const bool popularValid = mostPopularIndex < stallStatistics.size();
        if (!popularValid || stallStatistics[mostPopularIndex].second < c.second)
        {
            mostPopularIndex = static_cast<unsigned>(index);
            if (stats)
                stats->MostPopular = name;
        }
    }

    void StallsSystem::PayMaintenance()
    {
        // The whole upkeep total is charged at once. The popup is spawned even without a stats
        // system.
        if (LevelStatsSystem* stats = LevelStatsSystem::Instance())
            stats->ChangeMoney(-totalUpkeep);
        GameObject* shown = Instantiate("MaintenanceLoseCash", maintenanceTextPosition, 0.0f);
        if (Text* text = shown ? shown->GetComponent<Text>() : nullptr)
            text->SetText(ShortAmountText(totalUpkeep));
    }

    StallsSystem::SpritePair StallsSystem::GetStallStat(int type, int band, int state) const
    {
        // The type, band and state must each be within the nested sprite tables. Any index that is
        // negative or past the end gives an empty pair.
        if (type >= 0 && band >= 0 && state >= 0 && static_cast<std::size_t>(type) < stallSprites.size() &&
            static_cast<std::size_t>(band) < stallSprites[type].size() &&
            static_cast<std::size_t>(state) < stallSprites[type][band].size())
            return stallSprites[type][band][state];
        // Once per system: a stall asks for its sprites at every sale.
        if (!reportedMissingSprite)
        {
            // The flag means only the first missing lookup is reported for this system.
            reportedMissingSprite = true;
            ReportDataError("StallsSystem \"stallSprites\"", "no textures for stall type index " + std::to_string(type) +
                                                               ", band " + std::to_string(band) + ", state " +
                                                               std::to_string(state));
        }
        return SpritePair();
    }

    std::vector<StallsBehaviour*> StallsSystem::GetStalls() const
    {
        // These queries skip stalls whose objects are gone. GetStallAt counts only live stalls,
        // which matches the count used to pick a random stall.
        return LiveComponents<StallsBehaviour>(stalls);
    }

    std::size_t StallsSystem::GetStallCount() const
    {
        return CountLive<StallsBehaviour>(stalls);
    }

    StallsBehaviour* StallsSystem::GetStallAt(std::size_t i) const
    {
        return NthLive<StallsBehaviour>(stalls, i);
    }

    bool StallsSystem::IsPlaced(const StallsBehaviour* stall) const
    {
        return HoldsLive(stalls, stall);
    }

    // Pays the day's upkeep through the current stalls system, and does nothing when there is
    // none.
    void StallUpkeep::PayForTheDay()
    {
        if (StallsSystem* stalls = StallsSystem::Instance())
            stalls->PayMaintenance();
    }
}
