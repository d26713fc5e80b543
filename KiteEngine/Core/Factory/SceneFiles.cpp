// GameObjectFactory: scene index files and per-object component files.
// Saving writes every new file beside the old ones first and moves them into
// place only when all were written, so a failed save loses nothing.
#include "Core/Factory/GameObjectFactory.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <system_error>

#include "Core/Engine/Assets.h"
#include "Core/Engine/DataError.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/XMLFile.h"
#include "Core/Factory/SceneCommit.h"
#include "Core/Factory/UneditedText.h"
#include "Core/Graphics/Graphics.h"
#include "Core/Graphics/Mesh.h"
#include "Core/Objects/ComponentCreator.h"
#include "Core/Objects/GameObject.h"
#include "Core/Scenes/SceneManager.h"
#include "Core/XMLSerialisation/XMLSerialisation.h"

namespace fs = std::filesystem;

namespace KiteFramework
{
    namespace
    {
        // CommitFile expects the staged copy of a file at the file's path with this suffix added,
        // and renames it from there onto the path.
        const char* const TempSuffix = ".tmp";

        // The texts of a file read in the editor are compared and saved with
        // each float in its shortest form: a value edited to 0.9 is written
        // "0.9", as a developer would type it.
        class ShortestFloatsWhileAlive
        {
        public:
            // The value SetShortestFloatTexts returns on being switched on is handed back on
            // destruction, so the setting is restored when the scope ends, including any setting
            // an enclosing scope made.
            ShortestFloatsWhileAlive() : was(SetShortestFloatTexts(true)) {}
            ~ShortestFloatsWhileAlive() { SetShortestFloatTexts(was); }
            // Copying is deleted so that the earlier setting is restored exactly once.
            ShortestFloatsWhileAlive(const ShortestFloatsWhileAlive&) = delete;
            ShortestFloatsWhileAlive& operator=(const ShortestFloatsWhileAlive&) = delete;

        private:
            const bool was;
        };
    }

