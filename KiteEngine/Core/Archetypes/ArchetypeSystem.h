// ArchetypeSystem: the named object templates read from Assets/Archetypes
// once the first scene is on the screen (or when first asked for, if that
// is sooner), and Instantiate, which clones one into the running scene.
#pragma once

#include <map>
#include <string>

#include "Core/Engine/System.h"
#include "Core/Math/Vector2D.h"

namespace KiteFramework
{
    class GameObject;

    class ArchetypeSystem : public System
    {
    public:
        using ArchetypeMap = std::map<std::string, GameObject*>;

        ArchetypeSystem();
        ~ArchetypeSystem() override;
        ArchetypeSystem(const ArchetypeSystem&) = delete;
        ArchetypeSystem& operator=(const ArchetypeSystem&) = delete;

        void Initialise() override;
        // Reads the templates in the frame after the first scene is drawn.
        void Update() override;
        void SendMessage(Message* message) override {}

        void LoadAllArchetypes();
        const ArchetypeMap& GetArcheMap() const;
        // Null for a name without a template.
        GameObject* FindArchetype(const std::string& name) const;
        // Writes the object's components as an archetype file; a name already
        // loaded keeps its old template until the next start. False (and a
        // report) for an unusable name or a failed write.
        bool MakeArchetypeAndSerialise(const std::string& name, GameObject* object);
        // Whether the name has a template or a file.
        bool Exists(const std::string& name) const;
        // Reads the archetype's file again and puts the result in place of
        // its template (copies made before keep what they are). False, and
        // the template unchanged, when the file cannot be read cleanly.
        bool ReloadArchetype(const std::string& name);

    private:
        // Reads the templates unless they were read: every use of the map
        // goes through here.
        void EnsureLoaded() const;

        ArchetypeMap archetypes;
        bool loaded = false;
        int updates = 0;
    };

    extern ArchetypeSystem* ARCHETYPESYS;

    // A numbered, initialised and started clone of the named archetype at
    // the position; null when no archetype has that name.
    GameObject* Instantiate(std::string name, Vector2D position, float rotation);
}
