// ReadAhead: the data files start-up is about to read, read on a thread of
// their own while the main thread makes the window and the drawing context;
// a reader then takes a file's bytes from memory instead of the disk.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace KiteFramework
{
    class ReadAhead
    {
    public:
        ReadAhead() = default;
        ReadAhead(const ReadAhead&) = delete;
        ReadAhead& operator=(const ReadAhead&) = delete;
        // Stops, as Stop.
        ~ReadAhead();

        // Starts reading, on a thread of its own, the files directly in
        // each of folders and each of files: both relative to the first of
        // roots that has them (as Assets::Resolve finds them), and known by
        // the path that gives (root + relative). Once only: a second call
        // while reading does nothing.
        void Start(const std::vector<std::string>& roots, const std::vector<std::string>& folders,
                   const std::vector<std::string>& files);
        // The bytes of path, when it is one of the files read ahead and could
        // be read (waiting for it when its turn has not come yet); false
        // otherwise, and the caller reads it itself. What is held stays for
        // other readers until Stop.
        bool Take(const std::string& path, std::string& text);
        // Stops reading and forgets what is held: from now on every reader
        // goes to the disk, which may have changed since.
        void Stop();
        // How many reads were answered from memory.
        std::size_t Hits() const;

    private:
        struct File
        {
            bool done = false;
            bool read = false;
            std::string bytes;
        };

        void Run(std::vector<std::string> roots, std::vector<std::string> folders, std::vector<std::string> files);
        // The paths to read: what the roots hold of folders and files.
        static std::vector<std::string> Listed(const std::vector<std::string>& roots,
                                               const std::vector<std::string>& folders,
                                               const std::vector<std::string>& files);

        mutable std::mutex mutex;
        std::condition_variable changed;
        std::thread worker;
        std::unordered_map<std::string, File> held;
        // The paths are known (the folders listed); until then a reader waits.
        bool listed = false;
        bool running = false;
        bool stopping = false;
        std::size_t hits = 0;
    };
}
