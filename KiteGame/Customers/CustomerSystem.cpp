// CustomerSystem: customer settings, spawning, the customer list and the
// player's standing.
#include "Customers/CustomerSystem.h"

#include <algorithm>
#include <cmath>

#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Engine/DataError.h"
#include "Core/Math/Random.h"
#include "Core/Objects/FieldOps.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/LiveComponents.h"
#include "Customers/CustomerAIBehaviour.h"
#include "Customers/RandomDraw.h"
#include "Customers/SpawnRateManager.h"
#include "Economy/CustomerCrowd.h"
#include "Economy/LevelStatsSystem.h"
#include "Economy/QuestEvents.h"
#include "Stalls/StallsSystem.h"
#include "Trouble/FightResolver.h"
#include "StartUp/GameComponentTypes.h"

namespace KiteFramework
{
    // Only the component type goes to Script; every other member keeps the initial value the class
    // gives it.
    CustomerSystem::CustomerSystem() : Script(CT_CustomerSystem) {}

    // Settings and the cap are copied by Clone; the copy starts with no
    // customers, a count of 0 and no fight, and becomes the current one, as
    // a new one does.
    CustomerSystem::CustomerSystem(const CustomerSystem& other)
        : Script(other), CurrentInstance<CustomerSystem>(), cap(other.cap) {}

    void CustomerSystem::ListFields(FieldVisitor& v)
    {
        // The keys given here name the fields. customerSprites and customerSpriteCols_ are listed
        // as hidden fields: they stay with the others but get no widget. GetSpritePair and
        // GetSpriteColumns read them.
        v.Add("numArcheCreated", numArcheCreated, {"Number of Customer Archetypes created", FieldWidget::Input, 1.0f});
        v.Add("customerSprites", customerSprites, HiddenField());
        v.Add("customerSpriteCols_", customerSpriteCols_, HiddenField());
        v.Add("randomDisplacementRange", randomDisplacementRange, {"Random Displacement Range"});
        v.Add("queueMax", queueMax, {"Max Queue to not be interested", FieldWidget::Input, 1.0f});
        v.Add("preferenceAllowed", preferenceAllowed, {"Are preferences allowed in this level"});
        v.Add("lookAroundfCountoutMin", lookAroundfCountoutMin, {"Min look around count", FieldWidget::Input, 1.0f});
        v.Add("lookAroundfCountoutMax", lookAroundfCountoutMax, {"Max look around count", FieldWidget::Input, 1.0f});
        v.Add("preferenceLookAroundCountoutBuff", preferenceLookAroundCountoutBuff,
              {"Look more for preferences", FieldWidget::Input, 1.0f});
        v.Add("noQueuefCountoutMin", noQueuefCountoutMin, {"Min good queue count", FieldWidget::Input, 1.0f});
        v.Add("noQueuefCountoutMax", noQueuefCountoutMax, {"Max good queue count", FieldWidget::Input, 1.0f});
        v.Add("feedbackOffset", feedbackOffset, {"Feedback y offset", FieldWidget::Input, 0.0f});
        v.Add("tabaoChance", tabaoChance, {"Customer tabao chance", FieldWidget::Input, 0.0f});
        v.Add("trashSpawnChance", trashSpawnChance, {"Customer spawn trash chance", FieldWidget::Input, 0.0f});
        v.Add("fightChance", fightChance, {"Fight chance", FieldWidget::Input, 0.0f});
        v.Add("fightTimeout", fightTimeout, {"Fight timeout", FieldWidget::Input, 0.0f});
        v.Add("fightLocationOffset", fightLocationOffset, {"Fight location offset"});
        // The cap the spawn rate sets: copied and shown, never stored.
        v.AddUnstored("cap", cap, FieldInfo{"capset", FieldWidget::Input, 1.0f}.Id("##capset"));
    }

    // Clone works in two steps. The copy constructor takes the cap and starts the customer list,
    // the count and the fight empty. CopyListedFields then brings over the listed settings. The
    // copy is made with new and handed to the caller.
    GameComponent* CustomerSystem::Clone() const
    {
        CustomerSystem* copy = new CustomerSystem(*this);
        CopyListedFields(*this, *copy);
        return copy;
    }

    // Spawns one customer only while a spawn is allowed. It first makes sure the archetype exists
    // and carries a CustomerAIBehaviour, so a failed spawn never uses up a place under the cap.
    void CustomerSystem::SpawnCustomer()
    {
        // count <= cap on purpose: the cap is reached only after the spawn
        // that makes the count cap + 1.
        if (numArcheCreated <= 0 || count > cap)
            return;
        // If Mod yields 0 to numArcheCreated - 1, the result n runs from 1 to numArcheCreated.
        // With 3 archetypes the names drawn are Customer01, Customer02 and Customer03. The prefix
        // is fixed, so with 12 archetypes the last name is Customer012.
        const int n = RandomDraw::Mod(GENRANDNUM::Rand(), numArcheCreated) + 1;
        const std::string name = "Customer0" + std::to_string(n);
        // Every customer starts at the origin with no rotation.
        GameObject* object = Instantiate(name, Vector2D(0.0f, 0.0f), 0.0f);
        if (!object)
        {
            ReportDataError("Archetypes/" + name, "no such customer archetype; no customer created");
            return;
        }
        CustomerAIBehaviour* customer = object->GetComponent<CustomerAIBehaviour>();
        if (!customer)
        {
            ReportDataError("Archetypes/" + name, "has no CustomerAIBehaviour; no customer created");
            // The object was already made, so it is destroyed here and does not stay in the scene
            // as an uncounted object.
            Destroy(object);
            return;
        }
        // count rises only here, after both checks have passed, and the same customer is marked
        // with MarkCounted.
        ++count;
        customer->MarkCounted();
    }

