// The audio engine against the recording sound system: start-up loading,
// the silent engine, channel slots, looping, pausing and the master group.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>

#include "Audio/AudioTestSupport.h"
#include "Core/Audio/AudioEngine.h"
#include "Core/Audio/AudioSource.h"
#include "Core/Engine/Message.h"
#include "Core/Factory/GameObjectFactory.h"
#include "Platform/Fake/FakeSoundSystem.h"

using namespace KiteFramework;
using Platform::FakeSoundSystem;

namespace
{
    // Members are destroyed in reverse order, so audio goes before fake and the engine's shutdown
    // still reaches the fake it was built on; folder is only replaced by a later Start or by a
    // test.
    class AudioEngineTest : public ::testing::Test
    {
    protected:
        // The scratch folder must exist before Initialise, because start-up loading reads the
        // audio folder then; Initialise is also where the global AUDIO pointer is checked by the
        // tests.
        void Start(const std::vector<std::string>& files = {})
        {
            folder = std::make_unique<AudioTest::ScratchFolder>(files);
            audio = std::make_unique<AudioEngine>(&fake);
            audio->Initialise();
        }

        // A source that holds a slot and has its sound, as after Initialise.
        std::unique_ptr<AudioSource> Source(bool looping = false)
        {
            // The first source made after Start gets slot 0, the next slot 1, and so on, as the
            // slot tests below rely on.
            auto source = std::make_unique<AudioSource>();
            // Clip and loop flag are set before Initialise so the source finds its sound and keeps
            // its loop mode for startPlay.
            source->setAudioClip("clip.wav");
            source->setLoop(looping);
            source->Initialise();
            return source;
        }

        FakeSoundSystem fake;
        std::unique_ptr<AudioTest::ScratchFolder> folder;
        std::unique_ptr<AudioEngine> audio;
    };
}

TEST_F(AudioEngineTest, LoadsEveryFileUnderTheAudioFolderKeyedByPath)
{
    // Marked unreadable before Start so the fake fails CreateSound for this path during start-up
    // loading.
    fake.unreadable.insert("Assets/Audio/Broken.wav");
    AudioTest::CaptureStdout out;
    testing::internal::CaptureStderr();
    Start({"SFX/Click.wav", "Music/Menu.ogg", "Broken.wav"});
    const std::string err = testing::internal::GetCapturedStderr();
    // The message must stand on a line of its own, and the good files must load without any
    // message on stderr.
    EXPECT_NE(err.find("\nSound \"Assets/Audio/Broken.wav\": cannot be decoded; skipped\n"), std::string::npos) << err;
    EXPECT_EQ(err.find("Click"), std::string::npos) << err;

    EXPECT_EQ(AUDIO, audio.get());
    // The files are given as SFX, Music, Broken but listed sorted by relative path.
    std::vector<std::string> expected = {"Broken.wav", "Music/Menu.ogg", "SFX/Click.wav"};
    EXPECT_EQ(audio->GetSoundFiles(), expected);
    ASSERT_EQ(audio->GetrelSoundFiles().size(), 3u);
    EXPECT_EQ(audio->GetrelSoundFiles()[1].generic_string(), "Music/Menu.ogg");

    // Loaded sounds are keyed by the full path under Assets/Audio, while the file lists hold the
    // relative paths.
    Platform::Sound* click = audio->GetSound("Assets/Audio/SFX/Click.wav");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click, fake.FindSound("Assets/Audio/SFX/Click.wav"));
    EXPECT_EQ(fake.CountCalls("CreateSound Assets/Audio/SFX/Click.wav"), 1);

    // A file that failed at start-up stays absent and is not retried.
    EXPECT_NE(out.Text().find("sound failed Assets/Audio/Broken.wav"), std::string::npos);
    // Unlike an unknown name passed to GetSound later, a start-up failure is not loaded again:
    // CreateSound was still called just once.
    EXPECT_EQ(audio->GetSound("Assets/Audio/Broken.wav"), nullptr);
    EXPECT_EQ(fake.CountCalls("CreateSound Assets/Audio/Broken.wav"), 1);

    // A second initialisation keeps the sounds the sources may hold.
    audio->Initialise();
    // The same pointer comes back, nothing is released, and the file list stays at 3 rather than
    // growing to 6.
    EXPECT_EQ(audio->GetSound("Assets/Audio/SFX/Click.wav"), click);
    EXPECT_EQ(fake.CountCalls("ReleaseSound"), 0);
    EXPECT_EQ(audio->GetSoundFiles().size(), 3u);
}

