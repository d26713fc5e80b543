// AudioEngine: sound table, channel slots, master group and the sources.
#include "Core/Audio/AudioEngine.h"

#include <algorithm>
#include <iostream>

#include "Core/Audio/AudioListener.h"
#include "Core/Audio/AudioSource.h"
#include "Core/Audio/WaveHeader.h"
#include "Core/Engine/Assets.h"
#include "Core/Engine/DataError.h"
#include "Core/Engine/DebugPrint.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/Message.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Core/Objects/ComponentCreator.h"

namespace fs = std::filesystem;

namespace KiteFramework
{
    AudioEngine* AUDIO = nullptr;

    namespace
    {
        // Why a sound could not be made from the file at path.
        std::string SoundProblem(const std::string& path)
        {
            // Assets is asked why the resolved file cannot be read; an empty answer means the file
            // itself is readable, so the failure is put down to decoding.
            const std::string unreadable = Assets::Unreadable(Assets::ResolveNamed(path));
            return unreadable.empty() ? "cannot be decoded" : unreadable;
        }
    }

    // Only the sound module is arranged here; the AUDIO global is claimed in Initialise, not by
    // construction.
    AudioEngine::AudioEngine() : System(ST_AudioEngine)
    {
        // The sound module is asked for now; it opens in the background once
        // start-up's helper threads are made (graphics says when).
        if (!Platform::InstalledSoundSystem())
            Platform::PreloadSDLSoundSystem();
    }

    // A system passed in is used but not owned: ownedSystem stays empty, so the destructor closes
    // it and frees nothing else.
    AudioEngine::AudioEngine(Platform::SoundSystem* soundSystem) : System(ST_AudioEngine), system(soundSystem) {}

    // The sounds are released first, while the system that made them is still open; the owned
    // system is freed only after it is closed.
    AudioEngine::~AudioEngine()
    {
        TotalCleanUp();
        if (system && system->IsOpen())
            system->Close();
        ownedSystem.reset();
        system = nullptr;
        ReleaseGlobal(AUDIO, this);
    }

    void AudioEngine::Initialise()
    {
        // Opening again would free every sound the sources still hold.
        if (system && system->IsOpen())
            return;
        // An installed sound system is preferred; failing that, one is made and kept in
        // ownedSystem so it lives as long as this engine.
        if (!system)
        {
            system = Platform::InstalledSoundSystem();
            if (!system)
            {
                ownedSystem = Platform::CreateSDLSoundSystem();
                system = ownedSystem.get();
            }
        }

        // Without the sound module (said when it was opened) everything
        // still works and nothing is heard.
        numDrivers = system ? system->GetNumDrivers() : 0;
        // Init is tried only with at least one driver, and numDrivers is 0 when there is no
        // system, so system is never dereferenced null here.
        bool opened = numDrivers > 0 && system->Init(maxChannels);
        if (system && !opened)
        {
            // Without an output device the engine runs silent, so that
            // scenes with audio components load and every caller still works.
            if (system->InitSilent(maxChannels))
                std::cerr << "AudioEngine: no sound output device; running silent" << std::endl;
            else
                std::cerr << "AudioEngine: sound is unavailable; sounds will not load" << std::endl;
        }
        // Every slot starts free; the handles in channels are not reset here.
        std::fill(std::begin(channelInUse), std::end(channelInUse), false);
        ClaimGlobal(AUDIO, this);

        RegisterComponent<AudioListener>(CT_AudioListener, "AudioListener");
        RegisterComponent<AudioSource>(CT_AudioSource, "AudioSource");

        if (ENGINE)
            ENGINE->logMessage("System: AudioEngine initialised.");
        DebugPrintHandler("System: AudioEngine initialised.");

        // Each file under Audio is kept both as a name and as a path; the name list is what gets
        // loaded, each keyed by Assets::SoundPath(name).
        for (const std::string& name : Assets::List("Audio"))
        {
            soundFiles.push_back(name);
            relSoundFiles.push_back(fs::path(name));
        }
        LoadSounds(soundFiles);
    }

    void AudioEngine::Update()
    {
        ResetChannels();
    }