    std::string GameObjectFactory::PrintDocument(XMLDocument& document)
    {
        // With no file given, the printer builds the text in memory; false asks for the indented,
        // non-compact layout.
        XMLPrinter printer(nullptr, false);
        document.Print(&printer);
        // CStrSize counts the terminating NUL, so one is taken off; an empty printer gives 0
        // rather than a wrapped-round size.
        const std::size_t size = static_cast<std::size_t>(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
        return std::string(printer.CStr(), size);
    }

    // Unless the file already holds exactly the text, writes it to a
    // temporary beside the file; CommitFile moves it into place. An
    // unchanged file is never rewritten.
    GameObjectFactory::FileStage GameObjectFactory::StageText(const std::string& text, const std::string& path)
    {
        // SceneCommit's description of a failure is not passed on from here; callers only learn
        // that the stage failed.
        std::string problem;
        switch (SceneCommit::StageFile(path, text, problem))
        {
        case SceneCommit::Stage::Unchanged:
            return FileStage::Unchanged;
        case SceneCommit::Stage::Staged:
            return FileStage::Staged;
        case SceneCommit::Stage::Failed:
            // A failure, or any value not listed, ends as FileStage::Failed.
            break;
        }
        return FileStage::Failed;
    }

    GameObjectFactory::FileStage GameObjectFactory::StageDocument(XMLDocument& document, const std::string& path)
    {
        return StageText(PrintDocument(document), path);
    }

    bool GameObjectFactory::CommitFile(const std::string& path)
    {
        std::error_code ec;
        // On success the staged text replaces the old file in a single rename.
        fs::rename(path + TempSuffix, path, ec);
        if (!ec)
            return true;
        ReportDataError(path, "cannot be replaced: " + ec.message());
        // The temporary is removed so that no leftover is found beside the file later; the result
        // of this removal is not checked.
        fs::remove(path + TempSuffix, ec);
        return false;
    }

    bool GameObjectFactory::IsValidFileName(const std::string& name)
    {
        // The NUL is searched for only because the set is built with an explicit length of 3; a
        // plain "/\\\0" literal would stop before it. The ".." test rejects it anywhere in the
        // name, so "a..b" is refused too.
        return !name.empty() && name != "." && name.find("..") == std::string::npos &&
               name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    }

    std::string GameObjectFactory::GOLevelPathParser(const std::string& file, const std::string& sceneName) const
    {
        // Beside the scene's index file, in whichever tree that was found.
        const std::string index = Assets::Resolve("Scenes/" + sceneName + ".xml");
        // The last four characters, ".xml", are dropped to name the scene's folder: an index
        // resolved to ".../Scenes/Forest.xml" gives ".../Scenes/Forest/12.xml" for file "12.xml".
        return index.substr(0, index.size() - 4) + "/" + file;
    }

    std::string GameObjectFactory::ArchetypePathParser(const std::string& file) const
    {
        return Assets::Resolve("Archetypes/" + file);
    }

    void GameObjectFactory::AddSharedMesh(GameObject* o)
    {
        // With no graphics system, or no mesh at index 0, the object gets no mesh.
        if (GRAPHICS)
            if (Mesh* mesh = GRAPHICS->GetMesh(0))
                o->AddComponent(mesh);
    }

    void GameObjectFactory::BuildComponentDocument(GameObject* o, XMLDocument& document)
    {
        // Components are written in the order GetAllComponentsList gives, each as an element named
        // after its creator and filled by the component's own XMLSerialise.
        XMLElement* root = document.NewElement("Components");
        document.InsertEndChild(root);
        for (GameComponent* c : o->GetAllComponentsList())
        {
            // The mesh is never written, because loading gives every object the shared mesh again
            // through AddSharedMesh.
            if (c->GetComponentTypeId() == CT_Mesh)
                continue;
            const std::string typeName = GetCreatorName(c->GetComponentTypeId());
            if (typeName.empty())
            {
                // Without a registered name the component could never be read back.
                ReportDataError("Object " + std::to_string(o->id) + " \"" + o->name + "\"",
                                "component type " + std::to_string(static_cast<int>(c->GetComponentTypeId())) +
                                    " has no creator; not written");
                continue;
            }
            XMLElement* element = document.NewElement(typeName.c_str());
            c->XMLSerialise(element, &document);
            root->InsertEndChild(element);
        }
    }

    GameObjectFactory::FileStage GameObjectFactory::WriteComponentFile(GameObject* o, const std::string& path)
    {
        // This is printed with the current float setting, not the shortest forms, and without the
        // unedited-text handling that ComponentText adds.
        XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        BuildComponentDocument(o, document);
        return StageDocument(document, path);
    }

    std::string GameObjectFactory::PrintedForComparison(GameObject* o)
    {
        // Both the snapshot taken at load and every later comparison are printed through here, so
        // an object nobody touched prints the same text both times.
        ShortestFloatsWhileAlive shortest;
        XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        BuildComponentDocument(o, document);
        return PrintDocument(document);
    }

    bool GameObjectFactory::ComponentText(GameObject* o, std::string& text)
    {
        XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        auto stored = storedForms.find(o);
        // Outside the editor, or before RememberLoadedScene has run, there is no snapshot to
        // compare with, so the components are printed as they are.
        if (stored == storedForms.end() || !stored->second.hasLoaded)
        {
            BuildComponentDocument(o, document);
            text = PrintDocument(document);
            return true;
        }
        const StoredForm& form = stored->second;
        {
            // This is printed with the shortest floats, like form.loaded, so the two texts can be
            // compared directly.
            ShortestFloatsWhileAlive shortest;
            BuildComponentDocument(o, document);
            text = PrintDocument(document);
        }
        if (text == form.loaded)
        {
            // Unedited: the file's own text, also when it could not be read
            // whole; a file that could not be read at all stays missing.
            text = form.original;
            // False only when the file could not be read at all; PrintLevel then gives the object
            // no text, so its file is not written.
            return !form.unread;
        }
        // Edited: only the fields that changed since loading are new.
        XMLDocument loaded(true, tinyxml2::PRESERVE_WHITESPACE);
        XMLDocument original(true, tinyxml2::PRESERVE_WHITESPACE);
        // If either stored text does not parse, the freshly printed text already in text is used
        // whole.
        if (loaded.Parse(form.loaded.data(), form.loaded.size()) != XML_SUCCESS ||
            original.Parse(form.original.data(), form.original.size()) != XML_SUCCESS)
            return true;
        // The fresh document is walked together with the loaded snapshot and the file's own text,
        // then printed again.
        KeepUneditedText(document.RootElement(), loaded.RootElement(), original.RootElement());
        text = PrintDocument(document);
        return true;
    }

    std::vector<std::string> GameObjectFactory::EditedIncompleteObjects()
    {
        // These are objects whose files gave data errors while loading and whose components now
        // print differently from their snapshot, labelled as SaveLevel labels unwritten objects.
        std::vector<std::string> edited;
        for (GameObject* o : ObjectsInIndexOrder())
        {
            auto stored = storedForms.find(o);
            if (stored != storedForms.end() && stored->second.incomplete && stored->second.hasLoaded &&
                PrintedForComparison(o) != stored->second.loaded)
                edited.push_back("object " + std::to_string(o->id) + " \"" + o->name + "\"");
        }
        return edited;
    }

    std::vector<GameObject*> GameObjectFactory::ObjectsInIndexOrder() const
    {
        // Ordinary objects by id, then user-interface objects by id; in the
        // editor, objects read from the scene keep the order its index gave
        // them, and new ones follow.
        std::vector<GameObject*> all;
        all.reserve(objects.size() + uiObjects.size());
        // The ordinary map is read before the user-interface map, so all ordinary objects come
        // first.
        for (const ObjectMap* m : {&objects, &uiObjects})
            for (const auto& entry : *m)
                all.push_back(entry.second);
        // Outside the editor loadedOrder stays empty, and the map order is the index order.
        if (loadedOrder.empty())
            return all;
        auto place = [this](const GameObject* o) {
            auto it = loadedOrder.find(o);
            // An object not read from the scene gets the largest size_t and so sorts after all
            // read ones. stable_sort keeps such objects in map order among themselves: with A at
            // 0, B at 1 and a new C, the order is A, B, C.
            return it == loadedOrder.end() ? std::numeric_limits<std::size_t>::max() : it->second;
        };
        std::stable_sort(all.begin(), all.end(),
                         [&place](const GameObject* a, const GameObject* b) { return place(a) < place(b); });
        return all;
    }

    bool GameObjectFactory::KeepsFileTexts()
    {
        // Without an engine, file texts are never kept.
        return ENGINE && ENGINE->GetEngineStatus(ES_EDITORVIEW);
    }

    void GameObjectFactory::RememberLoadedScene(const std::string& indexText)
    {
        for (auto& entry : storedForms)
        {
            // This must run after the scene's objects exist: each stored form's snapshot is the
            // object's component text as it stands right after loading.
            entry.second.loaded = PrintedForComparison(const_cast<GameObject*>(entry.first));
            entry.second.hasLoaded = true;
        }
        // The index form is reset before PrintLevel, so while that runs hasLoaded is false and
        // texts[""] holds the freshly printed index rather than the file's own text.
        indexForm = StoredForm();
        indexForm.original = indexText;
        SceneTexts texts = PrintLevel();
        indexForm.loaded = texts[""];
        indexForm.hasLoaded = true;
    }

    GameObjectFactory::SceneTexts GameObjectFactory::PrintLevel()
    {
        // File names map to their texts: "<id>.xml" for each object's components, and the empty
        // name for the scene index.
        SceneTexts texts;
        XMLDocument index(true, tinyxml2::PRESERVE_WHITESPACE);
        XMLElement* root = index.NewElement("Scene");
        index.InsertEndChild(root);
        for (GameObject* o : ObjectsInIndexOrder())
        {
            std::string text;
            // An object whose ComponentText is false gets no file text but still gets its element
            // in the index.
            if (ComponentText(o, text))
                texts[std::to_string(o->id) + ".xml"] = std::move(text);
            root->InsertEndChild(MakeObjectElement(&index, o));
        }
        std::string indexText = PrintDocument(index);
        // An index unchanged since loading is given back byte for byte, so staging finds it
        // unchanged and leaves the file alone.
        if (indexForm.hasLoaded && indexText == indexForm.loaded)
            indexText = indexForm.original;
        texts[""] = indexText;
        return texts;
    }

    XMLElement* GameObjectFactory::MakeObjectElement(XMLDocument* document, const GameObject* o)
    {
        // These are the attributes UnserialiseGameObject reads back.
        XMLElement* element = document->NewElement("GameObject");
        element->SetAttribute("name", o->name.c_str());
        element->SetAttribute("objectId", o->id);
        element->SetAttribute("parentId", o->parentId);
        element->SetAttribute("active", o->active);
        element->SetAttribute("layerTag", o->layerTag);
        return element;
    }

    XMLElement* GameObjectFactory::SerialiseGameObject(XMLDocument* document, GameObject* o, const std::string& folder)
    {
        if (!document || !o)
            return nullptr;
        const std::string path = folder + "/" + std::to_string(o->id) + ".xml";
        std::string text;
        // An object whose file could not be read keeps its index entry, and its file is left
        // untouched.
        if (!ComponentText(o, text))
            return MakeObjectElement(document, o);
        FileStage stage = StageText(text, path);
        // Returns null when staging fails or the staged file cannot be moved into place; an
        // unchanged file needs no commit.
        if (stage == FileStage::Failed || (stage == FileStage::Staged && !CommitFile(path)))
            return nullptr;
        return MakeObjectElement(document, o);
    }

    bool GameObjectFactory::SerialiseLevel()
    {
        if (SCENEMNGR)
            return SerialiseLevel(SCENEMNGR->GetCurrentSceneName());
        ReportDataError("Save", "no scene manager, so no current scene name");
        return false;
    }

    bool GameObjectFactory::SerialiseLevel(const std::string& name)
    {
        // The details of the SaveResult are dropped; only whether the save succeeded is returned.
        return SaveLevel(name).saved;
    }

    GameObjectFactory::SaveResult GameObjectFactory::SaveLevel(const std::string& name)
    {
        SaveResult result;
        // A name that could reach outside the scenes folder, or contain a separator or NUL, is
        // refused before any folder is made.
        if (!IsValidFileName(name))
        {
            result.problem = "\"" + name + "\" is not a usable scene name";
            ReportDataError("Save", result.problem);
            return result;
        }
        // Saved where scenes are read from.
        const std::string scenes = Assets::Resolve("Scenes") + "/";
        const std::string folder = scenes + name;
        std::error_code ec;
        // The error from creating the folders is not checked here; whether the folder exists
        // afterwards is what decides.
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec))
        {
            result.problem = "cannot create the folder \"" + folder + "\"" + (ec ? ": " + ec.message() : "");
            ReportDataError("Save", result.problem);
            return result;
        }

