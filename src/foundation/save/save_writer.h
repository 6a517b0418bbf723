#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/save/i_encryptor.h"
#include "platform/base/event.h"
#include "platform/base/result.h"

namespace pev::tasks {
class SynchronizationContext;
}

namespace pev {

// The one thread that encrypts save files and replaces them on disk, so that a change of a
// model costs the main thread only its serialising.
//
// Everything handed over in one main-thread turn (until the main thread's queue runs again)
// is one group, written all together or not at all: a grant and its record land together
// whatever the kill. A group of several files is first written whole as a journal
// (SaveJournal) next to the saves, then each file is replaced, then the journal goes; a
// journal found at the next start is rolled forward before any model loads (Recover).
// Groups are written in the order they were handed over. A newer text for a file whose
// group is still queued replaces it (the latest state wins, the older one is never
// written): that group and every later one join the newest group, so none is split and
// whatever was handed over before it is on disk no later than it. Reading a file waits for
// its group; quitting, pausing or losing focus waits until all are done.
//
// A group has one outcome: when any of its files cannot be written the whole group fails
// (each file named). Its texts are not dropped: they go with the next group (and are what a
// reader of those files sees), so no later group is reported written without them.
class SaveWriter {
  public:
    // Runs on the main thread with the outcome of the write's group; dropped for a text that a
    // newer one replaced before it was written.
    using Done = std::function<void(const Result<void>&)>;

    // The steps of a group's commit that tests can stop at, as a kill there would.
    enum class Step { BeforeJournalRemoved };
    // Returning false abandons the group's commit at that step (nothing more is done to disk).
    using StepHook = std::function<bool(Step)>;

    static SaveWriter& Instance();

    // Main thread. The encryptor must be safe to use from another thread (PevEncryptor is).
    void Enqueue(const std::string& path, std::string plainText,
                 std::shared_ptr<const IEncryptor> encryptor, Done done);
    // Main thread: runs `done` with the outcome of the newest group, the one holding what
    // was handed over in this turn (or, with nothing queued, of the group written last:
    // success, unless texts of a failed group wait to be written, which are tried again).
    void WhenWritten(Done done);
    // Keeps the group of this turn open (unwritten) until the hold goes: for a change whose
    // files are handed over across several turns. Main thread; a hold must not outlive the
    // writer. Reads and waits for idle close the group anyway.
    class GroupHold {
      public:
        GroupHold() = default;
        ~GroupHold() { Release(); }
        GroupHold(GroupHold&& other) noexcept : held_(std::exchange(other.held_, false)) {}
        GroupHold& operator=(GroupHold&& other) noexcept;
        void Release();

      private:
        friend class SaveWriter;
        explicit GroupHold(bool held) : held_(held) {}
        bool held_ = false;
    };
    [[nodiscard]] GroupHold HoldGroup();

    // Blocks until every write handed over has been carried out, then runs the outcomes.
    void WaitUntilIdle();
    // Blocks until the file has no queued or running write (any thread; the outcomes are
    // left for the main thread).
    void WaitFor(const std::string& path);
    // Runs the outcomes of finished writes; main thread (posted there after each write).
    void DeliverCompleted();

    // Once per folder and run, before anything of the folder is read: a journal left there by
    // an interrupted group is written out to its files and removed; a damaged one is kept
    // aside (".bad") with one logged error and the files stay as they were. When the files
    // cannot be written (a read-only folder) the journal stays, the error is logged and its
    // texts are what reads of those files see for the run.
    void Recover(const std::string& folder, const std::shared_ptr<const IEncryptor>& encryptor);
    // The encrypted text a file has although it is not on disk (its group failed, or its
    // journal could not be rolled forward), if any.
    std::optional<std::string> UnwrittenContent(const std::string& path) const;

    // Tests that count writes per change: each hand-over waits for its write and outcome,
    // so that no newer text can replace it.
    void SetWaitForEachWriteForTests(bool wait) { waitForEach_ = wait; }
    // Tests: the writer's own memory goes as at a new start (unwritten texts, recovered
    // folders); waits for idle first.
    void ForgetForTests();
    void SetStepHookForTests(StepHook hook);

    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

  private:
    SaveWriter();
    struct Job {
        std::string text;
        std::shared_ptr<const IEncryptor> encryptor;
        Done done;
    };
    struct Group {
        std::uint64_t id = 0;
        std::vector<std::string> order;  // files in hand-over order
        std::unordered_map<std::string, Job> jobs;
        std::vector<Done> watchers;  // WhenWritten
        // Where its closing was posted: a queue that went away with it unrun is posted again.
        std::weak_ptr<tasks::SynchronizationContext> sealQueue;
        bool sealed = false;
    };
    struct Completed {
        std::vector<Done> dones;
        Result<void> outcome;
    };
    struct PreparedFile {
        std::string path;
        std::string content;  // encrypted
    };
    struct CommitResult {
        std::vector<std::pair<std::string, std::string>> failures;  // path, reason
        std::set<std::string> journalStays;                         // folders
        std::set<std::string> journalGone;
    };
    void Run();
    // Writes one group's files (journal first when it has several, or when an earlier
    // journal of the folder is still there and must be superseded).
    static CommitResult Commit(const std::vector<PreparedFile>& files,
                               const IEncryptor* journalEncryptor,
                               const std::set<std::string>& journalLeft, const StepHook& hook);
    Group& OpenGroup(bool& opened);  // under mutex_
    void SealOpenGroup();            // under mutex_
    void PostSeal(std::uint64_t id);
    bool SealPosted(const Group& group) const;  // under mutex_
    bool Busy(const std::string& path) const;   // under mutex_

    mutable std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable jobDone_;
    std::deque<Group> groups_;  // queued, oldest first; only the last may still be open
    std::optional<Group> running_;
    std::set<std::string> runningPaths_;            // of the running group and its company
    std::map<std::string, std::string> unwritten_;  // encrypted, by file
    std::shared_ptr<const IEncryptor> lastEncryptor_;
    std::set<std::string> journalLeft_;  // folders whose journal must be superseded
    std::set<std::string> recovered_;
    std::vector<Completed> completed_;
    std::weak_ptr<tasks::SynchronizationContext> main_;
    StepHook stepHook_;
    std::uint64_t nextGroupId_ = 1;
    int holds_ = 0;
    bool deliveryPosted_ = false;
    bool waitForEach_ = false;  // main thread only
    bool stopping_ = false;
    std::thread thread_;
    SubscriptionBag appEvents_;
};

}  // namespace pev
