// Memory for the first frames, made ready on a thread of its own.
// The first frame's work on the main thread (the window's context, the
// programs, the pictures it uploads, the driver's code generation) asks the
// C library for tens of megabytes it has never handed out, and the system
// maps each new page in on its first touch: thousands of faults that the
// main thread would take one by one. Started while SDL's video opens the
// window, the warmer takes those pages from the system first, on its own
// thread, and gives them back to the C library's main heap, where the main
// thread's next allocations find them already mapped.
// Large blocks come from that heap too from then on (not from a mapping of
// their own, fresh each time), and the heap is not shrunk behind freed ones,
// so a picture freed leaves its pages to the next.
#pragma once

#include <cstddef>
#include <thread>

namespace KiteFramework
{
    namespace Platform
    {
        class HeapWarmer
        {
        public:
            // Enough for the first scene's frame: its pictures, programs and
            // the driver's code, with the context's own buffers.
            static constexpr std::size_t kStartUpBytes = std::size_t{48} << 20;

            explicit HeapWarmer(std::size_t bytes = kStartUpBytes) : bytes(bytes) {}
            HeapWarmer(const HeapWarmer&) = delete;
            HeapWarmer& operator=(const HeapWarmer&) = delete;
            // Waits for a warming still under way.
            ~HeapWarmer();

            // Sets the heap's policy and begins warming, once. Nothing when
            // the C library's allocator is not the one in use (a sanitizer's
            // own), or no thread is to be had. Called from the main thread:
            // the blocks are taken from its heap.
            void Start();
            // Waits until the warmed blocks are back in the heap.
            void Finish();
            // Whether warming is done in this build at all.
            static bool Available();

        private:
            std::size_t bytes;
            std::thread toucher;
            bool started = false;
        };
    }
}
