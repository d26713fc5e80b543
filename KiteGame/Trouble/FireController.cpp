// FireController: fire chance, burning count, panic and spreading.
#include "Trouble/FireController.h"

#include "Core/Engine/Engine.h"
#include "Core/Engine/FrameRateController.h"
#include "Core/Math/Random.h"
#include "Core/Objects/FieldOps.h"
#include "Customers/CustomerAIBehaviour.h"
#include "Customers/CustomerSystem.h"
#include "Seats/SeatsSystem.h"
#include "StartUp/GameComponentTypes.h"
#include "Stalls/StallsBehaviour.h"
#include "Stalls/StallsSystem.h"

namespace KiteFramework
{
    FireController::FireController() : Script(CT_FireController) {}

    // A copy takes the settings; the timer waits a spread interval and the
    // panic is armed. It becomes the current one, as a new one does.
    FireController::FireController(const FireController& other) : Script(other), CurrentInstance<FireController>() {}

    void FireController::ListFields(FieldVisitor& v)
    {
        v.Add("baseChance", baseChance, FieldInfo{"Base chance of fire", FieldWidget::Input, 0.0f}.Id("##baseChance_"));
        v.Add("chanceIncrement", chanceIncrement,
              FieldInfo{"Chance increment value", FieldWidget::Input, 0.0f}.Id("##chanceIncrement_"));
        v.Add("likesToDecrement", likesToDecrement,
              FieldInfo{"How much likes to decrement per customer", FieldWidget::Input, 0.0f}.Id("##likesToDecrement_"));
        v.Add("speedMultiplier", speedMultiplier,
              FieldInfo{"How fast the customer will go out of the scene", FieldWidget::Input, 0.0f}.Id(
                  "##speedMultiplier_"));
        v.Add("fireAffectOtherStallsTimer", fireAffectOtherStallsTimer,
              FieldInfo{"Random other stall fire", FieldWidget::Input, 0.0f}.Id("##fireAffectOtherStallsTimer_"));
        v.Add("fireCauseWidespreadPanicTimeoutInitial", fireCauseWidespreadPanicTimeoutInitial,
              FieldInfo{"Time to cause fire widespread panic initial reset", FieldWidget::Input, 0.0f}.Id(
                  "##fireCauseWidespreadPanicTimeoutInitial_"));
    }

    void FireController::FieldEdited(const FieldRef& field)
    {
        // The running chance starts again from a new base; the panic
        // countdown takes a new start only while nothing burns.
        if (field.member == &baseChance)
            fireChance = baseChance;
        if (field.member == &fireCauseWidespreadPanicTimeoutInitial && burningCount == 0)
            fireTimer = fireCauseWidespreadPanicTimeoutInitial;
    }

    // fireTimer is set after CopyListedFields, so the copy's timer starts at the spread interval
    // whatever the listed fields carry.
    GameComponent* FireController::Clone() const
    {
        FireController* copy = new FireController(*this);
        CopyListedFields(*this, *copy);
        copy->fireTimer = fireAffectOtherStallsTimer;
        return copy;
    }

    // Initialise sets the timer to the panic countdown, replacing the spread interval that Clone
    // set. The running chance restarts at the base.
    void FireController::Initialise()
    {
        Script::Initialise();
        fireChance = baseChance;
        fireTimer = fireCauseWidespreadPanicTimeoutInitial;
    }

    // With nothing burning the timer stands still. Take an initial panic time of 5 and a spread
    // time of 10. Once a stall burns, Panic runs after 5 seconds of game time, then a stall is set
    // on fire, and after that another is set on fire every 10 seconds.
    void FireController::Update()
    {
        if (burningCount == 0)
            return;
        // Game time: the fire waits while the game is paused.
        fireTimer -= fc.getFixedDeltaTime() * (ENGINE ? ENGINE->GetTimeFactor() : 1.0f);
        // A timer at exactly 0 still waits one more frame.
        if (fireTimer >= 0.0f)
            return;
        if (panicArmed)
        {
            panicArmed = false;
            Panic();
        }
        Spread();
        fireTimer = fireAffectOtherStallsTimer;
    }

    // The chance grows on every roll and is truncated to a whole percent. With base 5, increment 2
    // and level 3, the first roll needs Rand() % 100 below 11. If it fails, the next needs below
    // 17. A success drops the chance back to the base.
    bool FireController::RollFire(unsigned stallLevel)
    {
        fireChance += static_cast<float>(stallLevel) * chanceIncrement;
        if (GENRANDNUM::Rand() % 100 < static_cast<int>(fireChance))
        {
            fireChance = baseChance;
            return true;
        }
        return false;
    }

    // Only the first of several fires burning at once arms the panic. Later ones only raise the
    // count.
    void FireController::StallCaughtFire()
    {
        if (burningCount == 0)
            panicArmed = true;
        ++burningCount;
    }

    // An extra call while nothing burns is ignored, so the count never goes below zero. When the
    // last fire ends, the countdown and panic are reset for the next one.
    void FireController::FireEnded()
    {
        if (burningCount == 0)
            return;
        if (--burningCount == 0)
        {
            fireTimer = fireCauseWidespreadPanicTimeoutInitial;
            panicArmed = true;
        }
    }

    // Only stalls open for customers lose their queues. Likes are lowered, since the amount is
    // passed negated.
    void FireController::Panic()
    {
        if (StallsSystem* stalls = StallsSystem::Instance())
            for (StallsBehaviour* s : stalls->GetStalls())
                if (s->IsOpenForCustomers())
                    s->EjectQueue();
        if (SeatsSystem* seats = SeatsSystem::Instance())
            seats->ClearSeatsOnFire();
        if (CustomerSystem* customers = CustomerSystem::Instance())
            for (CustomerAIBehaviour* c : customers->GetCustomers())
                c->ReactToFire(-likesToDecrement, speedMultiplier);
    }

    // The pick can land on any stall, including one already burning.
    void FireController::Spread()
    {
        StallsSystem* stalls = StallsSystem::Instance();
        const std::size_t n = stalls ? stalls->GetStallCount() : 0;
        if (n == 0)
            return;
        if (StallsBehaviour* s = stalls->GetStallAt(static_cast<std::size_t>(GENRANDNUM::Rand()) % n))
            s->SetOnFire();
    }
}