TEST_F(AudioEngineTest, AWaveWhoseHeaderClaimsMoreThanTheFileHoldsIsNamed)
{
    // The folder makes the two names; their contents are overwritten below with real wave bytes.
    folder = std::make_unique<AudioTest::ScratchFolder>(std::vector<std::string>{"Short.wav", "Whole.wav"});
    // RIFF, WAVE, a 16-byte "fmt " chunk, then "data" claiming 4000 bytes.
    auto wave = [](std::uint32_t claimed, std::size_t held) {
        // Header size for a claimed length: 4 for "WAVE", 8 + 16 for the fmt chunk, 8 for the data
        // chunk header, giving 36 + claimed, e.g. 4036 for 4000.
        std::string bytes = "RIFF";
        // Writes little-endian, lowest byte first: 16 becomes 0x10, 0, 0, 0.
        auto put32 = [&bytes](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        put32(static_cast<std::uint32_t>(36 + claimed));
        bytes += "WAVEfmt ";
        put32(16);
        bytes += std::string("\x01\x00\x01\x00\x22\x56\x00\x00\x44\xAC\x00\x00\x02\x00\x10\x00", 16);
        bytes += "data";
        put32(claimed);
        // Only held zero bytes of sound follow, whatever the data chunk claims.
        return bytes + std::string(held, '\0');
    };
    // Short claims 4000 bytes but holds 120; Whole claims and holds 120.
    std::ofstream(folder->Root() + "/Assets/Audio/Short.wav", std::ios::binary) << wave(4000, 120);
    std::ofstream(folder->Root() + "/Assets/Audio/Whole.wav", std::ios::binary) << wave(120, 120);
    AudioTest::CaptureStdout out;
    testing::internal::CaptureStderr();
    // Built by hand rather than through Start, which would create a new scratch folder over the
    // files just written.
    audio = std::make_unique<AudioEngine>(&fake);
    audio->Initialise();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Sound \"Assets/Audio/Short.wav\": the WAVE header claims 4000 bytes of sound, the file "
                       "holds 120; it plays cut short\n"),
              std::string::npos)
        << err;
    // A header that matches its file draws no message.
    EXPECT_EQ(err.find("Whole"), std::string::npos) << err;
    // What the file holds still plays.
    EXPECT_NE(audio->GetSound("Assets/Audio/Short.wav"), nullptr);
}

TEST_F(AudioEngineTest, GetSoundLoadsAnUnknownNameOnceAndReportsFailures)
{
    Start();
    // A name with no Assets/Audio prefix and not loaded at start-up is created on first request
    // and cached.
    Platform::Sound* first = audio->GetSound("Extra/Late.wav");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(audio->GetSound("Extra/Late.wav"), first);
    EXPECT_EQ(fake.CountCalls("CreateSound Extra/Late.wav"), 1);

    fake.unreadable.insert("Missing.wav");
    AudioTest::CaptureStdout out;
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio->GetSound("Missing.wav"), nullptr);
    // The failure is written exactly once to stderr, with nothing else around it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Sound \"Missing.wav\": not found\n");
    EXPECT_NE(out.Text().find("SOUND LOAD FAIL"), std::string::npos);
    // Failures are not remembered: a later request tries again.
    EXPECT_EQ(audio->GetSounds().count("Missing.wav"), 0u);
}

TEST_F(AudioEngineTest, WithoutAnOutputDeviceTheEngineRunsSilent)
{
    // With no drivers the engine must not open a device and uses the silent start instead.
    fake.numDrivers = 0;
    GameObjectFactory factory;
    Start({"a.wav"});

    // "Init " with its space is counted apart from "InitSilent".
    EXPECT_EQ(fake.CountCalls("Init "), 0);
    EXPECT_EQ(fake.CountCalls("InitSilent"), 1);
    EXPECT_TRUE(audio->IsSilent());
    EXPECT_EQ(AUDIO, audio.get());
    // The creators for audio components are registered even when the engine is silent, so scenes
    // holding them still build.
    EXPECT_NE(factory.GetCreator("AudioSource"), nullptr);
    EXPECT_NE(factory.GetCreator("AudioListener"), nullptr);
    EXPECT_NE(audio->GetSound("Assets/Audio/a.wav"), nullptr);

    auto source = Source();
    // A silent engine still reports its channel as playing, so game logic behaves as with a
    // device.
    source->startPlay();
    EXPECT_TRUE(source->getChannelPlaying());
}

TEST_F(AudioEngineTest, ADeviceThatFailsToOpenAlsoFallsBackToSilence)
{
    // Init is attempted once and fails; the engine then falls back to the silent start.
    fake.failInit = true;
    Start();
    EXPECT_EQ(fake.CountCalls("Init "), 1);
    EXPECT_TRUE(audio->IsSilent());
    EXPECT_EQ(AUDIO, audio.get());
}

