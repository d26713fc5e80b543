// HeapWarmer: the first frames' memory mapped in on a thread of its own.
#include "Platform/SDL/HeapWarmer.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

// A sanitizer brings an allocator of its own, which the C library's policy
// does not reach and whose quarantine would only hold the warmed blocks.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KITE_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KITE_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace KiteFramework
{
    namespace Platform
    {
        namespace
        {
            // Each block, and anything smaller than kMappedFrom (every
            // picture the game has), is carved from the heap. The C library
            // takes no threshold above 32 MB on a 64-bit system.
            constexpr std::size_t kBlockBytes = std::size_t{16} << 20;
            constexpr int kMappedFrom = 32 << 20;
            // Free space at the heap's top is given back to the system only
            // beyond this.
            constexpr int kKeptOnTop = 256 << 20;

            // A write to every page. Page by page, not with one call for the
            // whole block: a call that maps a range in holds the process's
            // address space for its whole length, and the driver, opening
            // meanwhile, needs it for each of its mappings. Through a
            // volatile pointer: stores to a block about to be freed may
            // otherwise be dropped.
            void MapIn(char* block, std::size_t size)
            {
                const long pageSize = sysconf(_SC_PAGESIZE);
                const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
                volatile char* bytes = block;
                for (std::size_t at = 0; at < size; at += page)
                    bytes[at] = 0;
            }
        }

        HeapWarmer::~HeapWarmer()
        {
            Finish();
        }

        bool HeapWarmer::Available()
        {
#ifdef KITE_SANITIZER_ALLOCATOR
            return false;
#else
            return true;
#endif
        }

        void HeapWarmer::Start()
        {
            if (started)
                return;
            started = true;
            if (!Available())
                return;
            mallopt(M_MMAP_THRESHOLD, kMappedFrom);
            mallopt(M_TRIM_THRESHOLD, kKeptOnTop);
            // Taken here, so that they come from this thread's heap.
            std::vector<char*> blocks;
            for (std::size_t taken = 0; taken < bytes; taken += kBlockBytes)
            {
                char* block = static_cast<char*>(std::malloc(kBlockBytes));
                if (!block)
                    break;
                blocks.push_back(block);
            }
            try
            {
                toucher = std::thread([blocks] {
                    for (char* block : blocks)
                        MapIn(block, kBlockBytes);
                    for (char* block : blocks)
                        std::free(block);
                });
            }
            catch (const std::system_error&)
            {
                // No thread: the pages are mapped in as they are first used.
                for (char* block : blocks)
                    std::free(block);
            }
        }

        void HeapWarmer::Finish()
        {
            if (toucher.joinable())
                toucher.join();
        }
    }
}
