// SceneCommit: staging, backups, the save's record, the renames and their
// undoing, and what opening a scene does with a save left half done.
#include "Core/Factory/SceneCommit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>

#include "Core/Engine/Assets.h"
#include "Core/Engine/DataError.h"
#include "Core/Engine/Engine.h"

namespace fs = std::filesystem;

namespace KiteFramework
{
    namespace
    {
        // The backup suffix also ends in ".tmp", so every check for names ending in kNew matches
        // backups as well. For example, "Level1/3.xml.old.tmp" and "save.journal.tmp" are both
        // caught by the scans in HasLeftovers and RemoveLeftovers.
        const char* const kNew = ".tmp";
        const char* const kOld = ".old.tmp";
        const char* const kJournal = "save.journal";
        const char* const kLock = "save.lock";
        const char* const kHeader = "KiteEngine scene save";
        const char* const kEnd = "end";

        // A function-local static holds the hook, so one hook is shared by every SceneCommit. It
        // stays empty until SetFaultHook is called, and while it is empty Allowed lets every step
        // go on.
        SceneCommit::FaultHook& Hook()
        {
            static SceneCommit::FaultHook hook;
            return hook;
        }

        // lstat looks at the name itself rather than what it points to, so a symbolic link counts
        // as existing even when its target is gone.
        bool Exists(const std::string& path)
        {
            struct stat info;
            return ::lstat(path.c_str(), &info) == 0;
        }

        // Only regular files pass this check, so RemoveLeftovers never unlinks a directory or a
        // symbolic link that happens to carry a ".tmp" name.
        bool IsFile(const std::string& path)
        {
            struct stat info;
            return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        }

        bool EndsWith(const std::string& text, const std::string& end)
        {
            return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
        }

        // Writes the bytes and has them on the disk before it returns; false
        // with errno saying why.
        bool WriteDurably(const std::string& path, const std::string& bytes)
        {
            ::unlink(path.c_str());
            // The earlier unlink makes this a fresh inode. A name that shared its inode with
            // another file, as a backup made by link() does, is therefore never truncated in
            // place. O_NOFOLLOW refuses a symbolic link put back at the name meanwhile.
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0)
                return false;
            // WriteAll returns how many bytes it wrote, and a short count counts as failure. errno
            // is saved across close because close may overwrite it.
            if (Assets::WriteAll(fd, bytes) < bytes.size() || ::fsync(fd) != 0)
            {
                const int error = errno;
                ::close(fd);
                errno = error;
                return false;
            }
            // A failing close also makes the write count as failed.
            return ::close(fd) == 0;
        }

        bool CopyDurably(const std::string& from, const std::string& to)
        {
            std::ifstream in(from, std::ios::binary);
            if (!in)
                return false;
            // Reads the whole file into memory. bad() separates a read error from a normal end of
            // file; EIO is set because the stream gives no errno of its own.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.bad())
            {
                errno = EIO;
                return false;
            }
            return WriteDurably(to, bytes);
        }

        // A rename or removal lasts only once its folder is on the disk.
        void SyncFolder(const std::string& folder)
        {
            // This is best effort: a folder that cannot be opened is not synced, and no error
            // reaches the caller.
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                return;
            ::fsync(fd);
            ::close(fd);
        }