TEST_F(AudioEngineTest, ASecondEngineNeverTakesOverTheGlobalPointer)
{
    Start();
    FakeSoundSystem other;
    {
        // A second engine over another fake initialises but leaves AUDIO on the first, both while
        // it lives and after its destructor runs.
        AudioEngine second(&other);
        second.Initialise();
        EXPECT_EQ(AUDIO, audio.get());
    }
    EXPECT_EQ(AUDIO, audio.get());
    audio.reset();
    // Only the destruction of the engine that owns AUDIO clears it.
    EXPECT_EQ(AUDIO, nullptr);
}

TEST_F(AudioEngineTest, SlotsAreHandedOutRoundRobinAndTheSixtyFifthSharesSlotZero)
{
    Start();
    // With no sources, the 64 slots are handed out in order 0 to 63.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(audio->FindChannel(), i);
    EXPECT_EQ(audio->GetLastChannel(), 63);

    // All 64 taken: slot 0 is shared and not marked again.
    EXPECT_EQ(audio->FindChannel(), 0);
    EXPECT_EQ(audio->GetLastChannel(), 63);

    // Freed slots are found by the wrap search from 1, never 0 again.
    audio->StopChannel(0);
    audio->StopChannel(5);
    audio->StopChannel(9);
    // After freeing 0, 5 and 9 the wrap search from slot 1 finds 5, then 9; with nothing free in 1
    // to 63 it falls back to 0, which is returned without being marked in use.
    EXPECT_EQ(audio->FindChannel(), 5);
    EXPECT_EQ(audio->FindChannel(), 9);
    EXPECT_EQ(audio->FindChannel(), 0);
    EXPECT_FALSE(audio->IsChannelInUse(0));
}

TEST_F(AudioEngineTest, AFinishedOneShotFreesItsSlotAtTheNextUpdate)
{
    Start();
    auto a = Source();
    auto b = Source();
    auto c = Source();
    ASSERT_EQ(a->getChannelNo(), 0);
    ASSERT_EQ(b->getChannelNo(), 1);
    ASSERT_EQ(c->getChannelNo(), 2);
    a->startPlay();
    b->startPlay();
    c->startPlay();

    // Finish ends the channel inside the fake only; the engine keeps the slot marked until Update
    // polls the channel.
    fake.Finish(audio->GetChannel(1));
    EXPECT_TRUE(audio->IsChannelInUse(1));
    audio->Update();
    EXPECT_FALSE(audio->IsChannelInUse(1));
    EXPECT_TRUE(audio->IsChannelInUse(0));
    EXPECT_TRUE(audio->IsChannelInUse(2));

    // The scan from the last slot handed out comes first; the freed slot
    // is reused only when the wrap search reaches it.
    EXPECT_EQ(audio->FindChannel(), 3);
    for (int i = 4; i < 64; ++i)
        audio->FindChannel();
    EXPECT_EQ(audio->FindChannel(), 1);
}

TEST_F(AudioEngineTest, PlayingStopsTheSlotAndSetsTheLoopModeOfTheSound)
{
    Start();
    auto music = Source(true);
    music->startPlay();
    Platform::ChannelHandle first = audio->GetChannel(music->getChannelNo());
    FakeSoundSystem::Channel* channel = fake.FindChannel(first);
    ASSERT_NE(channel, nullptr);
    // A looping source plays with Normal mode and an endless loop count of -1.
    EXPECT_EQ(channel->mode, Platform::LoopMode::Normal);
    EXPECT_EQ(channel->loopCount, -1);

    // Playing again restarts: the old channel is stopped, one channel plays.
    music->startPlay();
    // startPlay stops the slot's previous channel before playing, so repeated calls never stack
    // channels.
    EXPECT_FALSE(fake.IsChannelPlaying(first));
    EXPECT_EQ(fake.CountPlaying(), 1);

    // The same sound played once by another source does not loop.
    auto once = Source(false);
    once->startPlay();
    // The loop mode is set on every play from the source, so the earlier looping play leaves the
    // shared sound playing once here.
    EXPECT_EQ(fake.FindChannel(audio->GetChannel(once->getChannelNo()))->mode, Platform::LoopMode::Off);
}

TEST_F(AudioEngineTest, SinglePauseTogglesAndAPausedChannelStillCountsAsPlaying)
{
    Start();
    auto source = Source();
    source->startPlay();
    Platform::ChannelHandle handle = audio->GetChannel(source->getChannelNo());

    source->setPause();
    // The first setPause pauses the channel; the second resumes it.
    EXPECT_TRUE(fake.FindChannel(handle)->paused);
    EXPECT_TRUE(source->getChannelPlaying());
    // Still playing, so the slot is kept across frames while paused.
    audio->Update();
    EXPECT_TRUE(audio->IsChannelInUse(source->getChannelNo()));

    source->setPause();
    EXPECT_FALSE(fake.FindChannel(handle)->paused);

    // A stopped channel is neither paused nor resumed.
    source->stopAudio();
    // Counted after stopAudio so only calls made by the following setPause would show.
    int before = fake.CountCalls("SetChannelPaused");
    source->setPause();
    EXPECT_EQ(fake.CountCalls("SetChannelPaused"), before);
}

