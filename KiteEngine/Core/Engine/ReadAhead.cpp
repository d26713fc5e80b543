// ReadAhead: listing and reading on the worker, handing over on the reader's
// thread.
#include "Core/Engine/ReadAhead.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Core/Engine/Assets.h"

namespace fs = std::filesystem;

namespace KiteFramework
{
    namespace
    {
        // The whole file, or false. Quiet: a file that cannot be read here is
        // read again by its reader, who reports it.
        bool ReadWhole(const std::string& path, std::string& bytes)
        {
            std::FILE* file = std::fopen(path.c_str(), "rb");
            if (!file)
                return false;
            bool cut = false;
            // Passes the string's own largest size as the limit, so the whole file is asked for;
            // whether it was cut short is not looked at, only whether the read succeeded.
            const bool read = Assets::ReadRest(file, bytes, bytes.max_size(), cut);
            std::fclose(file);
            return read;
        }

        // Only plain files: opening a pipe would wait for a writer.
        bool IsPlainFile(const std::string& path)
        {
            std::error_code ec;
            // The error_code overload gives false for a missing or inaccessible path instead of
            // throwing.
            return fs::is_regular_file(path, ec);
        }
    }

    ReadAhead::~ReadAhead()
    {
        Stop();
    }

    void ReadAhead::Start(const std::vector<std::string>& roots, const std::vector<std::string>& folders,
                          const std::vector<std::string>& files)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A worker still joinable means Stop has not yet joined it, so a new Start must wait until
        // Stop has run.
        if (running || worker.joinable())
            return;
        running = true;
        stopping = false;
        listed = false;
        // The three lists are copied into the thread, so the caller's vectors may go away once
        // Start returns.
        worker = std::thread(&ReadAhead::Run, this, roots, folders, files);
    }

    std::vector<std::string> ReadAhead::Listed(const std::vector<std::string>& roots,
                                               const std::vector<std::string>& folders,
                                               const std::vector<std::string>& files)
    {
        std::vector<std::string> paths;
        for (const std::string& folder : folders)
        {
            for (const std::string& root : roots)
            {
                // Root and folder are joined with no separator: a root such as "Data/" with folder
                // "Textures" gives "Data/Textures".
                const std::string base = root + folder;
                std::error_code ec;
                if (!fs::is_directory(base, ec))
                    continue;
                std::string problem;
                for (const Assets::Entry& entry : Assets::Entries(base, problem))
                    if (!entry.folder && IsPlainFile(base + "/" + entry.name))
                        paths.push_back(base + "/" + entry.name);
                // Only the first root holding the folder is listed, even when that folder has no
                // files.
                break;
            }
        }
        for (const std::string& file : files)
            for (const std::string& root : roots)
                if (IsPlainFile(root + file))
                {
                    paths.push_back(root + file);
                    break;
                }
        return paths;
    }

    void ReadAhead::Run(std::vector<std::string> roots, std::vector<std::string> folders,
                        std::vector<std::string> files)
    {
        const std::vector<std::string> paths = Listed(roots, folders, files);
        {
            std::lock_guard<std::mutex> lock(mutex);
            // When Stop has already run, nothing is held, and every later Take goes to the disk.
            if (!stopping)
                for (const std::string& path : paths)
                    held.emplace(path, File());
            // Set even when stopping, so a Take waiting for the listing always wakes.
            listed = true;
        }
        changed.notify_all();
        for (const std::string& path : paths)
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                // Checked before each file, so Stop waits for at most the one read under way.
                if (stopping)
                    break;
            }
            std::string bytes;
            const bool read = ReadWhole(path, bytes);
            {
                std::lock_guard<std::mutex> lock(mutex);
                auto it = held.find(path);
                // Stop may have cleared held during the read; the bytes are then dropped.
                if (it != held.end())
                {
                    it->second.bytes = std::move(bytes);
                    it->second.read = read;
                    it->second.done = true;
                }
            }
            changed.notify_all();
        }
    }

    bool ReadAhead::Take(const std::string& path, std::string& text)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!running)
            return false;
        // Waits for the listing, so a path not yet listed is not taken for one that will not be
        // read ahead.
        changed.wait(lock, [this] { return listed || stopping; });
        auto it = held.find(path);
        if (it == held.end())
            return false;
        // The predicate tests stopping first, so it is never read after Stop has cleared held;
        // until then only Run writes into the entry, and it adds no entries.
        changed.wait(lock, [&] { return stopping || it->second.done; });
        if (stopping || !it->second.read)
            return false;
        // Copied, not moved, so another reader of the same path gets the bytes too.
        text = it->second.bytes;
        ++hits;
        return true;
    }

    void ReadAhead::Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Safe to repeat: the destructor calls Stop again after any explicit call.
            stopping = true;
            running = false;
            held.clear();
        }
        changed.notify_all();
        if (worker.joinable())
            worker.join();
    }

    std::size_t ReadAhead::Hits() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return hits;
    }
}
