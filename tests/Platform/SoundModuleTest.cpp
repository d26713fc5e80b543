// The sound module opens in the background, but an opening asked for before
// start-up's helper threads are made waits for the word: while a library is
// opened no thread can start.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <memory>
#include <thread>

#include "Platform/Platform.h"
#include "Platform/Sound.h"

using namespace KiteFramework;

namespace
{
    bool ModuleOpen()
    {
        void* module = dlopen("libKiteSDLSound.so", RTLD_NOW | RTLD_NOLOAD);
        if (module)
            dlclose(module);
        return module != nullptr;
    }

    // Each case runs in a process of its own under CTest; run together, the
    // module of the first is already open for the second.
    void SkipIfOpen()
    {
        if (ModuleOpen())
            GTEST_SKIP() << "the sound module was opened earlier in this process";
    }
}

TEST(SoundModule, AskedForEarlyItWaitsUntilStartUpsThreadsAreMade)
{
    SkipIfOpen();
    Platform::PreloadSDLSoundSystem();
    // Time enough for an opening started at once to be over.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(ModuleOpen());

    Platform::OpenDeferredModules();
    const std::unique_ptr<Platform::SoundSystem> system = Platform::CreateSDLSoundSystem();
    EXPECT_NE(system, nullptr);
    EXPECT_TRUE(ModuleOpen());
}

TEST(SoundModule, AskedForLaterItOpensAtOnce)
{
    SkipIfOpen();
    Platform::OpenDeferredModules();
    Platform::PreloadSDLSoundSystem();
    // Nothing else asks for it: it opens on its own, however long the
    // machine takes.
    for (int waited = 0; waited < 60000 && !ModuleOpen(); waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(ModuleOpen());
}
