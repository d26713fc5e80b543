// MailBoxSystem: letters from leaving customers, pages and deletion.
#include "Mail/MailBoxSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Core/Archetypes/ArchetypeSystem.h"
#include "Core/Engine/Assets.h"
#include "Core/Engine/DataError.h"
#include "Core/Engine/DataErrorCollector.h"
#include "Core/Engine/Engine.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Graphics/Graphics.h"
#include "Core/Graphics/Sprite.h"
#include "Core/Graphics/Text.h"
#include "Core/Math/Random.h"
#include "Core/Objects/FieldOps.h"
#include "Core/Objects/GameObject.h"
#include "Core/Objects/Transform.h"
#include "Core/UI/BaseButton.h"
#include "HUD/TextFit.h"
#include "Mail/MailDeleteButton.h"
#include "Mail/MailSelectionButton.h"
#include "Mail/MailTexts.h"
#include "StartUp/GameComponentTypes.h"

namespace KiteFramework
{
    namespace
    {
        // World units per unit of scale, and the border of a mail entry.
        constexpr float EntryUnits = 100.0f;
        constexpr float EntryMargin = 20.0f;

        // Returns the resolved Messages folder with a trailing slash; LoadTexts builds both the
        // LMessages folder path and the types.txt path on it.
        std::string MessagesFolder()
        {
            return Assets::Resolve("Messages") + "/";
        }

        // The type number of a letters file: its whole stem in decimal.
        bool TypeOf(const std::filesystem::path& file, int& type)
        {
            // Only a stem of one to six decimal digits is accepted, so std::stoi never meets a
            // sign, a letter or a value past int. For example, "7.txt" gives type 7, "0007.txt"
            // also gives 7, and "a7.txt" or "1234567.txt" is rejected.
            const std::string stem = file.stem().string();
            if (stem.empty() || stem.size() > 6 || stem.find_first_not_of("0123456789") != std::string::npos)
                return false;
            type = std::stoi(stem);
            return true;
        }

        // A text shown on a panel stays inside the panel's frame: its box is
        // the object's quad (its scale in world units) less a margin.
        constexpr float PanelInside = 0.9f;

        // Sets the text's clip box to 90% of the object's quad in pixels, using absolute scale so
        // a mirrored object still gets a positive box. For example, scale (4, -2) at 100 pixels
        // per unit gives a box of 360 by 180. Without a graphics system, 100 pixels per unit is
        // assumed. An object lacking either a Text or a Transform is left alone.
        void ClipToSprite(GameObject* o)
        {
            Text* text = o ? o->GetComponent<Text>() : nullptr;
            Transform* t = o ? o->GetComponent<Transform>() : nullptr;
            if (!text || !t)
                return;
            const float unit = GRAPHICS ? static_cast<float>(GRAPHICS->pixelsPerUnit) : 100.0f;
            const Vector2D scale = t->GetScaleVec();
            text->SetClipBox(Vector2D(std::fabs(scale.x) * unit * PanelInside, std::fabs(scale.y) * unit * PanelInside));
        }

        // Instantiates the archetype at (x, y), gives it the depth and hangs it under the parent.
        // It returns null when instantiation fails, and every caller copes with a null result.
        GameObject* Child(GameObject* parent, const char* archetype, float x, float y, float depth,
                          float rotation = 0.0f)
        {
            GameObject* o = Instantiate(archetype, Vector2D(x, y), rotation);
            if (!o)
                return nullptr;
            if (Transform* t = o->GetComponent<Transform>())
                t->SetDepth(depth);
            if (parent)
                o->AddParent(parent);
            return o;
        }
    }

    // Texts are read once per new mailbox, so each construction rescans the Messages folder.
    // Copies share the original's texts instead.
    MailBoxSystem::MailBoxSystem() : Script(CT_MailBoxSystem)
    {
        LoadTexts();
    }

    // A copy becomes the current one, as a new one does.
    MailBoxSystem::MailBoxSystem(const MailBoxSystem& other)
        : Script(other), CurrentInstance<MailBoxSystem>(), threshold(other.threshold), letters(other.letters),
          typeNames(other.typeNames), contents(other.contents), menuParent(other.menuParent),
          prevButton(other.prevButton), nextButton(other.nextButton), selected(other.selected) {}

