// SpawnRateManager: standing levels to customer cap and spawn time.
#include "Customers/SpawnRateManager.h"

#include <cmath>
#include <limits>

#include "Core/Objects/FieldOps.h"
#include "Customers/CustomerSystem.h"
#include "Economy/SimulationSystem.h"
#include "StartUp/GameComponentTypes.h"

namespace KiteFramework
{
    SpawnRateManager::SpawnRateManager() : Script(CT_SpawnRateManager) {}

    // A copy becomes the current one, as a new one does.
    SpawnRateManager::SpawnRateManager(const SpawnRateManager& other)
        : Script(other), CurrentInstance<SpawnRateManager>() {}

    void SpawnRateManager::ListFields(FieldVisitor& v)
    {
        // likesRepWeightage sets how much of standing comes from likes; the rest comes from
        // reputation (see StandingLevel).
        v.Add("likesRepWeightage", likesRepWeightage, {"Likes / Rep weightage", FieldWidget::Input, 0.0f});
        v.Add("rateModifierRate", rateModifierRate, {"How many standing per one level", FieldWidget::Input, 0.0f});
        v.Add("spawnTimeStep", spawnTimeStep, {"Spawn time inc/dec step", FieldWidget::Input, 0.0f});
        v.Add("customerCapStep", customerCapStep, {"Customer cap step", FieldWidget::Input, 1.0f});
        v.Add("startingLevel", startingLevel, {"What is the starting standing level", FieldWidget::Input, 1.0f});
        v.Add("minLevel", minLevel, {"Min level it can go to", FieldWidget::Input, 1.0f});
        v.Add("maxLevel", maxLevel, {"Max level it can go to", FieldWidget::Input, 1.0f});
        v.Add("startCustomerCap", startCustomerCap, {"Starting customer cap", FieldWidget::Input, 1.0f});
        v.Add("startMinSpawnTime", startMinSpawnTime, {"Starting min spawn time", FieldWidget::Input, 0.0f});
    }

    GameComponent* SpawnRateManager::Clone() const
    {
        // The current level starts at 0 in the copy.
        return CloneListed(*this);
    }

    // Puts the starting cap and spawn time into the other systems. These match ApplyLevel's
    // formulas at level == startingLevel. Systems that do not exist yet when this runs get
    // nothing.
    void SpawnRateManager::Initialise()
    {
        Script::Initialise();
        if (CustomerSystem* customers = CustomerSystem::Instance())
            customers->cap = startCustomerCap;
        if (SimulationSystem* simulation = SimulationSystem::Instance())
            simulation->minimumSpawnTime = startMinSpawnTime;
    }

    // Blends reputation and likes by the weight and divides by rateModifierRate. Example: weight
    // 0.25, likes 40 and reputation 20 give 0.75*20 + 0.25*40 = 25. With a rate of 10 that is 2.5,
    // cut to level 2. Negative values are cut toward zero.
    int SpawnRateManager::StandingLevel(float likes, float reputation) const
    {
        const float w = likesRepWeightage;
        const float standing = (1.0f - w) * reputation + w * likes;
        const float level = standing / rateModifierRate;
        // A zero rate or an overflowing standing gives no level: keep the
        // current one so that nothing changes.
        if (rateModifierRate == 0.0f || !std::isfinite(level) ||
            std::fabs(level) >= static_cast<float>(std::numeric_limits<int>::max()))
            return currentLevel;
        return static_cast<int>(level);
    }

    // Example: startingLevel 1, level 3, customerCapStep 2 and startCustomerCap 5 give a cap of 9.
    // startMinSpawnTime 4 and spawnTimeStep 0.5 give 3. A level outside minLevel..maxLevel is
    // ignored, not clamped, so the last level in range stays.
    void SpawnRateManager::ApplyLevel(int level)
    {
        if (level == currentLevel || level < minLevel || level > maxLevel)
            return;
        if (CustomerSystem* customers = CustomerSystem::Instance())
            customers->cap = (level - startingLevel) * customerCapStep + startCustomerCap;
        if (SimulationSystem* simulation = SimulationSystem::Instance())
            simulation->minimumSpawnTime =
                startMinSpawnTime - static_cast<float>(level - startingLevel) * spawnTimeStep;
        // Stored last, so the next call with the same level returns at the first check.
        currentLevel = level;
    }
}