    // A change of likes always reaches Likes and the standing level. Only a gain above 0 is also
    // reported to the quests as LikesGained, so a loss or a zero change moves no quest.
    void CustomerSystem::UpdateStanding(float likesDelta)
    {
        UpdateStandingQuiet(likesDelta);
        if (likesDelta > 0.0f)
            QuestEvents::UpdateQuest(QuestEvents::LikesGained, QuestEvents::ToAmount(likesDelta), nullptr);
    }

    // Likes changes only when a LevelStatsSystem exists. The level is recomputed in every case.
    void CustomerSystem::UpdateStandingQuiet(float& likesDelta)
    {
        if (LevelStatsSystem* stats = LevelStatsSystem::Instance())
            stats->Likes += likesDelta;
        RecomputeStandingLevel();
    }

    // Both systems are needed: likes and reputation come from one, and the level is turned into
    // cap and spawn time by the other. If either is missing, nothing changes. ApplyLevel ignores a
    // level equal to the current one, so calling this each time standing moves costs little when
    // the level stays.
    void CustomerSystem::RecomputeStandingLevel()
    {
        LevelStatsSystem* stats = LevelStatsSystem::Instance();
        SpawnRateManager* rate = SpawnRateManager::Instance();
        if (!stats || !rate)
            return;
        rate->ApplyLevel(rate->StandingLevel(stats->Likes, stats->Reputation));
    }

    Vector2D CustomerSystem::RandomOffset() const
    {
        // The y draw comes first.
        const float y = RandomDraw::FMod(GENRANDNUM::Rand(), randomDisplacementRange.y);
        // Swapping the two draws would give each axis the other's random number, so the same seed
        // would give different offsets.
        const float x = RandomDraw::FMod(GENRANDNUM::Rand(), randomDisplacementRange.x);
        return Vector2D(x, y);
    }

    // The list keeps a handle to the customer's object, not to the component. A null customer, or
    // one with no owner, is ignored. Adding the same customer twice lists it twice.
    void CustomerSystem::AddCustomer(CustomerAIBehaviour* c)
    {
        if (c && c->GetOwner())
            customers.emplace_back(c->GetOwner());
    }

    // Every handle equal to the owner is removed, so duplicates go together. Removing a customer
    // that was never added does nothing.
    void CustomerSystem::RemoveCustomer(CustomerAIBehaviour* c)
    {
        if (!c || !c->GetOwner())
            return;
        const GameObject* owner = c->GetOwner();
        customers.erase(std::remove_if(customers.begin(), customers.end(),
                                       [owner](const ObjectHandle& h) { return h == owner; }),
                        customers.end());
    }

    std::vector<CustomerAIBehaviour*> CustomerSystem::GetCustomers() const
    {
        // The list of components is built anew from the stored handles on each call and returned
        // by value, so changing it leaves the stored list untouched.
        return LiveComponents<CustomerAIBehaviour>(customers);
    }

    // Looks up customerSprites[customerIndex][pose]. An index out of range at either level gives
    // null instead of reading past the end. The pointer points into the vector and is good only
    // while customerSprites stays unchanged.
    const CustomerSystem::SpritePair* CustomerSystem::GetSpritePair(int customerIndex, int pose) const
    {
        if (customerIndex < 0 || static_cast<std::size_t>(customerIndex) >= customerSprites.size())
            return nullptr;
        const std::vector<SpritePair>& poses = customerSprites[customerIndex];
        if (pose < 0 || static_cast<std::size_t>(pose) >= poses.size())
            return nullptr;
        return &poses[pose];
    }

    int CustomerSystem::GetSpriteColumns(int pose) const
    {
        // A pose with no entry counts as a sheet of one column.
        if (pose < 0 || static_cast<std::size_t>(pose) >= customerSpriteCols_.size())
            return 1;
        return customerSpriteCols_[pose];
    }

    // ---- Fights -------------------------------------------------------------

