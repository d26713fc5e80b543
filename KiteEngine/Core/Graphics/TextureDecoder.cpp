// TextureDecoder: image files decoded on worker threads.
#include "Core/Graphics/TextureDecoder.h"

#include <string>

#include "Core/Graphics/Graphics.h"

#include <algorithm>
#include <system_error>
#include <utility>

// The decoder itself comes from the system's stb library (optimised even in
// debug builds, where decoding every sprite at start-up would crawl). Its
// flip setting and failure reason are kept per thread.
#include <stb/stb_image.h>

namespace KiteFramework
{
    DecodedImage::DecodedImage(DecodedImage&& other) noexcept
        : pixels(std::exchange(other.pixels, nullptr)), width(other.width), height(other.height),
          channels(other.channels), failure(std::move(other.failure))
    {
    }

    DecodedImage& DecodedImage::operator=(DecodedImage&& other) noexcept
    {
        if (this != &other)
        {
            if (pixels)
                stbi_image_free(pixels);
            pixels = std::exchange(other.pixels, nullptr);
            width = other.width;
            height = other.height;
            channels = other.channels;
            failure = std::move(other.failure);
        }
        return *this;
    }

    DecodedImage::~DecodedImage()
    {
        if (pixels)
            stbi_image_free(pixels);
    }

    DecodedImage TextureDecoder::Decode(const std::string& path)
    {
        DecodedImage image;
        // A small file can describe a picture of gigabytes: the size is read
        // from the header, before any pixel is decoded.
        int w = 0, h = 0, channels = 0;
        if (stbi_info(path.c_str(), &w, &h, &channels) &&
            (w > Graphics::MaxTextureSide || h > Graphics::MaxTextureSide))
        {
            image.failure = std::string(TooLarge) + std::to_string(w) + " x " + std::to_string(h) +
                            " pixels, more than " + std::to_string(Graphics::MaxTextureSide) + " on a side";
            return image;
        }
        // The first row of an image is its top; OpenGL wants the bottom first.
        stbi_set_flip_vertically_on_load_thread(1);
        image.pixels = stbi_load(path.c_str(), &image.width, &image.height, &image.channels, 0);
        if (!image.pixels)
        {
            const char* reason = stbi_failure_reason();
            image.failure = reason && *reason ? reason : "unknown";
        }
        return image;
    }

    TextureDecoder::TextureDecoder(std::vector<std::string> files, unsigned workers, bool holding)
        : paths(std::move(files)), results(paths.size()), states(paths.size(), Waiting), held(holding)
    {
        if (workers == 0)
            workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        workers = static_cast<unsigned>(std::min<std::size_t>(workers, paths.size()));
        try
        {
            for (unsigned i = 0; i < workers; ++i)
                threads.emplace_back(&TextureDecoder::Work, this);
        }
        catch (const std::system_error&)
        {
            // Fewer workers, or none: Take then decodes what is left itself.
        }
    }

    TextureDecoder::~TextureDecoder()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        work.notify_all();
        for (std::thread& t : threads)
            t.join();
    }

    bool TextureDecoder::Claim(std::size_t& i)
    {
        // In the order asked for.
        while (!prefetched.empty())
        {
            i = prefetched.front();
            prefetched.erase(prefetched.begin());
            if (states[i] == Waiting)
                return true;
        }
        if (held)
            return false;
        while (!wanted.empty())
        {
            i = wanted.back();
            wanted.pop_back();
            if (states[i] == Waiting)
                return true;
        }
        while (next < paths.size() && states[next] != Waiting)
            ++next;
        if (next >= paths.size() || next >= taken + aheadLimit)
            return false;
        i = next++;
        return true;
    }

    void TextureDecoder::Work()
    {
        std::unique_lock<std::mutex> guard(lock);
        for (;;)
        {
            std::size_t i = 0;
            bool claimed = false;
            while (!stopping && !(claimed = Claim(i)) && next < paths.size())
            {
                ++idle;
                work.wait(guard);
                --idle;
                if (wakes > 0)
                    --wakes;
            }
            // Stopped, or every file has been begun.
            if (stopping || !claimed)
                return;
            states[i] = Decoding;
            guard.unlock();
            DecodedImage image = Decode(paths[i]);
            guard.lock();
            results[i] = std::move(image);
            states[i] = Decoded;
            // Only a taker waits for a picture; the other workers go on
            // with what they claimed.
            done.notify_all();
        }
    }

    DecodedImage TextureDecoder::TakeLocked(std::size_t i, std::unique_lock<std::mutex>& guard)
    {
        DecodedImage image;
        if (states[i] == Waiting)
        {
            // No worker has begun it: the taker decodes it itself.
            states[i] = Taken;
            ++taken;
            WakeWorkerAndUnlock(guard);
            return Decode(paths[i]);
        }
        done.wait(guard, [this, i] { return states[i] != Decoding; });
        if (states[i] == Decoded)
        {
            image = std::move(results[i]);
            states[i] = Taken;
            ++taken;
        }
        WakeWorkerAndUnlock(guard);
        return image;
    }

    DecodedImage TextureDecoder::Take(std::size_t i)
    {
        if (i >= paths.size())
            return DecodedImage();
        std::unique_lock<std::mutex> guard(lock);
        return TakeLocked(i, guard);
    }

    bool TextureDecoder::TryTake(std::size_t i, DecodedImage& out)
    {
        if (i >= paths.size())
            return false;
        std::unique_lock<std::mutex> guard(lock);
        if (states[i] != Decoded)
            return false;
        out = TakeLocked(i, guard);
        return true;
    }

    void TextureDecoder::WakeWorkerAndUnlock(std::unique_lock<std::mutex>& guard)
    {
        // A worker is woken only when one is idle: a busy one claims the
        // next file when it is done. Start-up names hundreds of pictures
        // while the workers decode, and a wake-up for each would have the
        // naming thread queue behind them for the lock.
        // A worker woken but not yet running counts as busy: waking a second
        // one for it would have this thread wait for the first to run.
        const bool wake = idle > wakes;
        if (wake)
            ++wakes;
        guard.unlock();
        if (wake)
            work.notify_one();
    }

    void TextureDecoder::Want(std::size_t i)
    {
        std::unique_lock<std::mutex> guard(lock);
        if (i >= paths.size() || states[i] != Waiting)
            return;
        wanted.push_back(i);
        // Held, no worker may begin it yet: Release wakes them.
        if (held)
            return;
        WakeWorkerAndUnlock(guard);
    }

    void TextureDecoder::Prefetch(std::size_t i)
    {
        std::unique_lock<std::mutex> guard(lock);
        if (i >= paths.size() || states[i] != Waiting)
            return;
        prefetched.push_back(i);
        WakeWorkerAndUnlock(guard);
    }

    void TextureDecoder::Release()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!held)
                return;
            held = false;
        }
        work.notify_all();
    }
}
