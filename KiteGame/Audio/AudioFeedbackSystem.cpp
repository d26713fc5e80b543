// AudioFeedbackSystem: the cool-down and the random choice of a file.
#include "Audio/AudioFeedbackSystem.h"

#include <cmath>

#include "Core/Audio/AudioEngine.h"
#include "Core/Audio/AudioSource.h"
#include "Core/Engine/Assets.h"
#include "Core/Engine/Engine.h"
#include "Core/Engine/FrameRateController.h"
#include "Core/Math/Random.h"
#include "Core/Objects/FieldOps.h"
#include "Core/Objects/GameObject.h"
#include "StartUp/GameComponentTypes.h"

namespace KiteFramework
{
    // The timer starts wherever its default leaves it, and only Update lowers it, so no sound
    // plays until TakeTurn first finds the timer below zero.
    AudioFeedbackSystem::AudioFeedbackSystem() : Script(CT_AudioFeedbackSystem) {}

    // A copy becomes the current one, as a new one does.
    AudioFeedbackSystem::AudioFeedbackSystem(const AudioFeedbackSystem& other)
        : Script(other), CurrentInstance<AudioFeedbackSystem>(), timeToEnablePlayback(other.timeToEnablePlayback),
          randomAdjustmentToTimerSet(other.randomAdjustmentToTimerSet), audioFeedbackPaths(other.audioFeedbackPaths) {}

    void AudioFeedbackSystem::ListFields(FieldVisitor& v)
    {
        v.Add("timeToEnablePlayback", timeToEnablePlayback,
              FieldInfo{"Base Time to Enable Playback", FieldWidget::Input, 0.0f}.Caption(FieldCaption::Plain));
        v.Add("randomAdjustmentToTimerSet", randomAdjustmentToTimerSet,
              FieldInfo{"Random Adjustment to Timer", FieldWidget::Input, 0.0f}.Caption(FieldCaption::Plain));
        v.Add("audioFeedbackPaths", audioFeedbackPaths, HiddenField());
    }

    GameComponent* AudioFeedbackSystem::Clone() const
    {
        return CloneListed(*this);
    }

    void AudioFeedbackSystem::Initialise()
    {
        Script::Initialise();
        // The source is looked up once, here. With no owner, or an owner without an AudioSource,
        // PlayFrom still picks a file and records it in lastPlayed but plays nothing.
        source = GetOwner() ? GetOwner()->GetComponent<AudioSource>() : nullptr;
    }

    void AudioFeedbackSystem::Update()
    {
        // Without an engine the step is not scaled. A factor of 0.5 halves the drain, so a 2 s
        // cool-down then lasts 4 s of fixed steps.
        const float factor = ENGINE ? ENGINE->GetTimeFactor() : 1.0f;
        playbackTimer -= fc.getFixedDeltaTime() * factor;
    }

    bool AudioFeedbackSystem::TakeTurn()
    {
        // A turn is free only once the timer is below zero; exactly zero still blocks. Each
        // success restarts the wait, so Play and PlayByIndex together sound at most once per
        // cool-down.
        if (playbackTimer >= 0.0f)
            return false;
        // No random range means a plain cool-down (fmod by 0 is not a number).
        const int draw = GENRANDNUM::Rand();
        const float extra = randomAdjustmentToTimerSet > 0.0f
                                ? static_cast<float>(std::fmod(static_cast<double>(draw),
                                                               static_cast<double>(randomAdjustmentToTimerSet)))
                                : 0.0f;
        // For example, with base 3, range 2.5 and a draw of 7, fmod(7, 2.5) = 2, so the next wait
        // is 5 s.
        playbackTimer = extra + timeToEnablePlayback;
        return true;
    }

    void AudioFeedbackSystem::PlayFrom(const Files& files)
    {
        if (files.empty())
            return;
        // The draw is reduced modulo the file count. With 3 files and a draw of 10, 10 % 3 = 1, so
        // the second file is picked.
        const std::string& file = files[static_cast<unsigned>(GENRANDNUM::Rand()) % files.size()];
        lastPlayed = file;
        // Silent without a sound engine or an audio source to play through.
        if (!source || !AUDIO)
            return;
        source->setAudioClip(file);
        source->setAudioSource(AUDIO->GetSound(Assets::SoundPath(file)));
        AUDIO->playSound(*source);
    }

    void AudioFeedbackSystem::Play(int id)
    {
        // The turn is spent before the id is checked. An id that plays nothing still restarts the
        // cool-down.
        if (!TakeTurn())
            return;
        // Ids 3, 4 and 6 stay silent even when audioFeedbackPaths holds files for them.
        if (id == 3 || id == 4 || id == 6)
            return;
        // The first entry with a matching id wins, so later duplicates are never reached. An id
        // with no entry plays nothing.
        for (const auto& entry : audioFeedbackPaths.first)
            if (entry.first == id)
            {
                PlayFrom(entry.second);
                return;
            }
    }

    void AudioFeedbackSystem::PlayByIndex(int index)
    {
        if (!TakeTurn())
            return;
        // A negative or past-the-end index is ignored, but by then TakeTurn has already restarted
        // the cool-down.
        if (index < 0 || static_cast<std::size_t>(index) >= audioFeedbackPaths.second.size())
            return;
        PlayFrom(audioFeedbackPaths.second[index]);
    }
}