        // A save of this name cut short before is made whole first, so that
        // its leftovers do not mix with this one.
        for (const std::string& what : SceneCommit::Recover(scenes, name))
            ReportDataError("Scene \"" + name + "\"", what);

        // Every changed file is written as a temporary first; none replaces
        // its old version until all were written. The index goes last.
        const SceneTexts texts = PrintLevel();
        // An object missing from texts is one whose file could not be read; it is listed so the
        // caller knows its file was not rewritten.
        for (GameObject* o : ObjectsInIndexOrder())
            if (!texts.count(std::to_string(o->id) + ".xml"))
                result.unwritten.push_back("object " + std::to_string(o->id) + " \"" + o->name + "\"");
        SceneCommit commit(scenes, name);
        // The component files this save writes, which StaleFiles must not remove.
        std::set<std::string> keep;
        bool ok = true;
        for (const auto& entry : texts)
        {
            if (entry.first.empty())
                continue;
            keep.insert(entry.first);
            // Once a write fails, ok is false and the && skips every later write.
            ok = ok && commit.Write(name + "/" + entry.first, entry.second) != SceneCommit::Stage::Failed;
        }
        // The index is staged after every object file.
        ok = ok && commit.Write(name + ".xml", texts.at("")) != SceneCommit::Stage::Failed;
        if (!ok)
        {
            result.problem = commit.Problem();
            ReportDataError("Save", "scene \"" + name + "\" was not saved; its files are unchanged");
            return result;
        }
        // The files of objects that no longer exist go with the rest.
        for (const std::string& stale : StaleFiles(folder, ".xml", keep))
            commit.Remove(name + "/" + stale);

