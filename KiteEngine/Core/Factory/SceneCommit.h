// SceneCommit: a scene's new files take the place of its old ones all
// together or not at all, and a save cut short (a crash, a kill) is finished
// or undone the next time the scene is opened.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace KiteFramework
{
    // A save stages every new file as a temporary ("<file>.tmp", flushed to
    // the disk), links each file it replaces or removes to a backup
    // ("<file>.old.tmp"), writes a record of its steps into the scene's
    // folder ("save.journal") and only then renames and removes. A step that
    // fails puts back what the steps before it changed. Files are named
    // relative to the scenes folder: "Level1.xml", "Level1/3.xml". While a
    // save lives it holds the scenes folder's lock ("save.lock"), so that a
    // scene opened elsewhere meanwhile leaves its files alone.
    class SceneCommit
    {
    public:
        // scenes: the folder holding "<scene>.xml" and the folder "<scene>/".
        // Waits for a save under way elsewhere in the folder to end.
        SceneCommit(std::string scenes, std::string scene);
        // Removes what was staged and not committed.
        ~SceneCommit();
        SceneCommit(const SceneCommit&) = delete;
        SceneCommit& operator=(const SceneCommit&) = delete;

        enum class Stage
        {
            Failed, // reported; nothing of it is left on disk
            Unchanged,
            Staged
        };
        // Stages file's new text, unless it holds exactly that already.
        Stage Write(const std::string& file, const std::string& text);
        // Writes path's new text to its temporary ("<path>.tmp", on the disk
        // when it returns), unless path holds exactly that already; a failure
        // is reported, and said in problem.
        static Stage StageFile(const std::string& path, const std::string& text, std::string& problem);
        // The file goes when the rest is in place.
        void Remove(const std::string& file);

        struct Outcome
        {
            bool saved = false;
            // When not saved: the files that hold the new save all the same
            // (empty: every file is as it was).
            std::vector<std::string> newFiles;
        };
        Outcome Commit();
        // Why the last Write or the Commit failed: the file and the reason.
        const std::string& Problem() const { return problem; }

        // Finishes or undoes a save of the scene that was cut short, and
        // removes the temporaries and backups it left; says what was done,
        // one line each (none when there was nothing to do).
        // A save under way elsewhere is left alone. failed: set when the save
        // could be neither finished nor undone, and its record is kept.
        static std::vector<std::string> Recover(const std::string& scenes, const std::string& scene,
                                                bool* failed = nullptr);

        // The lock file's name in the scenes folder, which no list shows.
        static const char* LockName();
        // Removes a scene's files and what a save of it cut short left.
        static void RemoveScene(const std::string& scenes, const std::string& scene);

        // Tests put faults into a save's steps: the hook is asked before each
        // backup, rename, removal and putting back ("backup", "replace",
        // "remove", "restore") with the file; Fail makes that step fail as
        // the system would ("Operation not permitted"), Stop ends the save
        // there and leaves the disk as a killed program would.
        enum class Fault
        {
            None,
            Fail,
            Stop
        };
        using FaultHook = std::function<Fault(const std::string& step, const std::string& file)>;
        static void SetFaultHook(FaultHook hook);

    private:
        enum class Kind
        {
            Replace,
            Create,
            Remove
        };
        struct Step
        {
            Kind kind;
            std::string file;
        };
        // Where a step stands on disk.
        enum class State
        {
            Pending,
            Done,
            Undone
        };

        SceneCommit(std::string scenes, std::string scene, bool wait);
        // False when another holds the lock (and wait is false).
        bool Lock(bool wait);
        bool HasLeftovers() const;

        std::string Path(const std::string& file) const { return scenes + file; }
        std::string Folder() const { return scenes + scene + "/"; }
        std::string JournalPath() const;
        State StateOf(const Step& step) const;
        // Each false with problem set (and reported).
        bool MakeBackups();
        bool MakeBackup(const std::string& file);
        bool WriteJournal();
        bool ReadJournal(std::string& why);
        bool Do(const Step& step);
        // taken: the step is known to have been done.
        bool Undo(const Step& step, bool taken);
        bool Forward();
        bool Back();
        // Unless a fault is put in: true to go on; false with errno set.
        bool Allowed(const char* step, const std::string& file);
        void SyncFolders() const;
        // The files that hold the new save.
        std::vector<std::string> NewFiles() const;
        void RemoveLeftovers(std::vector<std::string>* removed) const;
        // The temporaries and backups of a save that goes no further.
        void Discard();
        void Fail(const std::string& file, const std::string& what, int error);
        // The order steps are taken in: objects' files, removals, the index.
        void OrderSteps();

        std::string scenes;
        std::string scene;
        std::vector<Step> steps;
        std::string problem;
        bool committed = false;
        // A fault stopped the save: what is on disk stays as it is.
        bool stopped = false;
        // How many of the steps this save has done.
        std::size_t taken = 0;
        int lock = -1;
    };
}
