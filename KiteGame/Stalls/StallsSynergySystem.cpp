// StallsSynergySystem: the pair table and applying and removing its factors.
#include "Stalls/StallsSynergySystem.h"

#include <algorithm>

#include "Core/XMLSerialisation/XMLSerialisation.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/Transform.h"
#include "Economy/StallMenus.h"
#include "StartUp/GameComponentTypes.h"
#include "Stalls/StallsBehaviour.h"

namespace KiteFramework
{
    StallsSynergySystem::StallsSynergySystem() : Script(CT_StallsSynergySystem) {}

    // A copy becomes the current one, as a new one does.
    StallsSynergySystem::StallsSynergySystem(const StallsSynergySystem& other)
        : Script(other), CurrentInstance<StallsSynergySystem>(), synergies(other.synergies) {}

    const std::vector<StallsSynergySystem::Synergy>& StallsSynergySystem::BuiltIn()
    {
        // Built on the first call and returned by reference, so every caller shares the same
        // table.
        static const std::vector<Synergy> table = {
            {"Nasi Pandang - Western", "Zero - sum - game", 3, 4, 1, 0.5f, 2.0f, 0.5f},
            {"Noodles - Dim Sum", "Happiness", 2, 8, 1, 2.0f, 3.0f, 1.5f},
            {"Western - Drinks", "Double happiness", 4, 1, 1, 3.0f, 2.0f, 1.5f},
            {"Chicken Rice - Nasi Padang", "Compromised", 6, 3, 1, 2.0f, 3.0f, 1.5f},
            {"Dim Sum - Nasi Padang", "Affliction", 8, 3, 1, 3.0f, 2.0f, 1.5f},
            {"Prata - Noodles", "Zero - sum - game", 7, 2, 1, 0.5f, 3.0f, 0.5f},
        };
        return table;
    }

    GameComponent* StallsSynergySystem::Clone() const
    {
        return new StallsSynergySystem(*this);
    }

    void StallsSynergySystem::Initialise()
    {
        // No update: the system only answers the stalls' calls.
        transform = GetOwner() ? GetOwner()->GetComponent<Transform>() : nullptr;
        const std::vector<Synergy>& table = BuiltIn();
        // The built-in records are appended after any already held. Find returns the first match,
        // so earlier records win when pairs repeat.
        synergies.insert(synergies.end(), table.begin(), table.end());
    }

    void StallsSynergySystem::XMLSerialise(XMLElement* element, XMLDocument* document) const
    {
        // Each record is written as five sibling elements with no wrapper. XMLUnSerialise reads
        // them back in the same order.
        for (const Synergy& s : synergies)
        {
            WriteElement(document, element, s.name, "SynergyName");
            WriteElement(document, element, s.effect, "SynergyEffect");
            WriteElement(document, element, s.stall1, "Stall1Index");
            WriteElement(document, element, s.stall2, "Stall2Index");
            WriteElement(document, element, static_cast<int>(s.tier), "Stall2Type");
        }
    }

    void StallsSynergySystem::XMLUnSerialise(XMLElement* firstField)
    {
        // Only records already held are read: the table itself comes from
        // the code, not from the file.
        XMLElement* cursor = firstField;
        // Records are filled in table order until the elements run out. Surplus elements in the
        // file are ignored.
        for (Synergy& s : synergies)
        {
            if (!cursor)
                return;
            QueryNextElement(cursor, s.name);
            QueryNextElement(cursor, s.effect);
            QueryNextElement(cursor, s.stall1);
            QueryNextElement(cursor, s.stall2);
            int tier = -1;
            QueryNextElement(cursor, tier);
            // A stored value t from 0 to 3 becomes tier t + 1, and anything else becomes 0. For
            // example, 2 gives tier 3, while a missing value (left at -1) or 7 gives 0.
            s.tier = (tier >= 0 && tier <= 3) ? static_cast<std::uint8_t>(tier + 1) : 0;
        }
    }

