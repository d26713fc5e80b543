// Assets: roots, resolution, listing and read failures.
#include "Core/Engine/Assets.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Core/Engine/DataError.h"
#include "Core/Engine/Engine.h"

namespace fs = std::filesystem;

namespace KiteFramework
{
    namespace
    {
        // Ends with '/', so root + relative needs no separator, and its length is the prefix that
        // ResolveNamedIn strips from working-folder names.
        const char* const kWorkingRoot = "Assets/";
        // Deeper than any real tree; stops a folder link that points back up.
        const int kMaxDepth = 32;

        // The error_code overload makes a path that cannot be examined count as absent instead of
        // throwing.
        bool Exists(const std::string& path)
        {
            std::error_code ec;
            return fs::exists(path, ec);
        }

        bool SameFolder(const std::string& a, const std::string& b)
        {
            std::error_code ec;
            // equivalent fails with ec set when either path does not exist, so a missing program
            // root is never merged with the working one.
            return fs::equivalent(a, b, ec) && !ec;
        }

        std::string Lower(std::string text)
        {
            // Each byte goes through unsigned char first, because passing a negative char (a byte
            // above 0x7f) to tolower is undefined.
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        }

        void Walk(const std::string& folder, const std::string& prefix, const std::vector<std::string>& extensions,
                  int depth, std::vector<std::string>& out)
        {
            std::string problem;
            const std::vector<Assets::Entry> entries = Assets::Entries(folder, problem);
            // A folder that is missing lists nothing without a report; any other failure is
            // reported and the walk goes on with no entries from that folder.
            if (!problem.empty() && problem != "not found")
                ReportDataError("Folder \"" + folder + "\"", "cannot be listed: " + problem);
            for (const Assets::Entry& entry : entries)
            {
                // The prefix grows one level at a time, so a file in folder/a/b shows as
                // "a/b/file".
                const std::string name = prefix + entry.name;
                if (entry.folder)
                {
                    // Depth starts at 0, so folders down to 32 levels below the listed one are
                    // entered and deeper ones are skipped without a report; Entry.folder follows
                    // links, so a link loop stops here.
                    if (depth < kMaxDepth)
                        Walk((fs::path(folder) / entry.name).generic_string(), name + "/", extensions, depth + 1, out);
                }
                else if (Assets::HasExtension(name, extensions))
                    out.push_back(name);
            }
        }
    }

    std::string Assets::Root()
    {
        // Without an engine, Root and WorkingRoot are the same "Assets/".
        return ENGINE ? ENGINE->GetAssetPath() : std::string(kWorkingRoot);
    }

    std::string Assets::WorkingRoot()
    {
        return kWorkingRoot;
    }

    std::string Assets::AbsoluteWorkingRoot()
    {
        std::error_code ec;
        // Checked first so that a working folder with no Assets folder gives "" rather than a path
        // to nothing.
        if (!fs::is_directory(kWorkingRoot, ec))
            return "";
        const fs::path root = fs::absolute(kWorkingRoot, ec);
        return ec ? "" : (root / "").generic_string();
    }

    std::vector<std::string> Assets::Roots()
    {
        std::vector<std::string> roots{kWorkingRoot};
        const std::string root = Root();
        // The string test skips the filesystem when the paths are spelled alike; SameFolder
        // catches other spellings of one folder, such as the program being run from its own
        // folder.
        if (root != kWorkingRoot && !SameFolder(root, kWorkingRoot))
            roots.push_back(root);
        return roots;
    }

    namespace
    {
        // relative under the first of roots that has it, else under the
        // program's root, fallback.
        std::string ResolveIn(const std::vector<std::string>& roots, const std::string& fallback,
                              const std::string& relative)
        {
            // Roots are tried in order, so a file in the working folder's tree hides the program's
            // copy.
            for (const std::string& root : roots)
                if (Exists(root + relative))
                    return root + relative;
            // Returned even though nothing exists there: Resolve("Scenes/New.xml") with neither
            // root holding it gives Root() + "Scenes/New.xml".
            return fallback + relative;
        }

        std::string ResolveNamedIn(const std::vector<std::string>& roots, const std::string& fallback,
                                   const std::string& path)
        {
            const std::size_t prefix = std::strlen(kWorkingRoot);
            // Case-sensitive prefix test. "Assets/Sprites/a.png" gives prefix 7 and the relative
            // path "Sprites/a.png"; "assets/x.png" or "Textures/a.png" come back unchanged.
            if (path.compare(0, prefix, kWorkingRoot) != 0)
                return path;
            return ResolveIn(roots, fallback, path.substr(prefix));
        }
    }

    std::string Assets::Resolve(const std::string& relative)
    {
        return ResolveIn(Roots(), Root(), relative);
    }

    std::string Assets::ResolveNamed(const std::string& path)
    {
        return ResolveNamedIn(Roots(), Root(), path);
    }

    std::vector<std::string> Assets::ResolveAllNamed(const std::vector<std::string>& paths)
    {
        // Roots is looked up once, since each call may query the filesystem through SameFolder.
        const std::vector<std::string> roots = Roots();
        const std::string fallback = Root();
        std::vector<std::string> files;
        files.reserve(paths.size());
        for (const std::string& path : paths)
            files.push_back(ResolveNamedIn(roots, fallback, path));
        return files;
    }

    std::string Assets::SoundPath(const std::string& name)
    {
        return std::string(kWorkingRoot) + "Audio/" + name;
    }

