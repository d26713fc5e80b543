// UpgradeSystem: stall menus and upgrade button states.
#include "Building/UpgradeSystem.h"

#include <algorithm>
#include <array>

#include "Building/UpgradeBehaviour.h"
#include "Building/UpgradeButton.h"
#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Engine/DataError.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/Transform.h"
#include "Core/UI/ToggleActiveButton.h"
#include "Economy/LevelStatsSystem.h"
#include "Economy/StallMenus.h"
#include "StartUp/GameComponentTypes.h"

namespace KiteFramework
{
    namespace
    {
        // One piece of a stall menu: the archetype it is made from and its offset from the stall's
        // position.
        struct MenuPart
        {
            const char* archetype;
            Vector2D offset;
        };
        // MenuParent is made without a parent and the other pieces hang under it. That makes it
        // the only object attached to the stall, and the object the stall's toggle shows and
        // hides.
        const MenuPart MenuParent{"UpgradeMenuParent", Vector2D(0.0f, 142.0f)};
        const MenuPart UpgradeButtonPart{"UpgradeButton", Vector2D(-41.0f, -22.0f)};
        // The upgrade button is kept apart because its object carries the UpgradeButton.
        // SellButtonOffset reads OtherParts[1], so reordering this array changes the offset it
        // reports.
        const MenuPart OtherParts[] = {{"CloseUpgradeMenuButton", Vector2D(71.0f, 62.0f)},
                                       {"SellButton", Vector2D(41.0f, -22.0f)}};
        // In the order of UpgradeBehaviour::MenuText.
        const MenuPart TextParts[] = {{"StallLevelText", Vector2D(26.0f, 54.75f)},
                                      {"UpgradeCostText", Vector2D(-41.0f, -51.0f)},
                                      {"SellCostText", Vector2D(41.0f, -51.0f)},
                                      {"EarningsText", Vector2D(51.0f, 24.0f)},
                                      {"LikesEarningsText", Vector2D(51.0f, -2.0f)}};

        // Each piece is placed at the stall's position plus its offset. A stall at (100, 50) puts
        // the upgrade button at (59, 28). A missing archetype is reported and null is returned,
        // and every caller carries that null on.
        GameObject* MakePart(const MenuPart& part, Vector2D p, GameObject* parent)
        {
            GameObject* o = Instantiate(part.archetype, p + part.offset, 0.0f);
            if (!o)
                ReportDataError(std::string("archetype \"") + part.archetype + "\"", "missing; stall menu without it");
            else if (parent)
                o->AddParent(parent);
            return o;
        }
    }

    Vector2D UpgradeSystem::UpgradeButtonOffset()
    {
        return UpgradeButtonPart.offset;
    }

    Vector2D UpgradeSystem::SellButtonOffset()
    {
        // Index 1 is the "SellButton" entry of OtherParts.
        return OtherParts[1].offset;
    }

    UpgradeSystem::UpgradeSystem() : Script(CT_UpgradeSystem) {}

    // A copy becomes the current one, as a new one does.
    UpgradeSystem::UpgradeSystem(const UpgradeSystem& other)
        : Script(other), CurrentInstance<UpgradeSystem>(), nextButtonId(other.nextButtonId) {}

    // The copy keeps nextButtonId, so its ids continue past those already handed out. Its
    // upgradeMap and upgradeButtons start empty.
    GameComponent* UpgradeSystem::Clone() const
    {
        return new UpgradeSystem(*this);
    }

    // A menu counts only while its stall's handle still resolves. A null upgrade never has one.
    bool UpgradeSystem::HasMenu(const UpgradeBehaviour* upgrade) const
    {
        for (const auto& entry : upgradeMap)
            if (upgrade && entry.second.Get() == upgrade->GetOwner() && entry.second.Get())
                return true;
        return false;
    }

