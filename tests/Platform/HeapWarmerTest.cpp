// Memory mapped in ahead of the first frames: what the thread that started
// the warming asks for next comes without a fault a page, and a large block
// freed leaves its pages to the next.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstddef>
#include <cstdlib>

#include "Platform/SDL/HeapWarmer.h"

using KiteFramework::Platform::HeapWarmer;

namespace
{
    long FaultsOnThisThread()
    {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_minflt;
    }

    // Page faults taken on this thread to take a block of `size` and write
    // every page of it, as a picture's upload does; the block is freed.
    long FaultsToFill(std::size_t size)
    {
        const long before = FaultsOnThisThread();
        // Through a volatile pointer, so that the writes, and the block, stay.
        volatile char* block = static_cast<char*>(std::malloc(size));
        if (!block)
            return -1;
        for (std::size_t at = 0; at < size; at += 4096)
            block[at] = 1;
        block[size - 1] = 1;
        const long faults = FaultsOnThisThread() - before;
        std::free(const_cast<char*>(block));
        return faults;
    }
}

TEST(HeapWarmer, PicturesAfterWarmingTakePagesAlreadyMappedIn)
{
    if (!HeapWarmer::Available())
        GTEST_SKIP() << "a sanitizer's allocator is in use";
    // A picture the size of the screen, four bytes a pixel: fresh from the
    // system its 1,407 pages would fault in one by one.
    const std::size_t picture = std::size_t{1600} * 900 * 4;
    {
        HeapWarmer warmer(std::size_t{32} << 20);
        warmer.Start();
        // A second start warms nothing more.
        warmer.Start();
        warmer.Finish();
        EXPECT_LT(FaultsToFill(picture), 100);
    }
    // Freed, its pages go to the next picture, and so on for as many as the
    // warmed heap held.
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(FaultsToFill(picture), 100) << "picture " << i;
    EXPECT_LT(FaultsToFill(std::size_t{20} << 20), 300);
}

TEST(HeapWarmer, AWarmerNeverStartedWaitsForNothing)
{
    HeapWarmer warmer;
    warmer.Finish();
}