    const StallsSynergySystem::Synergy* StallsSynergySystem::Find(int typeA, int typeB) const
    {
        // Returns the first record in table order that Matches the two types, or null when none
        // does.
        for (const Synergy& s : synergies)
            if (s.Matches(typeA, typeB))
                return &s;
        return nullptr;
    }

    // The modifiers are overwritten with the factors, while the earnings are multiplied. For
    // example, money 10 with a factor of 2 becomes 20, and applying the same record twice
    // multiplies twice.
    void StallsSynergySystem::Apply(const Synergy& s, StallsBehaviour* stall)
    {
        stall->stallPriceModifier = s.moneyFactor;
        stall->stallQualityModifier = s.likesFactor;
        stall->stallRepModifier = s.reputationFactor;
        stall->stallEarnings.money *= s.moneyFactor;
        stall->stallEarnings.likes *= s.likesFactor;
        stall->stallEarnings.reputation *= s.reputationFactor;
        RefreshMenus();
    }

    // Undoes Apply's multiplication by dividing, so money 20 with a factor of 2 returns to 10.
    void StallsSynergySystem::Remove(const Synergy& s, StallsBehaviour* stall)
    {
        stall->stallPriceModifier = s.moneyFactor;
        stall->stallQualityModifier = s.likesFactor;
        stall->stallRepModifier = s.reputationFactor;
        // A factor of 0 would have wiped the earning; dividing cannot bring
        // it back, and must not make it infinite.
        if (s.moneyFactor != 0.0f)
            stall->stallEarnings.money /= s.moneyFactor;
        if (s.likesFactor != 0.0f)
            stall->stallEarnings.likes /= s.likesFactor;
        if (s.reputationFactor != 0.0f)
            stall->stallEarnings.reputation /= s.reputationFactor;
        RefreshMenus();
    }

    void StallsSynergySystem::RefreshMenus()
    {
        // The stall menus show the earnings a synergy just changed.
        StallMenus::UpdateTexts();
    }

    // The added stall may or may not already be in the list, because the stall itself is always
    // skipped.
    void StallsSynergySystem::UpdateSynergies(StallsBehaviour* added, const std::vector<StallsBehaviour*>& placed)
    {
        if (!added)
            return;
        const int type = added->stallIndex_;
        // True when another live stall of the same type was already placed before this one.
        const bool typePresent = std::any_of(placed.begin(), placed.end(), [&](const StallsBehaviour* p) {
            return p && p != added && p->stallIndex_ == type;
        });
        std::vector<const Synergy*> found;
        for (StallsBehaviour* p : placed)
        {
            if (!p || p == added)
                continue;
            const Synergy* s = Find(p->stallIndex_, type);
            if (!s)
                continue;
            // Partners gain only when the first stall of the type arrives.
            if (!typePresent)
                Apply(*s, p);
            // Duplicates are collected only once, so the added stall gets each record once even
            // with several partners of one type. For example, with two placed type-4 stalls and a
            // new type-1 stall matching a 4–1 record, both partners are boosted and the new stall
            // is boosted once.
            if (std::find(found.begin(), found.end(), s) == found.end())
                found.push_back(s);
        }
        for (const Synergy* s : found)
            Apply(*s, added);
    }

    // Runs when a stall is sold. Partners lose a synergy's factors only when the sold stall was
    // the last of its type; the sold stall's own earnings are left as they are.
    void StallsSynergySystem::ApplySynergy(StallsBehaviour* sold, const std::vector<StallsBehaviour*>& placed)
    {
        if (!sold)
            return;
        const int type = sold->stallIndex_;
        for (const StallsBehaviour* p : placed)
            if (p && p != sold && p->stallIndex_ == type)
                return;
        for (StallsBehaviour* p : placed)
        {
            if (!p || p == sold)
                continue;
            if (const Synergy* s = Find(p->stallIndex_, type))
                Remove(*s, p);
        }
    }
}