TEST_F(AudioEngineTest, SlotNumbersOutsideTheTableAreIgnored)
{
    Start();
    auto source = Source();
    source->startPlay();
    // One below the table, one past its end and far past it; every call must be a no-op with no
    // crash.
    for (int slot : {-1, AudioEngine::kChannelSlots, 100000})
    {
        audio->StopChannel(slot);
        audio->singlePause(slot);
        audio->singleVolume(0.5f, slot);
        EXPECT_FALSE(audio->ChannelPlaying(slot));
        source->setChannelNo(slot);
        source->startPlay();
    }
    // The source's real channel keeps playing and no out-of-range slot started another.
    EXPECT_EQ(fake.CountPlaying(), 1);
}

TEST_F(AudioEngineTest, MasterVolumeIsStoredAsGivenAndHeardClamped)
{
    Start();
    auto source = Source();
    source->startPlay();
    Platform::ChannelHandle handle = audio->GetChannel(source->getChannelNo());

    audio->MasterSet(1.2f);
    // MasterGet returns the value as given; only the volume applied to channels is clamped to 0 to
    // 1.
    EXPECT_FLOAT_EQ(audio->MasterGet(), 1.2f);
    EXPECT_FLOAT_EQ(fake.Applied(handle), 1.0f);

    audio->MasterSet(-0.2f);
    EXPECT_FLOAT_EQ(audio->MasterGet(), -0.2f);
    EXPECT_FLOAT_EQ(fake.Applied(handle), 0.0f);

    audio->MasterSet(0.5f);
    // The source keeps 3.0 as given, yet under master 0.5 the channel hears 0.5.
    source->setVolume(3.0f);
    EXPECT_FLOAT_EQ(source->getVolume(), 3.0f);
    EXPECT_FLOAT_EQ(fake.Applied(handle), 0.5f);

    bool muted = false;
    audio->SetMasterMute(true);
    // ChannelGroupPlaying reports the master group's mute through its reference argument.
    audio->ChannelGroupPlaying(muted);
    EXPECT_TRUE(muted);
    EXPECT_TRUE(audio->GetMasterMute());
    // Muting applies zero without changing the stored master volume of 0.5.
    EXPECT_FLOAT_EQ(fake.Applied(handle), 0.0f);
    // Mute keeps the volume for when it is lifted.
    audio->SetMasterMute(false);
    EXPECT_FLOAT_EQ(fake.Applied(handle), 0.5f);
}

TEST_F(AudioEngineTest, StopAllStopsEveryChannelAndTheNextUpdateFreesTheSlots)
{
    Start();
    auto a = Source(true);
    auto b = Source();
    a->startPlay();
    b->startPlay();
    // StopAll stops the channels at once, but the slots stay marked until the next Update.
    audio->StopAll();
    EXPECT_EQ(fake.CountPlaying(), 0);
    EXPECT_TRUE(audio->IsChannelInUse(a->getChannelNo()));
    audio->Update();
    EXPECT_FALSE(audio->IsChannelInUse(a->getChannelNo()));
    EXPECT_FALSE(audio->IsChannelInUse(b->getChannelNo()));
}

TEST_F(AudioEngineTest, TheStartMessagePlaysSourcesMarkedToPlayOnStart)
{
    Start();
    auto marked = Source(true);
    marked->setOnStart(true);
    auto unmarked = Source();

    Message clear(MsgID::ClearScene);
    // ClearScene starts nothing and leaves both sources in the engine's list.
    audio->SendMessage(&clear);
    EXPECT_EQ(fake.CountPlaying(), 0);
    // The clear message leaves the list alone: sources remove themselves.
    EXPECT_EQ(audio->getList().size(), 2u);

    Message start(MsgID::Start);
    // Start plays only the source marked with setOnStart.
    audio->SendMessage(&start);
    EXPECT_TRUE(marked->getChannelPlaying());
    EXPECT_FALSE(unmarked->getChannelPlaying());
}

TEST_F(AudioEngineTest, ShutdownReleasesEverySoundAndClosesTheSystem)
{
    Start({"a.wav", "b.wav"});
    audio.reset();
    // Shutdown releases both loaded sounds and closes the system once.
    EXPECT_EQ(fake.CountCalls("ReleaseSound"), 2);
    EXPECT_EQ(fake.CountCalls("Close"), 1);
    EXPECT_EQ(AUDIO, nullptr);
}
