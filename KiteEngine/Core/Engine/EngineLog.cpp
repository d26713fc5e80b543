// The engine's log: an in-memory buffer appended to log.txt once per frame,
// whenever it reaches 512 characters and when the engine is cleaned up.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "Core/Engine/Assets.h"
#include "Core/Engine/Engine.h"

namespace KiteFramework
{
    namespace
    {
        // Lines kept while log.txt cannot be written; the oldest go first.
        const std::size_t kMaxKeptLog = 64 * 1024;
        const std::size_t kFlushAt = 512;

        // Appends text to path and returns how many of its bytes the file
        // keeps: all of them, or, when the disk takes only part (it is full),
        // the whole lines among them; the file is cut back to the end of the
        // last whole line, so it never ends in half a line. opened says
        // whether the file could be opened at all.
        std::size_t AppendWholeLines(const std::string& text, const std::string& path, bool& opened)
        {
            const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
            opened = fd >= 0;
            if (!opened)
            {
                if (ENGINE)
                    ENGINE->logError("Error opening file: " + path);
                return 0;
            }
            struct stat before{};
            const off_t start = ::fstat(fd, &before) == 0 ? before.st_size : -1;
            const std::size_t done = Assets::WriteAll(fd, text);
            std::size_t kept = done;
            if (done < text.size())
            {
                const std::size_t lastLine = done == 0 ? std::string::npos : text.rfind('\n', done - 1);
                kept = lastLine == std::string::npos ? 0 : lastLine + 1;
                if (start < 0 || ::ftruncate(fd, start + static_cast<off_t>(kept)) != 0)
                    kept = done; // cannot cut back: what is there stays counted
                if (ENGINE)
                    ENGINE->logError("Error writing file: " + path);
            }
            if (::close(fd) != 0 && ENGINE)
                ENGINE->logError("Error closing file: " + path);
            return kept;
        }
    }

    void Engine::logMessage(std::string)
    {
    }

    void Engine::SetLogPath(const std::string& path)
    {
        std::lock_guard<std::recursive_mutex> lock(logMutex_);
        logPath_ = path;
        logFileMade_ = false;
    }

    std::string Engine::GetLogBuffer() const
    {
        std::lock_guard<std::recursive_mutex> lock(logMutex_);
        return logBuffer_;
    }

    void Engine::logError(std::string message)
    {
        std::lock_guard<std::recursive_mutex> lock(logMutex_);
        logBuffer_ += "ERROR: ";
        logBuffer_ += message;
        logBuffer_ += "\n";
        if (logBuffer_.size() >= kFlushAt)
            writeLogBuffer();
    }

    void Engine::writeLogBuffer()
    {
        std::lock_guard<std::recursive_mutex> lock(logMutex_);
        // Every frame ends here; most have nothing to write.
        if (logGuard_ || (logBuffer_.empty() && logFileMade_))
            return;
        logGuard_ = true;
        std::string pending;
        pending.swap(logBuffer_);
        bool opened = false;
        const std::size_t kept = AppendWholeLines(pending, logPath_, opened);
        // Lines the write itself logged go with the buffer.
        logBuffer_.clear();
        pending.erase(0, kept);
        if (opened)
            logFileMade_ = true;
        if (pending.empty())
            logFailureReported_ = false;
        else
        {
            // Keep what could not be written, bounded, and say so once.
            if (!logFailureReported_)
            {
                std::cerr << "Cannot write the log file \"" << logPath_ << "\"; keeping its lines in memory"
                          << std::endl;
                logFailureReported_ = true;
            }
            if (pending.size() > kMaxKeptLog)
            {
                // Drop the oldest whole lines.
                const std::size_t cut = pending.find('\n', pending.size() - kMaxKeptLog);
                pending.erase(0, cut == std::string::npos ? pending.size() : cut + 1);
            }
            logBuffer_.swap(pending);
        }
        logGuard_ = false;
    }

    bool WriteStringToFile(const std::string& text, const std::string& path, int mode, bool)
    {
        std::FILE* file = nullptr;
        if (mode == 0)
            file = std::fopen(path.c_str(), "wbx");
        else if (mode == 2)
            file = std::fopen(path.c_str(), "ab");
        else
            file = std::fopen(path.c_str(), "wb");

        if (!file)
        {
            if (ENGINE && mode == 2)
                ENGINE->logError("Error opening file: " + path);
            else if (ENGINE && mode != 0)
                ENGINE->logError("Error creating file: " + path);
            return false;
        }
        if (mode == 2 && std::fseek(file, 0, SEEK_END) != 0)
        {
            if (ENGINE)
                ENGINE->logError("Error appending file: " + path);
            std::fclose(file);
            return false;
        }
        if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size())
        {
            if (ENGINE)
                ENGINE->logError("Error writing file: " + path);
            std::fclose(file);
            return false;
        }
        if (std::fclose(file) != 0)
        {
            if (ENGINE)
                ENGINE->logError("Error closing file: " + path);
            return false;
        }
        return true;
    }
}