    void AudioEngine::SendMessage(Message* message)
    {
        if (message && message->id == MsgID::Start)
            playOnstart();
    }

    // The entry is stored even when creation failed, so GetSound later finds the key and returns
    // null without trying the file again or reporting it. emplace leaves an existing key's entry
    // as it was.
    void AudioEngine::LoadInto(const std::string& path, const std::string& key)
    {
        Platform::Sound* sound = nullptr;
        createSound(sound, path.c_str());
        if (!sound)
        {
            std::cout << "sound failed " << path << std::endl;
            // With sound unavailable nothing loads; that was reported once.
            if (system && system->IsOpen())
                ReportDataError("Sound \"" + path + "\"", SoundProblem(path) + "; skipped");
        }
        else if (Assets::HasExtension(path, {".wav"}))
        {
            // The decoder takes a WAVE file cut short without a word.
            const std::string problem = WaveHeader::Problem(Assets::ResolveNamed(path));
            // A short WAVE file is reported but still kept, since it plays, only cut short.
            if (!problem.empty())
                ReportDataError("Sound \"" + path + "\"", problem);
        }
        sounds.emplace(key, sound);
    }

    void AudioEngine::LoadSounds(std::vector<std::string> names)
    {
        for (const std::string& name : names)
            LoadInto(Assets::SoundPath(name), Assets::SoundPath(name));
    }

    void AudioEngine::LoadSounds(const std::string& name)
    {
        LoadInto(name, name);
    }

    void AudioEngine::LoadSounds(std::vector<fs::path> paths)
    {
        for (const fs::path& path : paths)
        {
            const std::string key = Assets::SoundPath(path.generic_string());
            LoadInto(key, key);
        }
    }

    // Sounds are cached by name. An unknown name is loaded and stored only on success, so a
    // failing name is retried, and reported again, on each call.
    Platform::Sound* AudioEngine::GetSound(std::string name)
    {
        auto it = sounds.find(name);
        if (it != sounds.end())
            return it->second;
        Platform::Sound* sound = nullptr;
        createSound(sound, name.c_str());
        if (sound)
        {
            sounds.emplace(name, sound);
            return sound;
        }
        std::cout << "SOUND LOAD FAIL" << std::endl;
        if (system && system->IsOpen())
            ReportDataError("Sound \"" + name + "\"", SoundProblem(name));
        return nullptr;
    }

    // sound is left untouched with a null name or no system, so callers set it to null beforehand.
    void AudioEngine::createSound(Platform::Sound*& sound, const char* name)
    {
        if (name && system)
            sound = system->CreateSound(Assets::ResolveNamed(name));
    }

    // Without a system nothing is released, but the table is still emptied.
    void AudioEngine::TotalCleanUp()
    {
        if (system)
            for (auto& entry : sounds)
                if (entry.second)
                    system->ReleaseSound(entry.second);
        // Released sounds must not be handed out again.
        sounds.clear();
    }

    // Only the first min(maxChannels / 2, kChannelSlots) slots are handed out. The search runs
    // from lastChannel to the end, then wraps from slot 1. With 4 slots, lastChannel 2, slots 2
    // and 3 busy and slot 1 free, the second loop finds 1. Slot 0 is only found when lastChannel
    // is 0. When all are busy, 0 is returned without being marked.
    int AudioEngine::FindChannel()
    {
        const int handedOut = std::min(maxChannels / 2, kChannelSlots);
        int found = -1;
        for (int i = std::max(lastChannel, 0); i < handedOut && found < 0; ++i)
            if (!channelInUse[i])
                found = i;
        for (int i = 1; i < lastChannel && i < handedOut && found < 0; ++i)
            if (!channelInUse[i])
                found = i;
        // Every slot taken: slot 0 is shared.
        if (found < 0)
            return 0;
        channelInUse[found] = true;
        lastChannel = found;
        return found;
    }

    // Runs every update: a slot stays marked until the first update after its channel stops
    // playing.
    void AudioEngine::ResetChannels()
    {
        if (!system)
            return;
        for (int i = 0; i < kChannelSlots; ++i)
            if (channelInUse[i] && !system->IsChannelPlaying(channels[i]))
                channelInUse[i] = false;
    }