    void UpgradeSystem::OpenUpgradeMenu(UpgradeBehaviour* upgrade)
    {
        GameObject* stall = upgrade ? upgrade->GetOwner() : nullptr;
        // Each stall gets at most one menu; a second open does nothing.
        if (!stall || HasMenu(upgrade))
            return;
        Transform* t = stall->GetComponent<Transform>();
        const Vector2D p = t ? t->GetTransVec() : Vector2D();
        GameObject* parent = MakePart(MenuParent, p, nullptr);
        GameObject* buttonObject = MakePart(UpgradeButtonPart, p, parent);
        for (const MenuPart& part : OtherParts)
            MakePart(part, p, parent);
        // The array starts as all nulls, so a text piece that fails to load leaves a null slot.
        // SetMenu receives the slots in MenuText order.
        std::array<GameObject*, UpgradeBehaviour::MenuTextCount> texts{};
        for (int i = 0; i < UpgradeBehaviour::MenuTextCount; ++i)
            texts[i] = MakePart(TextParts[i], p, parent);
        UpgradeButton* button = buttonObject ? buttonObject->GetComponent<UpgradeButton>() : nullptr;
        // The id is taken even when some pieces fail. nextButtonId only grows, so no id is ever
        // reused, not even after Forget.
        const unsigned id = nextButtonId++;
        if (parent)
        {
            parent->AddParent(stall);
            // The stall's click opens and closes this menu; a name of its own
            // lets the stall's toggle find it.
            parent->setName("UpgradeMenu" + std::to_string(id));
            if (ToggleActiveButton* toggle = stall->GetComponent<ToggleActiveButton>())
            {
                toggle->SetToggleObject(parent->getName());
                // Off until now, so that the click that made the menu did
                // not also toggle it; from here on a click opens a closed menu.
                toggle->ButtonActive(true);
            }
        }
        upgrade->SetMenu(buttonObject, texts);
        // The map keys each id to the stall, not to the menu. Find reaches the stall's
        // UpgradeBehaviour through it.
        upgradeMap[id] = ObjectHandle(stall);
        // Only a button object that carries an UpgradeButton is listed. Without one, the stall is
        // still in the map but no button state is ever set for it.
        if (button)
        {
            button->buttonId = id;
            upgradeButtons.push_back(button);
        }
        // Called here so the new button reflects the current money at once.
        UpdateButtonStates();
    }

    UpgradeBehaviour* UpgradeSystem::Find(unsigned buttonId) const
    {
        auto it = upgradeMap.find(buttonId);
        GameObject* stall = it != upgradeMap.end() ? it->second.Get() : nullptr;
        // An unknown id, a destroyed stall or a stall without an UpgradeBehaviour all give null.
        return stall ? stall->GetComponent<UpgradeBehaviour>() : nullptr;
    }

    void UpgradeSystem::Upgrade(UpgradeButton* button)
    {
        if (UpgradeBehaviour* upgrade = button ? Find(button->buttonId) : nullptr)
            upgrade->StartUpgrade();
    }

    void UpgradeSystem::UpdateButtonStates()
    {
        LevelStatsSystem* stats = LevelStatsSystem::Instance();
        const float money = stats ? stats->Money() : 0.0f;
        for (UpgradeButton* button : upgradeButtons)
        {
            const UpgradeBehaviour* upgrade = Find(button->buttonId);
            // A button whose stall is gone keeps the state it was last given.
            if (!upgrade)
                continue;
            // Example: money 300, cost 250, countdown 2 and not upgrading gives an active button.
            // A countdown of 0 or a running upgrade turns it off. Without statistics the money is
            // 0, so only a cost of 0 or less allows an upgrade.
            const bool possible = !(money < upgrade->upgradeCost) && upgrade->upgradeCountdown != 0 && !upgrade->upgrading;
            button->ButtonActive(possible);
        }
    }

    void UpgradeSystem::UpdateAllTexts()
    {
        for (const auto& entry : upgradeMap)
            if (UpgradeBehaviour* upgrade = Find(entry.first))
                upgrade->UpdateTexts();
    }

    void UpgradeSystem::CloseAllMenus()
    {
        // Each stall that still exists has its toggle forced closed once; stalls without a toggle
        // are skipped.
        for (const auto& entry : upgradeMap)
            if (GameObject* stall = entry.second.Get())
                if (ToggleActiveButton* toggle = stall->GetComponent<ToggleActiveButton>())
                    toggle->ForceCloseOnce();
    }

    void UpgradeSystem::CloseMenusBut(const GameObject* kept)
    {
        for (const auto& entry : upgradeMap)
            if (GameObject* stall = entry.second.Get(); stall && stall != kept)
                if (ToggleActiveButton* toggle = stall->GetComponent<ToggleActiveButton>())
                    toggle->ForceCloseOnce();
    }

    void UpgradeSystem::Forget(UpgradeButton* button)
    {
        if (!button)
            return;
        // Removes every copy of the button from the list and drops its map entry. From then on
        // Find, UpdateAllTexts and the close calls no longer reach that stall.
        upgradeButtons.erase(std::remove(upgradeButtons.begin(), upgradeButtons.end(), button), upgradeButtons.end());
        upgradeMap.erase(button->buttonId);
    }

    void StallMenus::CloseAll()
    {
        // These StallMenus calls forward to the current UpgradeSystem and do nothing when there is
        // none.
        if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
            upgrades->CloseAllMenus();
    }

    void StallMenus::CloseAllBut(const GameObject* stall)
    {
        if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
            upgrades->CloseMenusBut(stall);
    }

    void StallMenus::UpdateTexts()
    {
        if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
            upgrades->UpdateAllTexts();
    }

    void StallMenus::UpdateButtonStates()
    {
        if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
            upgrades->UpdateButtonStates();
    }
}