    // Exposes the threshold used by AddMail: the number of calls for one type that releases a
    // single letter.
    void MailBoxSystem::ListFields(FieldVisitor& v)
    {
        v.Add("threshold", threshold, {"Threshold", FieldWidget::Input, 1.0f});
    }

    GameComponent* MailBoxSystem::Clone() const
    {
        // The copy keeps the texts: letters come only from the constructor.
        return new MailBoxSystem(*this);
    }

    void MailBoxSystem::LoadTexts()
    {
        namespace fs = std::filesystem;
        // Problems of the mail files are reported, but they are not the
        // scene's: a scene that made a mailbox is still read whole.
        DataErrorCollector mailProblems;
        // Both tables are emptied first, so a second load replaces the earlier texts rather than
        // merging with them.
        letters.clear();
        typeNames.clear();
        const std::string folder = MessagesFolder();
        std::error_code ec;
        const fs::path lettersFolder = fs::path(folder) / "LMessages";
        // The error_code overload keeps a failing filesystem check from throwing; any failure
        // counts as a missing folder.
        if (!fs::is_directory(lettersFolder, ec))
            ReportDataError(lettersFolder.generic_string(), "folder not found; the mailbox gets no letters");
        else
        {
            const std::vector<std::string> names = Assets::ListFolder(lettersFolder.generic_string());
            // An empty folder is only reported; the loop below then does nothing.
            if (names.empty())
                ReportDataError(lettersFolder.generic_string(), "holds no letter files; the mailbox gets no letters");
            for (const std::string& name : names)
            {
                const fs::path file = lettersFolder / name;
                int type = 0;
                if (!TypeOf(file, type))
                {
                    ReportDataError(file.generic_string(), "name is not a mail type number; skipped");
                    continue;
                }
                std::vector<std::string> texts;
                // A file that ReadLines rejects adds no entry, so that type has no letters and
                // AddMail sends nothing for it. Two files naming the same type, such as "7" and
                // "07", overwrite each other, and the one listed later wins.
                if (MailTexts::ReadLines(file.generic_string(), MailTexts::LetterLength, texts))
                    letters[type] = std::move(texts);
            }
        }
        const fs::path types = fs::path(folder) / "types.txt";
        // Line N of types.txt is the title of type N, because GetTypeName indexes this vector by
        // type. The result of the read is not checked.
        MailTexts::ReadLines(types.generic_string(), MailTexts::TitleLength, typeNames);
    }

    int MailBoxSystem::GetCounter(int type) const
    {
        // Uses find, not operator[], so asking about an unseen type creates no counter and simply
        // reads 0.
        auto it = counters.find(type);
        return it == counters.end() ? 0 : it->second;
    }

    const std::vector<std::string>& MailBoxSystem::GetLetters(int type) const
    {
        // Returns a shared static empty vector for an unknown type, so callers may hold the
        // reference without the map gaining an entry.
        static const std::vector<std::string> none;
        auto it = letters.find(type);
        return it == letters.end() ? none : it->second;
    }

    std::string MailBoxSystem::GetTypeName(int type) const
    {
        // A type past the end of the titles has an empty title.
        return type >= 0 && static_cast<std::size_t>(type) < typeNames.size() ? typeNames[type] : std::string();
    }