    void CustomerSystem::StartFight(CustomerAIBehaviour* a, CustomerAIBehaviour* b)
    {
        if (!a || !b)
            return;
        // Both fighters are kept as object handles. fighterArrived starts false, so FighterArrives
        // reports true only when the second one arrives.
        fightOn = true;
        firstFighter = ObjectHandle(a->GetOwner());
        secondFighter = ObjectHandle(b->GetOwner());
        fighterArrived = false;
        // Each axis gets a random sign and a magnitude from FMod within fightLocationOffset, so
        // the meeting point lands off the midpoint on any side. Example: fighters at (0,0) and
        // (10,4) give the midpoint (5,2). Draws of 1.5 and 0.5 with signs - and + then give
        // (3.5,2.5).
        const float sx = GENRANDNUM::Rand() % 2 == 0 ? -1.0f : 1.0f;
        const float sy = GENRANDNUM::Rand() % 2 == 0 ? -1.0f : 1.0f;
        const float ox = RandomDraw::FMod(GENRANDNUM::Rand(), fightLocationOffset.x) * sx;
        const float oy = RandomDraw::FMod(GENRANDNUM::Rand(), fightLocationOffset.y) * sy;
        fightLocation = (a->GetPosition() + b->GetPosition()) / 2.0f + Vector2D(ox, oy);
        // Both walk to the same point under the AtFight state.
        a->MoveTo(CustomerAIBehaviour::AtFight, fightLocation.x, fightLocation.y);
        b->MoveTo(CustomerAIBehaviour::AtFight, fightLocation.x, fightLocation.y);
    }

    // Works as a two-step latch. The first call sets the flag and gets false; the second clears it
    // and gets true. A third call starts over and gets false.
    bool CustomerSystem::FighterArrives()
    {
        if (!fighterArrived)
        {
            fighterArrived = true;
            return false;
        }
        fighterArrived = false;
        return true;
    }

    void CustomerSystem::SpawnFightCloud()
    {
        // The stalls are marked as in a fight before the cloud is made. The failure branch below
        // undoes this.
        if (StallsSystem* stalls = StallsSystem::Instance())
            stalls->fightOngoing = true;
        GameObject* cloud = Instantiate("FightCloud", fightLocation, 0.0f);
        FightResolver* resolver = cloud ? cloud->GetComponent<FightResolver>() : nullptr;
        if (!resolver)
        {
            // Without a cloud to click nothing would end the fight.
            ReportDataError("Archetypes/FightCloud", cloud ? "has no FightResolver; the fight ends at once"
                                                           : "no such archetype; the fight ends at once");
            if (cloud)
                Destroy(cloud);
            // The fighters are read before ClearFight resets their handles, because afterwards
            // they could no longer be found.
            CustomerAIBehaviour* first = GetFirstFighter();
            CustomerAIBehaviour* second = GetSecondFighter();
            if (StallsSystem* stalls = StallsSystem::Instance())
                stalls->fightOngoing = false;
            // The state is cleared before either customer is told the fight is over.
            ClearFight();
            if (first)
                first->EndFight();
            if (second)
                second->EndFight();
            return;
        }
        // The cloud is kept so that FighterGone can reach its resolver later.
        fightCloud = ObjectHandle(cloud);
        resolver->SetFight(fightTimeout, GetFirstFighter(), GetSecondFighter());
    }

    // Only this system's fight state is reset. The StallsSystem flag and any cloud object are left
    // as they are.
    void CustomerSystem::ClearFight()
    {
        fightOn = false;
        fighterArrived = false;
        firstFighter.Reset();
        secondFighter.Reset();
        fightCloud.Reset();
    }

    // A customer who is not one of the current pair is ignored. Before SpawnFightCloud has stored
    // a cloud, there is no resolver, and the fighter left behind is ended here directly.
    void CustomerSystem::FighterGone(CustomerAIBehaviour* c)
    {
        if (!fightOn || !IsFighter(c))
            return;
        // With a cloud the resolver ends the fight and skips the missing one.
        if (FightResolver* resolver = fightCloud.Get<FightResolver>())
        {
            resolver->EndFight();
            return;
        }
        // The other fighter is picked before ClearFight wipes both handles.
        CustomerAIBehaviour* other = GetFirstFighter() == c ? GetSecondFighter() : GetFirstFighter();
        ClearFight();
        if (other)
            other->EndFight();
    }

    bool CustomerSystem::IsFighter(const CustomerAIBehaviour* c) const
    {
        if (!c || !c->GetOwner())
            return false;
        // The check compares owner objects, so any component of the same object matches.
        return firstFighter == c->GetOwner() || secondFighter == c->GetOwner();
    }

    CustomerAIBehaviour* CustomerSystem::GetFirstFighter() const
    {
        return firstFighter.Get<CustomerAIBehaviour>();
    }

    CustomerAIBehaviour* CustomerSystem::GetSecondFighter() const
    {
        return secondFighter.Get<CustomerAIBehaviour>();
    }

    // The CustomerCrowd entry points go to the current CustomerSystem. Without one, they do
    // nothing.
    void CustomerCrowd::SpawnOne()
    {
        if (CustomerSystem* customers = CustomerSystem::Instance())
            customers->SpawnCustomer();
    }

    void CustomerCrowd::FollowReputation()
    {
        if (CustomerSystem* customers = CustomerSystem::Instance())
            customers->RecomputeStandingLevel();
    }
}