        // For example, {"a.xml", "b.xml"} becomes "a.xml, b.xml".
        std::string Joined(const std::vector<std::string>& names)
        {
            std::string text;
            for (const std::string& name : names)
                text += (text.empty() ? "" : ", ") + name;
            return text;
        }
    }

    SceneCommit::SceneCommit(std::string scenesFolder, std::string sceneName)
        : SceneCommit(std::move(scenesFolder), std::move(sceneName), true)
    {
    }

    SceneCommit::SceneCommit(std::string scenesFolder, std::string sceneName, bool wait)
        : scenes(std::move(scenesFolder)), scene(std::move(sceneName))
    {
        // Path and Folder concatenate directly onto scenes, so the slash must be there. Without
        // it, "Scenes" and "Level1.xml" would make "ScenesLevel1.xml".
        if (!scenes.empty() && scenes.back() != '/')
            scenes += '/';
        // With wait false, no lock is taken here. Recover takes the lock itself only when there is
        // something to do, and RemoveScene never takes it.
        if (wait)
            Lock(true);
    }

    SceneCommit::~SceneCommit()
    {
        // committed is set once Commit has saved or already cleaned up. stopped means a fault
        // imitated a kill, so the disk is left as it is.
        if (!committed && !stopped)
            Discard();
        // Closing the descriptor releases the flock.
        if (lock >= 0)
            ::close(lock);
    }

    bool SceneCommit::Lock(bool wait)
    {
        // Where the lock cannot be made, no save can be made either.
        lock = ::open((scenes + kLock).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (lock < 0)
            return true;
        // EINTR is retried. EWOULDBLOCK (only with LOCK_NB) means another process holds the lock,
        // so this returns false. Any other flock error closes the file and returns true, so the
        // caller goes on without the lock.
        while (::flock(lock, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0)
        {
            if (errno == EINTR)
                continue;
            const bool held = errno == EWOULDBLOCK;
            ::close(lock);
            lock = -1;
            return !held;
        }
        return true;
    }

    const char* SceneCommit::LockName()
    {
        return kLock;
    }

    bool SceneCommit::HasLeftovers() const
    {
        // The index's temporary and backup sit beside other scenes' files, so they are checked by
        // name. In the scene's folder, any ".tmp" name counts. A missing folder sets ec and ends
        // the loop at once.
        const std::string index = Path(scene + ".xml");
        if (Exists(JournalPath()) || Exists(index + kNew) || Exists(index + kOld))
            return true;
        std::error_code ec;
        for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec))
            if (EndsWith(it->path().filename().string(), kNew))
                return true;
        return false;
    }

    void SceneCommit::RemoveScene(const std::string& scenesFolder, const std::string& name)
    {
        // committed is set so the destructor does not run Discard. Errors from remove_all and
        // unlink are ignored.
        SceneCommit save(scenesFolder, name, false);
        save.committed = true;
        std::error_code ec;
        fs::remove_all(save.Folder(), ec);
        const std::string index = save.Path(name + ".xml");
        for (const std::string& file : {index, index + kNew, index + kOld})
            ::unlink(file.c_str());
    }

    void SceneCommit::Discard()
    {
        // Replace and Create steps have a temporary; Replace and Remove steps have a backup.
        for (const Step& step : steps)
        {
            if (step.kind != Kind::Remove)
                ::unlink((Path(step.file) + kNew).c_str());
            if (step.kind != Kind::Create)
                ::unlink((Path(step.file) + kOld).c_str());
        }
    }

    void SceneCommit::SetFaultHook(FaultHook hook)
    {
        Hook() = std::move(hook);
    }

    std::string SceneCommit::JournalPath() const
    {
        return Folder() + kJournal;
    }

    SceneCommit::Stage SceneCommit::StageFile(const std::string& path, const std::string& text, std::string& why)
    {
        // What the disk holds now, never start-up's copy of it.
        if (ENGINE)
            ENGINE->StopReadAhead();
        std::string existing;
        std::string unread;
        // A file that cannot be read, such as one that does not exist yet, is always staged.
        // Matching text gives Unchanged and leaves no temporary behind.
        if (Assets::ReadText(path, existing, unread) && existing == text)
            return Stage::Unchanged;
        const std::string temp = path + kNew;
        // errno is cleared first, so a failure that sets no errno yields just "cannot be written",
        // without a system reason.
        errno = 0;
        if (WriteDurably(temp, text))
            return Stage::Staged;
        const int error = errno;
        ::unlink(temp.c_str());
        const std::string what = "cannot be written" + (error ? ": " + std::string(std::strerror(error)) : "");
        ReportDataError(temp, what);
        why = temp + ": " + what;
        return Stage::Failed;
    }

    SceneCommit::Stage SceneCommit::Write(const std::string& file, const std::string& text)
    {
        // Its temporaries are all that is left of the save that was cut short.
        if (Exists(JournalPath()))
        {
            // While the journal stands, every Write fails, so nothing new is staged over a save
            // that is part new and part old.
            problem = JournalPath() + ": an earlier save cut short could be neither finished nor undone; the "
                                      "scene's files are part new, part old and are left as they are until they "
                                      "are mended and this record is removed";
            ReportDataError(JournalPath(), "the scene is not saved while this record stands");
            return Stage::Failed;
        }
        const std::string path = Path(file);
        // This check runs before staging, since staging creates the temporary. It decides between
        // Replace and Create, and so whether a backup is made.
        const bool existed = Exists(path);
        const Stage stage = StageFile(path, text, problem);
        // An Unchanged file adds no step, so it is neither backed up nor renamed.
        if (stage == Stage::Staged)
            steps.push_back({existed ? Kind::Replace : Kind::Create, file});
        return stage;
    }

    void SceneCommit::Remove(const std::string& file)
    {
        // Existence is not checked here; Do counts a file that is already gone as removed.
        steps.push_back({Kind::Remove, file});
    }

    void SceneCommit::OrderSteps()
    {
        const std::string index = scene + ".xml";
        // Example: with steps [index Replace, "L/3.xml" Remove, "L/2.xml" Create] the order
        // becomes [L/2.xml, L/3.xml, index]. The sort is stable, so steps of equal rank keep their
        // Write order. The index is renamed last.
        auto rank = [&index](const Step& step) { return step.file == index ? 2 : step.kind == Kind::Remove ? 1 : 0; };
        std::stable_sort(steps.begin(), steps.end(),
                         [&rank](const Step& a, const Step& b) { return rank(a) < rank(b); });
    }

    SceneCommit::Outcome SceneCommit::Commit()
    {
        Outcome outcome;
        OrderSteps();
        // With no steps, nothing is written: no backups and no journal.
        if (steps.empty())
        {
            committed = true;
            outcome.saved = true;
            return outcome;
        }
        // Nothing is replaced before every old file has a way back and the
        // record of the steps is on the disk.
        const bool prepared = MakeBackups();
        if (prepared)
            SyncFolders();
        // If stopped, the disk stays as a kill would leave it. Otherwise Discard removes the
        // temporaries and any backups already made. committed is then set so the destructor does
        // not discard again.
        if (!prepared || !WriteJournal())
        {
            if (stopped)
                return outcome;
            Discard();
            committed = true;
            return outcome;
        }
        // taken counts the steps done so far, in order, and Back reads it to know which steps were
        // certainly taken.
        for (const Step& step : steps)
        {
            if (Do(step))
            {
                ++taken;
                continue;
            }
            if (stopped)
            {
                outcome.newFiles = NewFiles();
                return outcome;
            }
            Fail(step.file, step.kind == Kind::Remove ? "cannot be removed" : "cannot be replaced", errno);
            // If everything is put back, the journal goes and newFiles stays empty. If not, the
            // journal stays so the next Recover can try, and newFiles lists the steps StateOf
            // finds Done.
            if (Back())
                ::unlink(JournalPath().c_str());
            else if (!stopped)
                outcome.newFiles = NewFiles();
            // When stopped, committed stays false, but the destructor skips Discard anyway because
            // stopped is set.
            committed = !stopped;
            return outcome;
        }
        // The renames must be durable before the journal goes. Otherwise a crash could leave files
        // part new with no record of the save.
        SyncFolders();
        // Once the record is gone the save is whole; the backups are then
        // leftovers, which the next opening would remove too.
        ::unlink(JournalPath().c_str());
        SyncFolder(Folder());
        // A crash before these unlinks leaves backups that HasLeftovers finds and RemoveLeftovers
        // deletes.
        for (const Step& step : steps)
            if (step.kind != Kind::Create)
                ::unlink((Path(step.file) + kOld).c_str());
        committed = true;
        outcome.saved = true;
        return outcome;
    }

    bool SceneCommit::Allowed(const char* step, const std::string& file)
    {
        if (!Hook())
            return true;
        switch (Hook()(step, file))
        {
        case Fault::None:
            return true;
        case Fault::Fail:
            // EPERM makes the reported reason read as the system's own "Operation not permitted".
            errno = EPERM;
            return false;
        case Fault::Stop:
            stopped = true;
            errno = EINTR;
            return false;
        }
        // This is reached only by a value outside the three named faults.
        return true;
    }

    void SceneCommit::Fail(const std::string& file, const std::string& what, int error)
    {
        const std::string path = Path(file);
        // Example: "cannot be replaced" with EPERM gives "cannot be replaced: Operation not
        // permitted".
        const std::string why = what + (error ? ": " + std::string(std::strerror(error)) : "");
        ReportDataError(path, why);
        // Only the first failure is kept, so Problem() names the step that started the trouble
        // rather than one failing later while putting back.
        if (problem.empty())
            problem = path + ": " + why;
    }

    bool SceneCommit::MakeBackups()
    {
        // This stops at the first failure; backups made before it are left for Discard to remove.
        for (const Step& step : steps)
            if (step.kind != Kind::Create && !MakeBackup(step.file))
                return false;
        return true;
    }

    bool SceneCommit::MakeBackup(const std::string& file)
    {
        const std::string path = Path(file);
        const std::string backup = path + kOld;
        ::unlink(backup.c_str());
        if (!Allowed("backup", file))
        {
            if (!stopped)
                Fail(file, "cannot be replaced", errno);
            return false;
        }
        // A second name for the old file; a copy where the file system has
        // no such names.
        if (::link(path.c_str(), backup.c_str()) == 0 || CopyDurably(path, backup))
            return true;
        Fail(file, "cannot be replaced (no backup can be made)", errno);
        return false;
    }

    bool SceneCommit::WriteJournal()
    {
        // Example record: "KiteEngine scene save", "replace Level1/3.xml", "remove Level1/4.xml",
        // "replace Level1.xml", "end", one per line.
        std::string text = std::string(kHeader) + "\n";
        for (const Step& step : steps)
        {
            const char* kind = step.kind == Kind::Replace ? "replace " : step.kind == Kind::Create ? "create " : "remove ";
            text += kind + step.file + "\n";
        }
        text += std::string(kEnd) + "\n";
        // Written whole under another name first: a record cut short would
        // list too few steps.
        const std::string journal = JournalPath();
        const std::string temp = journal + kNew;
        // The rename puts the record in place whole or not at all. The "end" line lets ReadJournal
        // tell a record cut short from a full one.
        if (!WriteDurably(temp, text) || ::rename(temp.c_str(), journal.c_str()) != 0)
        {
            const int error = errno;
            ::unlink(temp.c_str());
            const std::string why = "the save's record cannot be written: " + std::string(std::strerror(error));
            ReportDataError(journal, why);
            problem = journal + ": " + why;
            return false;
        }
        SyncFolder(Folder());
        return true;
    }

    bool SceneCommit::ReadJournal(std::string& why)
    {
        std::ifstream in(JournalPath(), std::ios::binary);
        if (!in)
        {
            why = std::strerror(errno);
            return false;
        }
        std::string line;
        // The header must be the first line exactly, or nothing of the record is used.
        if (!std::getline(in, line) || line != kHeader)
        {
            why = "it does not start with \"" + std::string(kHeader) + "\"";
            return false;
        }
        const std::string index = scene + ".xml";
        const std::string folder = scene + "/";
        // The header is counted as the first line, so the numbers in messages match the record's
        // lines.
        int number = 1;
        while (std::getline(in, line))
        {
            ++number;
            if (line == kEnd)
                return true;
            const std::size_t space = line.find(' ');
            const std::string kind = line.substr(0, space);
            // A line without a space has an empty file, which fails the check below.
            const std::string file = space == std::string::npos ? "" : line.substr(space + 1);
            // Only this scene's own files, never anything else on the disk.
            const std::string name = file.compare(0, folder.size(), folder) == 0 ? file.substr(folder.size()) : "";
            const bool ours = file == index || (EndsWith(name, ".xml") && name.find('/') == std::string::npos &&
                                                name.find("..") == std::string::npos);
            if (!ours || (kind != "replace" && kind != "create" && kind != "remove"))
            {
                why = "line " + std::to_string(number) + " is not understood";
                return false;
            }
            steps.push_back({kind == "replace" ? Kind::Replace : kind == "create" ? Kind::Create : Kind::Remove, file});
        }
        // The file ended without an "end" line.
        why = "it is incomplete";
        return false;
    }

    SceneCommit::State SceneCommit::StateOf(const Step& step) const
    {
        const std::string path = Path(step.file);
        switch (step.kind)
        {
        case Kind::Replace:
            // Do renames the temporary away, and Undo renames the backup back. So a Replace with
            // neither file left has been undone.
            return Exists(path + kNew) ? State::Pending : Exists(path + kOld) ? State::Done : State::Undone;
        case Kind::Create:
            // Undo deletes a created file, so a missing file with no temporary means undone.
            return Exists(path + kNew) ? State::Pending : Exists(path) ? State::Done : State::Undone;
        case Kind::Remove:
            // Undo drops the backup of a Remove whose file still exists, so file without backup
            // means undone.
            return !Exists(path) ? State::Done : Exists(path + kOld) ? State::Pending : State::Undone;
        }
        return State::Pending;
    }

    bool SceneCommit::Do(const Step& step)
    {
        const std::string path = Path(step.file);
        if (step.kind == Kind::Remove)
        {
            if (!Allowed("remove", step.file))
                return false;
            std::cout << "Deleting file: " << path << std::endl;
            // ENOENT counts as done, so a file already gone, or a removal repeated by Forward,
            // succeeds.
            return ::unlink(path.c_str()) == 0 || errno == ENOENT;
        }
        // rename swaps the name over in one step, and the temporary's disappearance is what
        // StateOf reads as Done.
        return Allowed("replace", step.file) && ::rename((path + kNew).c_str(), path.c_str()) == 0;
    }

    bool SceneCommit::Undo(const Step& step, bool done)
    {
        const std::string path = Path(step.file);
        const std::string temp = path + kNew;
        const std::string backup = path + kOld;
        // A step not taken only leaves its temporary and its backup.
        if (step.kind != Kind::Remove && Exists(temp))
        {
            ::unlink(temp.c_str());
            ::unlink(backup.c_str());
            return true;
        }
        if (step.kind == Kind::Remove && Exists(path))
        {
            ::unlink(backup.c_str());
            return true;
        }
        if (step.kind == Kind::Create)
            return Allowed("restore", step.file) && (::unlink(path.c_str()) == 0 || errno == ENOENT);
        // Without its backup a replaced file cannot be put back; a step undone
        // before has none either.
        if (!Exists(backup))
        {
            errno = ENOENT;
            return !done;
        }
        // Renaming consumes the backup, which StateOf then reads as Undone.
        if (!Allowed("restore", step.file) || ::rename(backup.c_str(), path.c_str()) != 0)
            return false;
        return true;
    }

    bool SceneCommit::Forward()
    {
        for (const Step& step : steps)
        {
            // Done and Undone steps are skipped, so Forward can be run again after a crash part
            // way through it.
            if (StateOf(step) != State::Pending || Do(step))
                continue;
            Fail(step.file, step.kind == Kind::Remove ? "cannot be removed" : "cannot be replaced", errno);
            return false;
        }
        SyncFolders();
        return true;
    }

    bool SceneCommit::Back()
    {
        bool whole = true;
        // Going in reverse puts the index back first. A failure does not stop the loop, so as much
        // as possible is put back, unless a fault stopped the save.
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        {
            // rend() - step is the step's position counting from 1. With taken 2 of 3 steps, the
            // first two are marked done.
            if (Undo(*step, static_cast<std::size_t>(steps.rend() - step) <= taken))
                continue;
            if (stopped)
                return false;
            Fail(step->file, "cannot be put back", errno);
            whole = false;
        }
        SyncFolders();
        return whole;
    }

    void SceneCommit::SyncFolders() const
    {
        SyncFolder(scenes);
        SyncFolder(Folder());
    }

    std::vector<std::string> SceneCommit::NewFiles() const
    {
        std::vector<std::string> files;
        for (const Step& step : steps)
            if (StateOf(step) == State::Done)
                files.push_back(step.kind == Kind::Remove ? step.file + " (removed)" : step.file);
        return files;
    }

    void SceneCommit::RemoveLeftovers(std::vector<std::string>* removed) const
    {
        // Only this scene's index leftovers are named in the scenes folder; the scene's own folder
        // is scanned whole. The journal itself does not end in ".tmp", so it is never removed
        // here.
        std::vector<std::string> names{scene + ".xml" + kNew, scene + ".xml" + kOld};
        std::error_code ec;
        for (fs::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec))
            names.push_back(scene + "/" + it->path().filename().string());
        for (const std::string& name : names)
        {
            if (!EndsWith(name, kNew) || !IsFile(Path(name)) || ::unlink(Path(name).c_str()) != 0)
                continue;
            if (removed)
                removed->push_back(name);
        }
    }

    std::vector<std::string> SceneCommit::Recover(const std::string& scenes, const std::string& scene, bool* failed)
    {
        SceneCommit save(scenes, scene, false);
        // committed keeps the destructor from discarding; this instance stages nothing.
        save.committed = true;
        std::vector<std::string> lines;
        if (failed)
            *failed = false;
        // The lock is taken only where there is something to do: opening a
        // scene leaves no lock file behind it.
        if (!save.HasLeftovers())
            return lines;
        // The lock is held until save is destroyed on return.
        if (!save.Lock(false))
        {
            lines.push_back("a save is under way in \"" + scenes + "\"; the scene's files are left as they are");
            return lines;
        }
        const std::string journal = save.JournalPath();
        // The journal is written before any rename and removed after all of them. Without it,
        // nothing was replaced, and only temporaries are removed.
        if (!Exists(journal))
        {
            std::vector<std::string> removed;
            save.RemoveLeftovers(&removed);
            std::sort(removed.begin(), removed.end());
            if (!removed.empty())
                lines.push_back("removed the temporary files of a save that was cut short before it replaced "
                                "anything: " +
                                Joined(removed));
            return lines;
        }
        // The files change under whatever start-up read of them ahead.
        if (ENGINE)
            ENGINE->StopReadAhead();
        std::string why;
        if (!save.ReadJournal(why))
        {
            lines.push_back("the record of a save that was cut short, \"" + journal + "\", cannot be used (" + why +
                            "); the scene's files are left as they are");
            if (failed)
                *failed = true;
            return lines;
        }
        // A save that was being undone is undone; any other is finished.
        const bool undoing = std::any_of(save.steps.begin(), save.steps.end(),
                                         [&save](const Step& step) { return save.StateOf(step) == State::Undone; });
        const bool finished = !undoing && save.Forward();
        // If Forward fails, Back tries to return every step to the old save.
        if (!finished && !save.Back())
        {
            lines.push_back("a save that was cut short could be neither finished nor undone (" + save.problem +
                            "); its files are part new, part old, and its record \"" + journal + "\" is kept");
            if (failed)
                *failed = true;
            return lines;
        }
        ::unlink(journal.c_str());
        SyncFolder(save.Folder());
        save.RemoveLeftovers(nullptr);
        lines.push_back(finished ? "a save that was cut short has been finished: the scene is the one last saved"
                                 : "a save that was cut short has been undone: the scene is the one saved before it");
        lines.back() += "; the save's temporary files are removed";
        return lines;
    }
}