    // An invalid slot is ignored; the slot is freed even when there is no system.
    void AudioEngine::StopChannel(const int& slot)
    {
        if (!ValidSlot(slot))
            return;
        if (system)
            system->StopChannel(channels[slot]);
        channelInUse[slot] = false;
    }

    // Every stored handle is stopped, but channelInUse is left for ResetChannels to clear on the
    // next update.
    void AudioEngine::StopAll()
    {
        if (!system)
            return;
        for (Platform::ChannelHandle channel : channels)
            if (channel != Platform::NoChannel)
                system->StopChannel(channel);
    }

    bool AudioEngine::ChannelPlaying(const int& slot)
    {
        return ValidSlot(slot) && system && system->IsChannelPlaying(channels[slot]);
    }

    // Toggles pause, and only on a channel that ChannelPlaying reports as playing.
    void AudioEngine::singlePause(const int& slot)
    {
        if (!ChannelPlaying(slot))
            return;
        system->SetChannelPaused(channels[slot], !system->GetChannelPaused(channels[slot]));
    }

    void AudioEngine::singleVolume(float volume, int slot)
    {
        if (ValidSlot(slot) && system)
            system->SetChannelVolume(channels[slot], volume);
    }

    // Whatever played on the source's slot is stopped first, so a replay restarts rather than
    // overlaps.
    void AudioEngine::playSound(AudioSource& source)
    {
        const int slot = source.getChannelNo();
        if (!ValidSlot(slot) || !system)
            return;
        system->StopChannel(channels[slot]);
        Platform::Sound* sound = source.getSource();
        if (!sound)
        {
            // A source without a sound leaves its slot with no channel, so later pause, volume and
            // stop calls reach nothing.
            channels[slot] = Platform::NoChannel;
            return;
        }
        if (source.getLoop())
        {
            // Looping sources get normal loop mode with a loop count of -1; others have looping
            // turned off.
            system->SetSoundMode(sound, Platform::LoopMode::Normal);
            system->SetSoundLoopCount(sound, -1);
        }
        else
        {
            system->SetSoundMode(sound, Platform::LoopMode::Off);
        }
        // The handle is kept per slot for later pause, volume and stop calls.
        channels[slot] = system->PlaySound(sound, false);
    }

    void AudioEngine::playOnstart()
    {
        // A source's OnStart may destroy or add sources: removed ones are
        // skipped, added ones wait for the next start.
        audioSources.ForEachPresent([](AudioSource* source) { source->OnStart(); });
    }

    // Without a system the master volume reads as 0 and mute as off.
    float AudioEngine::MasterGet()
    {
        return system ? system->GetGroupVolume() : 0.0f;
    }

    void AudioEngine::MasterSet(float volume)
    {
        if (system)
            system->SetGroupVolume(volume);
    }

    bool AudioEngine::GetMasterMute()
    {
        return system && system->GetGroupMute();
    }

    void AudioEngine::SetMasterMute(bool mute)
    {
        if (system)
            system->SetGroupMute(mute);
    }

    // Reports the master mute through the out-parameter.
    void AudioEngine::ChannelGroupPlaying(bool& muted)
    {
        muted = GetMasterMute();
    }

    void AudioEngine::AddAudioSource(AudioSource* source)
    {
        // Null and repeated sources are not added.
        if (source && !audioSources.Contains(source))
            audioSources.Add(source);
    }

    void AudioEngine::RemoveAudioSource(AudioSource* source)
    {
        audioSources.Remove(source);
    }

    // Silent when there is no system, when it is not open, or when it was opened in silent mode.
    bool AudioEngine::IsSilent() const
    {
        return !system || !system->IsOpen() || system->IsSilent();
    }

    bool AudioEngine::IsChannelInUse(int slot) const
    {
        return ValidSlot(slot) && channelInUse[slot];
    }

    Platform::ChannelHandle AudioEngine::GetChannel(int slot) const
    {
        // An invalid slot gives NoChannel rather than reading past the array.
        return ValidSlot(slot) ? channels[slot] : Platform::NoChannel;
    }
}