        // Only here do the staged files replace the old ones and the stale files get removed.
        const SceneCommit::Outcome outcome = commit.Commit();
        result.saved = outcome.saved;
        result.newFiles = outcome.newFiles;
        result.problem = commit.Problem();
        if (!result.saved)
            ReportDataError("Save", "scene \"" + name + "\" was not saved; " +
                                        (result.newFiles.empty() ? std::string("its files are unchanged")
                                                                 : "some of its files hold the new save"));
        return result;
    }

    // Lists the files directly in folder that end with extension and are not named in keep;
    // subfolders are skipped and a listing problem is ignored. With keep {"3.xml"} and a folder
    // holding 3.xml, 7.xml and notes.txt, it gives {"7.xml"}.
    std::vector<std::string> GameObjectFactory::StaleFiles(const std::string& folder, const std::string& extension,
                                                           const std::set<std::string>& keep)
    {
        std::string problem;
        std::vector<std::string> stale;
        for (const Assets::Entry& entry : Assets::Entries(folder, problem))
        {
            const std::string& file = entry.name;
            // The size check comes first so compare is never asked to start before the beginning
            // of a short name.
            if (!entry.folder && file.size() >= extension.size() &&
                file.compare(file.size() - extension.size(), extension.size(), extension) == 0 && !keep.count(file))
                stale.push_back(file);
        }
        return stale;
    }

    GameObject* GameObjectFactory::UnserialiseGameObject(XMLElement* element, const std::string& sceneName)
    {
        if (!element)
            return nullptr;
        const std::string where = "Scene \"" + sceneName + "\"";
        const char* nameText = element->Attribute("name");
        // A missing name attribute becomes an empty name.
        const std::string name = nameText ? nameText : "";

        unsigned id = 0;
        tinyxml2::XMLError idResult = element->QueryUnsignedAttribute("objectId", &id);
        // The unsigned conversion takes "-1" as the largest id, after which
        // numbering new objects would wrap round to 0.
        const char* idText = element->Attribute("objectId");
        // Leading whitespace is skipped so that " -1" is caught as negative as well.
        while (idText && std::isspace(static_cast<unsigned char>(*idText)))
            ++idText;
        if (idText && *idText == '-')
            idResult = tinyxml2::XML_WRONG_ATTRIBUTE_TYPE;
        // Id 0 is refused like a malformed id, because 0 is what marks an object that still needs
        // a new id.
        if (idResult != XML_SUCCESS || id == 0)
        {
            ReportDataError(where, "object \"" + name + "\": " +
                                       (idResult == tinyxml2::XML_NO_ATTRIBUTE ? "no objectId"
                                                                               : "objectId is not a positive number") +
                                       "; it gets a new id");
            // The query may have written a partial value; 0 sends the object down the path for new
            // ids.
            id = 0;
        }
        else if (FindObjectWithId(id))
        {
            // The first object read with an id keeps it; any later one with the same id is not
            // created at all.
            ReportDataError(where, "object " + std::to_string(id) + " \"" + name + "\": duplicate objectId; object dropped");
            return nullptr;
        }

        // In the editor the file's own text is kept for later saves, also
        // when it could not be read whole.
        std::string text;
        const std::string path = GOLevelPathParser(std::to_string(id) + ".xml", sceneName);
        // Any data error reported during LoadComponents marks the object as incomplete.
        const std::size_t reportsBefore = DataErrorsReported();
        GameObject* o = id != 0 ? LoadComponents(path, where + ": object " + std::to_string(id),
                                                 KeepsFileTexts() ? &text : nullptr)
                                : CreateEmptyCompositionWithoutID();
        const bool incomplete = id != 0 && DataErrorsReported() != reportsBefore;
        // A form is stored only when there is file text to keep or the file gave errors; objects
        // with new ids load no file, so they are never incomplete.
        if (KeepsFileTexts() && (!text.empty() || incomplete))
        {
            StoredForm& form = storedForms[o];
            // unread is set only when nothing was read and the asset layer gives a reason the file
            // cannot be read; ComponentText then withholds the object's text.
            form.unread = incomplete && text.empty() && !Assets::Unreadable(path).empty();
            form.incomplete = incomplete;
            form.original = std::move(text);
        }
        if (KeepsFileTexts())
            loadedOrder.emplace(o, loadedOrder.size());
        if (id == 0)
            AddSharedMesh(o);
        o->name = name;

        bool active = true;
        // A missing attribute leaves the default of true and is not reported; only text that is
        // not a boolean is reported.
        if (element->QueryBoolAttribute("active", &active) == tinyxml2::XML_WRONG_ATTRIBUTE_TYPE)
            ReportDataError(where, "object " + std::to_string(id) + ": \"active\" is not true or false");
        o->SetActiveFlag(active);
        unsigned parentId = 0;
        if (element->QueryUnsignedAttribute("parentId", &parentId) == tinyxml2::XML_WRONG_ATTRIBUTE_TYPE)
            ReportDataError(where, "object " + std::to_string(id) + ": \"parentId\" is not a number");
        o->parentId = parentId;
        int layerTag = 0;
        if (element->QueryIntAttribute("layerTag", &layerTag) == tinyxml2::XML_WRONG_ATTRIBUTE_TYPE)
            ReportDataError(where, "object " + std::to_string(id) + ": \"layerTag\" is not a number");
        o->layerTag = layerTag;

        if (id == 0)
        {
            // Objects without a usable id are returned and collected in pendingIds; they are not
            // registered under an id here.
            pendingIds.push_back(o);
            return o;
        }
        o->id = id;
        IdUnserialisedObject(o);
        // Ids are kept as stored (other components refer to them); the next
        // new object is numbered after the highest.
        counter = std::max(counter, id);
        return o;
    }

    GameObject* GameObjectFactory::UnserialiseGameObjectComponents(const std::string& path)
    {
        // Components are read from a file that is not part of a scene, so no text is kept and the
        // report names the file.
        return LoadComponents(path, "File \"" + path + "\"");
    }

    GameObject* GameObjectFactory::LoadComponents(const std::string& path, const std::string& where, std::string* text)
    {
        GameObject* o = CreateEmptyCompositionWithoutID();
        XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        XMLElement* root = nullptr;
        const bool read = LoadXMLFile(document, path, where, text);
        // An unreadable file leaves root null, so the loop never runs and the object holds only
        // the shared mesh.
        if (read && !(root = document.FirstChildElement("Components")))
            ReportDataError(where, "\"" + path + "\" has no \"Components\" root");

        for (XMLElement* e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        {
            const std::string typeName = e->Name() ? e->Name() : "";
            ComponentCreator* creator = GetCreator(typeName);
            if (!creator)
            {
                ReportDataError(where, "unknown component \"" + typeName + "\"");
                continue;
            }
            GameComponent* c = nullptr;
            try
            {
                c = creator->Create();
                // A creator that returns nothing is skipped without a report.
                if (!c)
                    continue;
                c->SetComponentTypeId(creatorNames[typeName]);
                // Each component reads from the first child of its element, which is null when the
                // element is empty.
                c->XMLUnSerialise(e->FirstChildElement());
            }
            catch (const std::exception& error)
            {
                ReportDataError(where, "component \"" + typeName + "\" could not be read: " + error.what());
                // The component is deleted before the next element is read, so a component that
                // threw never reaches the object.
                delete c;
                continue;
            }
            // The object refuses a component when it already has one of that kind; only the first
            // of each kind is kept.
            if (!o->AddComponent(c))
            {
                ReportDataError(where, "second \"" + typeName + "\" component ignored");
                delete c;
            }
        }
        AddSharedMesh(o);
        return o;
    }
}