    void MailBoxSystem::OnStart()
    {
        // The menu is built even when no object named "Mailbox" exists; it is then simply left
        // without a parent.
        GameObject* mailbox = FACTORY ? FACTORY->FindObjByName("Mailbox") : nullptr;
        GameObject* parent = Instantiate("MailboxMenuParent", Vector2D(), 0.0f);
        menuParent = ObjectHandle(parent);
        // If the parent cannot be made, menuParent holds an empty handle. Every later use checks
        // that handle.
        if (!parent)
            return;
        if (mailbox)
            parent->AddParent(mailbox);
        Child(parent, "MailMenuBG", -443.1654f, 20.1438f, 10.0f);
        contents = ObjectHandle(Child(parent, "MailContents", 264.748f, 27.3381f, 10.0f));
        ClipToSprite(contents.Get());
        Child(parent, "MailCloseBtn", -185.6115f, 362.5899f, 9.0f);
        prevButton = ObjectHandle(Child(parent, "MailPrevBtn", -431.0f, 190.0f, 9.0f));
        nextButton = ObjectHandle(Child(parent, "MailNextBtn", -431.0f, -355.0f, 9.0f, 180.0f));
        for (int i = 0; i < PageSize; ++i)
        {
            // Each delete button's y follows the same formula as the rows in LayoutMails, so
            // button i sits beside the entry in slot i of any page. Slot 0 is at y 120, slot 1 at
            // 20 and slot 2 at -80. The index stored on the button is later passed to DeleteMail
            // as the slot.
            GameObject* del = Child(parent, "MailDeleteBtn", -701.0f, 20.0f - (i - 1) * 100.0f, 7.0f);
            if (MailDeleteButton* b = del ? del->GetComponent<MailDeleteButton>() : nullptr)
                b->index = i;
        }
        // The menu starts hidden, and its entries are shown only through the page methods.
        parent->setActive(false);
    }

    void MailBoxSystem::AddBadMail(int stall)
    {
        // Only stalls 1 to 8 are mapped onto a preference mail type; any other stall number is
        // ignored.
        if (stall >= 1 && stall <= 8)
            AddMail(stall + PreferenceOffset);
    }

    void MailBoxSystem::AddMail(int type)
    {
        // Fire bubbles are dropped by the customer; type 8 here is the
        // preference for stall 1.
        int& counter = counters[type];
        counter += 1;
        if (counter < threshold)
            return;
        // The count resets before the letters are looked up, so a type without letters still
        // restarts its count.
        counter = 0;
        const std::vector<std::string>& texts = GetLetters(type);
        // A type without letters sends nothing.
        if (texts.empty())
            return;
        GameObject* entry = Instantiate("MailboxButton2", Vector2D(), 0.0f);
        if (!entry)
            return;
        if (Transform* t = entry->GetComponent<Transform>())
            t->SetDepth(7.1f);
        // A new entry starts inactive so it does not show through a page that is currently open;
        // ShowPage or TriggerActive turns it on.
        entry->setActive(false);
        // The modulo cannot divide by zero because an empty text list has already returned.
        const unsigned index = static_cast<unsigned>(GENRANDNUM::Rand()) % texts.size();
        if (MailSelectionButton* b = entry->GetComponent<MailSelectionButton>())
        {
            b->type = type;
            b->msg_id = index;
        }
        if (Text* t = entry->GetComponent<Text>())
        {
            // A long title is cut to the entry, clear of its border on both
            // sides of where the text is centred.
            const Transform* box = entry->GetComponent<Transform>();
            // The usable width is the entry width minus twice the text's horizontal offset and the
            // margin. For example, a scale of 3 gives 300 units; with an offset of 10 the width is
            // 300 - 2 * (10 + 20) = 240. With no Transform, or with a width of zero or less, the
            // full title is used uncut.
            const float width = box ? box->GetScaleVec().x * EntryUnits -
                                          2.0f * (std::fabs(t->GetOffset().x) + EntryMargin)
                                    : 0.0f;
            const std::string& name = GetTypeName(type);
            t->SetText(width > 0.0f ? TextFit::Ellipsis(name, t->Scale(), width) : name);
        }
        ClipToSprite(entry);
        // Dead handles are dropped before inserting, so positions count only live entries. The
        // newest mail goes to index 0, the top row of the first page, and pushes older ones back.
        PruneMails();
        mails.emplace_front(entry);
        if (GameObject* parent = menuParent.Get())
            entry->AddParent(parent);
        // Every entry is repositioned, because the insertion at the front shifted each index by
        // one.
        LayoutMails();
    }

    void MailBoxSystem::PruneMails()
    {
        for (auto it = mails.begin(); it != mails.end();)
            it = it->Get() ? it + 1 : mails.erase(it);
    }