    std::string Assets::SpritePath(const std::string& name)
    {
        std::string path = std::string(kWorkingRoot) + "Sprites/" + name;
        // "UI\\Button.png" becomes "Assets/Sprites/UI/Button.png".
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }

    std::vector<std::string> Assets::List(const std::string& folder, const std::string& extension)
    {
        // An empty extension becomes an empty list, which HasExtension treats as matching every
        // file.
        return List(folder, extension.empty() ? std::vector<std::string>{} : std::vector<std::string>{extension});
    }

    std::vector<std::string> Assets::List(const std::string& folder, const std::vector<std::string>& extensions)
    {
        for (const std::string& root : Roots())
        {
            std::error_code ec;
            // Only the first root where folder is a directory is listed, even if that folder is
            // empty; the trees are never merged.
            if (fs::is_directory(root + folder, ec))
                return ListFolder(root + folder, extensions);
        }
        return {};
    }

    std::vector<std::string> Assets::ListFolder(const std::string& path, const std::vector<std::string>& extensions)
    {
        std::vector<std::string> out;
        Walk(path, "", extensions, 0, out);
        return out;
    }

    std::vector<Assets::Entry> Assets::Entries(const std::string& path, std::string& problem)
    {
        problem.clear();
        std::vector<Entry> entries;
        std::error_code ec;
        // The loop stops at the first error; whatever was gathered before it is dropped below.
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        {
            // A separate code, so an entry whose type cannot be read counts as a file instead of
            // ending the listing.
            std::error_code typeError;
            entries.push_back(Entry{it->path().filename().string(), it->is_directory(typeError)});
        }
        if (ec)
        {
            // Walk compares against this exact "not found" text to keep missing folders silent.
            problem = ec == std::errc::no_such_file_or_directory ? "not found" : ec.message();
            return {};
        }
        // std::string's < compares bytes, so the order does not depend on the order in which the
        // system returns entries.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
        return entries;
    }

    bool Assets::HasExtension(const std::string& name, const std::vector<std::string>& extensions)
    {
        if (extensions.empty())
            return true;
        const std::string lower = Lower(name);
        for (const std::string& extension : extensions)
        {
            const std::string wanted = Lower(extension);
            // Suffix test on lowered copies: "Level1.XML" matches ".xml". Because the dot is part
            // of the extension text, "xml" alone would also match "fooxml".
            if (lower.size() >= wanted.size() && lower.compare(lower.size() - wanted.size(), wanted.size(), wanted) == 0)
                return true;
        }
        return false;
    }

    std::string Assets::Unreadable(const std::string& path)
    {
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        // A path that does not exist is named even when status also set ec; for other errors the
        // type is not trusted and fopen below gives the reason.
        if (status.type() == fs::file_type::not_found)
            return "not found";
        if (status.type() == fs::file_type::directory)
            return "is a folder";
        // A pipe or a device would block the reader or never end.
        if (!ec && status.type() != fs::file_type::regular)
            return "is not a regular file";
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file)
        {
            std::fclose(file);
            return "";
        }
        // errno is read straight after fopen, before any other call can change it.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return "not found";
        return std::strerror(error);
    }

    bool Assets::ReadText(const std::string& path, std::string& text, std::string& problem)
    {
        bool cut = false;
        // The largest size_t as the limit, so the text is never cut.
        return ReadText(path, text, problem, static_cast<std::size_t>(-1), cut);
    }

    bool Assets::ReadText(const std::string& path, std::string& text, std::string& problem, std::size_t limit,
                          bool& cut)
    {
        cut = false;
        text.clear();
        // Start-up's files may have been read ahead.
        if (ENGINE && ENGINE->TakeReadAhead(path, text))
        {
            problem.clear();
            if (text.size() > limit)
            {
                text.resize(limit);
                cut = true;
            }
            return true;
        }
        // Unreadable opens and closes the file once, so a specific reason is found before the real
        // open.
        problem = Unreadable(path);
        if (!problem.empty())
            return false;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
        {
            // Gone or locked between the two looks.
            problem = Unreadable(path);
            if (problem.empty())
                problem = "cannot be opened";
            return false;
        }
        const bool read = ReadRest(file, text, limit, cut);
        // Saved before fclose, which may change errno.
        const int error = errno;
        std::fclose(file);
        if (!read)
            problem = std::string("reading stopped: ") + std::strerror(error);
        return read;
    }

    bool Assets::ReadRest(std::FILE* file, std::string& bytes, std::size_t limit, bool& cut)
    {
        cut = false;
        char buffer[8192];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        {
            // Bytes must hold no more than limit on entry. With limit 10000, the second 8192-byte
            // block exceeds the 1808 left, so 1808 are kept and cut is set; a file of exactly
            // 10000 bytes ends with a read of 0 and cut stays false.
            if (n > limit - bytes.size())
            {
                bytes.append(buffer, limit - bytes.size());
                cut = true;
                break;
            }
            bytes.append(buffer, n);
        }
        // ferror tells a read error apart from the end of the file, which also ends the loop.
        return std::ferror(file) == 0;
    }

    std::size_t Assets::WriteAll(int fd, const std::string& bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size())
        {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            // An interrupted write is retried from the same offset.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                // A write of nothing sets no errno, so EIO is set to give the caller a reason.
                if (n == 0)
                    errno = EIO;
                break;
            }
            // A short write advances the offset, and the next pass sends only the remaining bytes.
            done += static_cast<std::size_t>(n);
        }
        return done;
    }
}
