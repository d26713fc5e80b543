// OptionsSystem: the volume steps, mute and the test sound.
#include "Options/OptionsSystem.h"

#include "Core/Audio/AudioEngine.h"
#include "Core/Audio/AudioSource.h"
#include "Core/Engine/Assets.h"
#include "Core/Graphics/Sprite.h"
#include "Core/Math/Random.h"
#include "Core/Objects/FieldOps.h"
#include "Core/Objects/GameObject.h"
#include "Core/UI/BaseButton.h"
#include "Options/MuteButton.h"
#include "Options/VolumeOptionScript.h"
#include "StartUp/GameComponentTypes.h"

namespace KiteFramework
{
    OptionsSystem::OptionsSystem() : Script(CT_OptionsSystem) {}

    // A copy becomes the current one, as a new one does.
    OptionsSystem::OptionsSystem(const OptionsSystem& other)
        : Script(other), CurrentInstance<OptionsSystem>(), audioPaths(other.audioPaths),
          checkBoxSprites(other.checkBoxSprites) {}

    void OptionsSystem::ListFields(FieldVisitor& v)
    {
        v.Add("audioPaths", audioPaths, HiddenField());
        v.Add("checkBoxSprites", checkBoxSprites, HiddenField());
    }

    GameComponent* OptionsSystem::Clone() const
    {
        return new OptionsSystem(*this);
    }

    // The handle stores the owning object, so PlayTestSound plays through the AudioSource on the
    // same object.
    void OptionsSystem::Initialise()
    {
        Script::Initialise();
        source = ObjectHandle(GetOwner());
    }

    void OptionsSystem::RegisterVolumeButton(VolumeOptionScript* script, bool increment)
    {
        (increment ? increaseButton : decreaseButton) = ObjectHandle(script ? script->GetOwner() : nullptr);
    }

    void OptionsSystem::RegisterBar(Sprite* sprite)
    {
        bar = ObjectHandle(sprite ? sprite->GetOwner() : nullptr);
    }

    void OptionsSystem::RegisterMuteButton(MuteButton* button)
    {
        muteButton = ObjectHandle(button ? button->GetOwner() : nullptr);
    }

    void OptionsSystem::ShowLevel() const
    {
        // The bar sprite's column number equals the volume level, from 0 to MaxLevel.
        if (Sprite* s = bar.Get<Sprite>())
            s->SetColumn(static_cast<unsigned>(volumeLevel));
    }

    void OptionsSystem::SetButtonActive(const ObjectHandle& button, bool active) const
    {
        if (BaseButton* b = button.Get<BaseButton>())
            b->ButtonActive(active);
    }

    // Keeps the engine's master mute and the mute button's overlay in step.
    void OptionsSystem::SetMute(bool mute) const
    {
        if (AUDIO)
            AUDIO->SetMasterMute(mute);
        if (MuteButton* m = muteButton.Get<MuteButton>())
            m->ShowOverlay(mute);
    }

    void OptionsSystem::OnStart()
    {
        const float master = AUDIO ? AUDIO->MasterGet() : 1.0f;
        // The engine's master volume is turned into whole steps of 20%, truncated. For example,
        // 0.65 gives 65 / 20 = 3.25, so level 3. The result is then clamped to 0 to MaxLevel.
        volumeLevel = static_cast<int>(master * 100.0f / 20.0f);
        if (volumeLevel < 0)
            volumeLevel = 0;
        if (volumeLevel > MaxLevel)
            volumeLevel = MaxLevel;
        // A button at the end of the range is disabled, so only moves inside the range can be
        // clicked.
        if (volumeLevel == 0)
            SetButtonActive(decreaseButton, false);
        if (volumeLevel == MaxLevel)
            SetButtonActive(increaseButton, false);
        ShowLevel();
    }

    void OptionsSystem::VolumeDown()
    {
        if (volumeLevel <= 0)
            return;
        // Unmuting first means every step clears a mute. Only the step that lands on 0 mutes
        // again.
        SetMute(false);
        // Leaving the top level re-enables the increase button.
        if (volumeLevel == MaxLevel)
            SetButtonActive(increaseButton, true);
        volumeLevel -= 1;
        ShowLevel();
        // The buttons set the volume themselves, whatever else gets the click.
        if (AUDIO)
            AUDIO->MasterSet(volumeLevel * VolumePerLevel);
        if (volumeLevel == 0)
        {
            SetMute(true);
            SetButtonActive(decreaseButton, false);
        }
    }

    void OptionsSystem::VolumeUp()
    {
        if (volumeLevel >= MaxLevel)
            return;
        SetMute(false);
        // Leaving 0 re-enables the decrease button that the lowest level disabled.
        if (volumeLevel == 0)
            SetButtonActive(decreaseButton, true);
        volumeLevel += 1;
        ShowLevel();
        if (AUDIO)
            AUDIO->MasterSet(volumeLevel * VolumePerLevel);
        if (volumeLevel == MaxLevel)
            SetButtonActive(increaseButton, false);
    }

    void OptionsSystem::PlayTestSound()
    {
        if (audioPaths.empty())
            return;
        // The pick is stored in lastTestSound even when no source or audio engine then lets it
        // play. An empty list returns before the modulo.
        lastTestSound = audioPaths[static_cast<unsigned>(GENRANDNUM::Rand()) % audioPaths.size()];
        AudioSource* s = source.Get<AudioSource>();
        if (!s || !AUDIO)
            return;
        s->setAudioClip(lastTestSound);
        s->setAudioSource(AUDIO->GetSound(Assets::SoundPath(lastTestSound)));
        AUDIO->playSound(*s);
    }
}