    void MailBoxSystem::LayoutMails()
    {
        // The row within a page is i % PageSize, and its y is 20 - (row - 1) * 100. Rows on later
        // pages reuse the same positions as those on the first page, since only one page is active
        // at a time.
        for (std::size_t i = 0; i < mails.size(); ++i)
            if (Transform* t = mails[i].Get<Transform>())
                t->SetTrans(-431.0f, 20.0f - static_cast<float>(static_cast<int>(i % PageSize) - 1) * 100.0f);
    }

    void MailBoxSystem::ShowMail(int type, int index, BaseButton* button)
    {
        const std::vector<std::string>& texts = GetLetters(type);
        // An index outside the type's letters changes nothing, not even the selection.
        if (index < 0 || static_cast<std::size_t>(index) >= texts.size())
            return;
        if (GameObject* c = contents.Get())
        {
            if (Text* t = c->GetComponent<Text>())
                t->SetText(texts[index]);
            c->setActive(true);
        }
        // The previously selected entry goes back to its default sprite, and the new one keeps its
        // pressed sprite, so exactly one entry looks selected. A null button clears the selection
        // without highlighting anything.
        if (GameObject* old = selected.Get())
            if (BaseButton* b = old->GetComponent<BaseButton>())
                if (Sprite* s = old->GetComponent<Sprite>())
                    s->InGameSet(b->GetDefaultPath());
        selected = ObjectHandle(button ? button->GetOwner() : nullptr);
        if (button && button->GetOwner())
            if (Sprite* s = button->GetOwner()->GetComponent<Sprite>())
                s->InGameSet(button->GetMouseDownPath());
    }

    void MailBoxSystem::ShowPage(int page, bool show)
    {
        // Walks indexes page * PageSize to page * PageSize + PageSize - 1; each index for which
        // GetMail yields an object is switched.
        for (int i = page * PageSize; i < page * PageSize + PageSize; ++i)
            if (GameObject* o = GetMail(static_cast<std::size_t>(i)))
                o->setActive(show);
    }

    void MailBoxSystem::ChangePage(bool previous)
    {
        // Pruning first makes the page bounds count only live entries.
        PruneMails();
        if (previous && currentPage == 0)
            return;
        // Next never leads to an empty page.
        if (!previous && static_cast<std::size_t>((currentPage + 1) * PageSize) >= mails.size())
            return;
        // The old page is hidden before the new one is shown, so the two pages never show
        // together.
        ShowPage(currentPage, false);
        currentPage += previous ? -1 : 1;
        ShowPage(currentPage, true);
    }

    void MailBoxSystem::ShowFirstPage()
    {
        PruneMails();
        // Hides entries on every page, not just the current one, then returns to page 0.
        for (const ObjectHandle& h : mails)
            if (GameObject* o = h.Get())
                o->setActive(false);
        currentPage = 0;
        ShowPage(0, true);
    }

    void MailBoxSystem::TriggerActive()
    {
        // Reactivates the entries of the current page without changing the page or hiding any
        // other entry.
        ShowPage(currentPage, true);
    }

    void MailBoxSystem::DeleteMail(int slot)
    {
        PruneMails();
        // The slot is the delete button's index within the page; it is turned into a position in
        // the whole list.
        const int i = currentPage * PageSize + slot;
        if (slot < 0 || i < 0 || static_cast<std::size_t>(i) >= mails.size())
            return;
        GameObject* entry = mails[i].Get();
        // When the deleted entry is the one on show, the letter panel is hidden and the selection
        // dropped, so ShowMail will not later reset the sprite of a destroyed object.
        if (selected == entry)
        {
            selected.Reset();
            if (GameObject* c = contents.Get())
                c->setActive(false);
        }
        // The entry is detached from the menu before it is destroyed, and is then erased from the
        // list.
        if (GameObject* parent = menuParent.Get())
            parent->RemoveChildren(entry);
        entry->Destroy();
        mails.erase(mails.begin() + i);
        // Later entries move up one place, so the first entry of the next page slides onto the
        // current page; ShowPage then activates it.
        LayoutMails();
        ShowPage(currentPage, true);
    }
}
