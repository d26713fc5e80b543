// Summary: the sliding end-of-level panel and its statistics.
#include "Flow/Summary.h"

#include <sstream>

#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Engine/FrameRateController.h"
#include "Core/Graphics/Text.h"
#include "Core/Objects/FieldOps.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/Transform.h"
#include "Economy/LevelStatsSystem.h"
#include "Economy/AmountText.h"
#include "StartUp/GameComponentTypes.h"

namespace KiteFramework
{
    namespace
    {
        const char* const TutorialPanel = "TutorialComplete";
        // Row i holds the x and y of label stats[i]; ValuePlaces row i shares its y, so each value
        // sits on its label's line (for example, label 0 at (-180, -30) and value 0 at (200,
        // -30)).
        constexpr float LabelPlaces[3][2] = {{-180.0f, -30.0f}, {-145.0f, -100.0f}, {-215.0f, -170.0f}};
        constexpr float ValuePlaces[3][2] = {{200.0f, -30.0f}, {200.0f, -100.0f}, {200.0f, -170.0f}};
    }

    Summary::Summary() : Script(CT_Summary) {}

    void Summary::ListFields(FieldVisitor& v)
    {
        v.Add("startPos", startPos, {"Start Position"});
        v.Add("finalPos", finalPos, {"Final Position"});
        v.Add("timeToInterpolate", timeToInterpolate, {"Time to interpolate", FieldWidget::Input, 0.0f});
    }

    // Only an edit of startPos does anything: the owner's Transform moves there at once, so the
    // panel is shown where it will start sliding.
    void Summary::FieldEdited(const FieldRef& field)
    {
        // The panel starts where it is placed.
        if (field.member != &startPos || !GetOwner())
            return;
        if (Transform* t = GetOwner()->GetComponent<Transform>())
            t->SetTrans(startPos.x, startPos.y);
    }

    GameComponent* Summary::Clone() const
    {
        return CloneListed(*this);
    }

    bool Summary::IsTutorialPanel() const
    {
        // The owner's name alone selects the tutorial layout; TutorialSystem::OpenLevel1
        // instantiates "TutorialComplete".
        return GetOwner() && GetOwner()->getName() == TutorialPanel;
    }

    void Summary::Initialise()
    {
        // The owner is needed below for children and for the name test, so without one the
        // interpolation state is not reset either.
        Script::Initialise();
        GameObject* owner = GetOwner();
        if (!owner)
            return;
        if (transform)
            transform->SetTrans(startPos);
        // Update scales this difference by the elapsed fraction; it is fixed here, so later edits
        // of startPos or finalPos take effect only on the next Initialise.
        direction = finalPos - startPos;
        elapsed = 0.0f;
        arrived = false;
        // A panel built earlier is rebuilt.
        const std::vector<GameObject*> children = owner->GetChildren();
        for (GameObject* child : children)
            child->Destroy();

        if (IsTutorialPanel())
        {
            // The tutorial button is not added as a child here; Arrive gives it an absolute place
            // at (0, -50).
            GameObject* next = Instantiate("TutorialCompleteNextBtn", Vector2D(), 0.0f);
            if (next)
                next->setActive(false);
            nextButton = ObjectHandle(next);
            return;
        }
        // Slots 0 to 2 are the labels and slots 3 to 5 the value texts; the value in slot 3 + i
        // belongs to label i.
        static const char* const names[6] = {"CustomersServed", "AverageWT", "GrossRev",
                                             "StatReviewText", "StatReviewText", "StatReviewText"};
        for (int i = 0; i < 6; ++i)
        {
            GameObject* o = Instantiate(names[i], Vector2D(), 0.0f);
            stats[i] = ObjectHandle(o);
            // A missing archetype leaves an empty handle, which Place later skips.
            if (!o)
                continue;
            owner->AddChildren(o);
            // Hidden until Arrive shows it at its fixed place.
            o->setActive(false);
        }
        GameObject* next = Instantiate("NextButton", Vector2D(), 0.0f);
        nextButton = ObjectHandle(next);
        if (next)
        {
            owner->AddChildren(next);
            next->setActive(false);
        }
        const LevelStatsSystem* levelStats = LevelStatsSystem::Instance();
        // Without the stats system the value texts keep the text their archetype gives them.
        if (!levelStats)
            return;
        std::ostringstream wait;
        // With the default float format this is two significant digits: 12.345 prints as "12" and
        // 3.456 prints as "3.5".
        wait.precision(2);
        wait << levelStats->AverageWaitingTime;
        const std::string values[3] = {std::to_string(levelStats->CustomerServed), wait.str(),
                                       AmountText(levelStats->GrossRevenue)};
        for (int i = 0; i < 3; ++i)
            if (Text* t = stats[3 + i].Get<Text>())
                t->SetText(values[i]);
    }

    void Summary::Update()
    {
        // Once Arrive has run, the panel stays put for good.
        if (arrived)
            return;
        // Unscaled: the panel also slides in while a lost level stands still.
        if (elapsed < timeToInterpolate)
        {
            // If timeToInterpolate is 0, the test above fails on the first frame and Arrive runs,
            // so this division never sees a zero.
            if (transform)
                transform->SetTrans(startPos + direction * (elapsed / timeToInterpolate));
            // The position is set before elapsed grows, so the first frame shows the panel exactly
            // at startPos.
            elapsed += fc.getFixedDeltaTime();
            return;
        }
        // The last interpolated frame stops short of finalPos; Arrive snaps the panel onto it.
        Arrive();
    }

    void Summary::Place(GameObject* o, float x, float y) const
    {
        if (!o)
            return;
        // Fixed places on the screen, wherever the panel comes to rest.
        if (Transform* t = o->GetComponent<Transform>())
        {
            // The position is set before parenting, and an object that already has a parent keeps
            // it.
            t->SetTrans(x, y);
            // Children follow the panel from here on.
            if (!t->IsParented())
                t->Parent(GetOwner());
        }
        o->setActive(true);
    }

    void Summary::Arrive()
    {
        if (transform)
            transform->SetTrans(finalPos);
        arrived = true;
        if (IsTutorialPanel())
        {
            if (GameObject* next = nextButton.Get())
            {
                if (Transform* t = next->GetComponent<Transform>())
                    t->SetTrans(0.0f, -50.0f);
                next->setActive(true);
            }
            return;
        }
        for (int i = 0; i < 3; ++i)
        {
            Place(stats[i].Get(), LabelPlaces[i][0], LabelPlaces[i][1]);
            Place(stats[3 + i].Get(), ValuePlaces[i][0], ValuePlaces[i][1]);
        }
        if (GameObject* next = nextButton.Get())
        {
            if (Transform* t = next->GetComponent<Transform>())
            {
                // Unlike the stats, this button is placed relative to finalPos, 400 right and 225
                // down.
                t->SetTrans(finalPos.x + 400.0f, finalPos.y - 225.0f);
                if (!t->IsParented())
                    t->Parent(GetOwner());
            }
            next->setActive(true);
        }
    }
}
