/*
 * Gathers save texts into groups and writes each group on one background thread. Enqueue adds a
 * text to the newest open group; the group is sealed by a callback on the main queue or earlier by
 * a wait. Run takes sealed groups from the front, encrypts their texts and has Commit write them.
 * Outcomes collect in completed_ until DeliverCompleted calls the callbacks. mutex_ guards the
 * shared state and is released for encryption, disk work and callbacks. Encrypted texts that could
 * not be written stay in unwritten_ and go along with the next group.
 */
#include "foundation/save/save_writer.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "foundation/save/save_file.h"
#include "foundation/save/save_journal.h"
#include "foundation/save/save_kill_point.h"
#include "platform/base/file_system.h"
#include "platform/base/kept_files.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "platform/tasks/synchronization_context.h"

namespace pev {
namespace {

constexpr const char* kWriterLog = "SaveWriter | ";

// Gives one spelling per folder for the sets keyed by it: "a/b//" becomes "a/b", while a lone "/"
// stays.
std::string FolderKey(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string FolderOf(const std::string& path) {
    return FolderKey(Path::GetDirectoryName(path));
}

// Uses file names without folders, for example "pyr.json: reason; iapt.json: reason".
std::string JoinFailures(const std::vector<std::pair<std::string, std::string>>& failures) {
    std::string text;
    for (const auto& [path, reason] : failures) {
        if (!text.empty()) text += "; ";
        text += Path::GetFileName(path) + ": " + reason;
    }
    return text;
}

}  // namespace

SaveWriter& SaveWriter::Instance() {
    static SaveWriter writer;
    return writer;
}

// Run starts at once and uses the mutex, the condition variables and the queue, so thread_ must be
// declared after them in the class.
SaveWriter::SaveWriter() : thread_([this] { Run(); }) {
    // The game may be killed from here on: what was changed must be on disk first.
    appEvents_ += engine::Application::quitting().Subscribe([this] { WaitUntilIdle(); });
    appEvents_ += engine::Application::pauseChanged().Subscribe([this](bool paused) {
        if (paused) WaitUntilIdle();
    });
    appEvents_ += engine::Application::focusChanged().Subscribe([this](bool focused) {
        if (!focused) WaitUntilIdle();
    });
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        SealOpenGroup();
    }
    workReady_.notify_all();
    thread_.join();  // after the queue is written
}

// A hold this object already has is released first, or holds_ would stay one too high and no
// posted seal would close a group again. The source is left without a hold, so releasing it later
// does nothing.
SaveWriter::GroupHold& SaveWriter::GroupHold::operator=(GroupHold&& other) noexcept {
    if (this != &other) {
        Release();
        held_ = std::exchange(other.held_, false);
    }
    return *this;
}

// Only the last hold to go asks for the seal: with two out, the first release takes holds_ from 2
// to 1 and returns. The group's id is copied out under the lock because PostSeal locks mutex_
// itself.
void SaveWriter::GroupHold::Release() {
    if (!std::exchange(held_, false)) return;
    SaveWriter& writer = Instance();
    std::uint64_t open = 0;
    {
        std::lock_guard lock(writer.mutex_);
        if (--writer.holds_ > 0) return;
        if (!writer.groups_.empty() && !writer.groups_.back().sealed)
            open = writer.groups_.back().id;
    }
    // The rest of this turn still joins the group.
    if (open != 0) writer.PostSeal(open);
}

// While the count is above zero the posted seals return without closing the group, so hand-overs
// from several turns can share it. The waiting methods still seal it.
SaveWriter::GroupHold SaveWriter::HoldGroup() {
    std::lock_guard lock(mutex_);
    ++holds_;
    return GroupHold(true);
}

// The caller holds mutex_. Only the last group can be open, since a new one is added just when the
// last is sealed or there is none. When opened comes back true, the caller has to arrange the
// seal.
SaveWriter::Group& SaveWriter::OpenGroup(bool& opened) {
    opened = groups_.empty() || groups_.back().sealed;
    if (opened) {
        groups_.emplace_back();
        groups_.back().id = nextGroupId_++;
    }
    return groups_.back();
}

void SaveWriter::SealOpenGroup() {
    if (!groups_.empty() && !groups_.back().sealed) {
        groups_.back().sealed = true;
        workReady_.notify_one();
    }
}

void SaveWriter::PostSeal(std::uint64_t id) {
    // The group closes when the main thread's queue runs next, i.e. after this turn. Without
    // a frame loop draining that queue there are no turns: each hand-over is its own group.
    auto main = main_.lock();
    engine::FrameLoop* loop = engine::FrameLoop::Current();
    const bool turns = main && loop && loop->Context() == main;
    if (turns && main->Post([id] {
            SaveWriter& writer = Instance();
            std::lock_guard lock(writer.mutex_);
            // Things may have changed since the post. If a hold is out, its last release posts a
            // new seal; if the id differs, the group has been taken by the writer or followed by a
            // newer one.
            if (writer.holds_ > 0 || writer.groups_.empty()) return;
            if (writer.groups_.back().id == id) writer.SealOpenGroup();
        })) {
        std::lock_guard lock(mutex_);
        // Remembers which queue is to close the group, so that Enqueue can notice when that queue
        // has gone. The id is compared again because the group may have been sealed and taken
        // since the post.
        if (!groups_.empty() && groups_.back().id == id) groups_.back().sealQueue = main;
        return;
    }
    std::lock_guard lock(mutex_);
    if (holds_ == 0) SealOpenGroup();
}

// The caller holds mutex_. The queue must still exist, be open and be the present main queue; a
// seal posted to another one does not count.
bool SaveWriter::SealPosted(const Group& group) const {
    auto queue = group.sealQueue.lock();
    return queue && !queue->IsClosed() && queue == main_.lock();
}

void SaveWriter::Enqueue(const std::string& path, std::string plainText,
                         std::shared_ptr<const IEncryptor> encryptor, Done done) {
    bool opened = false;
    std::uint64_t openId = 0;
    {
        std::lock_guard lock(mutex_);
        if (auto main = tasks::SynchronizationContext::Main()) main_ = main;
        // Copied before the encryptor is moved into the job. A group made only to retry old texts
        // has no job to take an encryptor from and uses this one.
        lastEncryptor_ = encryptor;
        Job job{std::move(plainText), std::move(encryptor), std::move(done)};
        // Looks only at waiting groups. A path in the running group is already being written, so
        // its newer text goes into a later group.
        auto holder = std::find_if(groups_.begin(), groups_.end(),
                                   [&](const Group& g) { return g.jobs.contains(path); });
        if (holder == groups_.end()) {
            Group& open = OpenGroup(opened);
            open.jobs.emplace(path, std::move(job));
            open.order.push_back(path);
        } else {
            // Not written yet: only the newest text counts. Its group and every later one
            // become the newest group, so none of them is split and this file's newer state
            // never reaches the disk without what was handed over before it.
            const std::size_t first = static_cast<std::size_t>(holder - groups_.begin());
            // Example: group 1 is sealed with A and B, group 2 is open with C, and A is handed
            // over again. first is 0, and the merged group is written in the order B, C, A. Had
            // group 2 been sealed, a group 3 would be opened here to take them all.
            OpenGroup(opened);
            Group merged;
            // Takes the newest group's id, so a seal already posted for that id closes the merged
            // group as well.
            merged.id = groups_.back().id;
            for (std::size_t i = first; i < groups_.size(); ++i) {
                Group& part = groups_[i];
                for (auto& file : part.order) {
                    if (file != path) merged.order.push_back(file);
                }
                merged.jobs.merge(part.jobs);
                for (auto& watcher : part.watchers) merged.watchers.push_back(std::move(watcher));
            }
            // The merge above also brought in this path's older job; it is replaced here as a
            // whole, text and callback together.
            merged.jobs.insert_or_assign(path, std::move(job));
            merged.order.push_back(path);
            groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(first), groups_.end());
            groups_.push_back(std::move(merged));
        }
        openId = groups_.back().id;
        // A closing posted to a queue that has gone since (a loop torn down) is posted anew.
        if (!opened && !groups_.back().sealed && !SealPosted(groups_.back()) && holds_ == 0)
            opened = true;
    }
    // PostSeal locks mutex_ itself, so it runs after the block above, with only the id carried
    // out.
    if (opened) PostSeal(openId);
    // Both branches can run callbacks of finished groups inside this call, so a caller must not
    // hold a lock that such a callback needs.
    if (waitForEach_)
        WaitUntilIdle();
    else
        DeliverCompleted();
}

// Groups are written in order, so the end of the newest one means that all earlier ones have ended
// too. An open group is not sealed here; the callback waits for its usual seal.
void SaveWriter::WhenWritten(Done done) {
    bool now = false;
    {
        std::lock_guard lock(mutex_);
        if (!groups_.empty()) {
            groups_.back().watchers.push_back(std::move(done));
        } else if (running_) {
            running_->watchers.push_back(std::move(done));
        } else if (!unwritten_.empty()) {
            // What a failed group left is tried again; its outcome is the answer.
            Group retry;
            // This group has no jobs of its own. Run adds what is in unwritten_ to every group it
            // takes, and that alone is what gets written here.
            retry.id = nextGroupId_++;
            retry.sealed = true;
            retry.watchers.push_back(std::move(done));
            groups_.push_back(std::move(retry));
            workReady_.notify_one();
        } else {
            // Goes through completed_ rather than being called directly, so outcomes that are
            // already waiting there are delivered before it.
            completed_.push_back({{std::move(done)}, Ok()});
            now = true;
        }
    }
    if (now) DeliverCompleted();
}

// The caller holds mutex_. runningPaths_ also has the leftovers of failed groups that go with the
// running one, which its jobs do not list.
bool SaveWriter::Busy(const std::string& path) const {
    if (runningPaths_.contains(path)) return true;
    return std::any_of(groups_.begin(), groups_.end(),
                       [&](const Group& g) { return g.jobs.contains(path); });
}

// Seals the open group even while a hold is out; otherwise a thread that waits while holding the
// group would wait forever. It must not be called on the writer thread, which would then wait for
// itself.
void SaveWriter::WaitUntilIdle() {
    {
        std::unique_lock lock(mutex_);
        SealOpenGroup();
        jobDone_.wait(lock, [this] { return groups_.empty() && !running_; });
    }
    DeliverCompleted();
}

// Seals the open group only if the path is in it; the groups before it are sealed already. Unlike
// WaitUntilIdle, it leaves the callbacks undelivered.
void SaveWriter::WaitFor(const std::string& path) {
    std::unique_lock lock(mutex_);
    if (!groups_.empty() && groups_.back().jobs.contains(path)) SealOpenGroup();
    jobDone_.wait(lock, [&] { return !Busy(path); });
}

void SaveWriter::DeliverCompleted() {
    std::vector<Completed> ready;
    {
        std::lock_guard lock(mutex_);
        // The list is taken under the lock and the callbacks run after it, so a callback may call
        // Enqueue or WhenWritten. Clearing deliveryPosted_ lets the writer post again for later
        // outcomes.
        ready.swap(completed_);
        deliveryPosted_ = false;
    }
    for (auto& [dones, outcome] : ready) {
        for (auto& done : dones) {
            if (done) done(outcome);
        }
    }
}

// Returns the encrypted bytes meant for the disk, not the plain text that was handed to Enqueue.
std::optional<std::string> SaveWriter::UnwrittenContent(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = unwritten_.find(path);
    if (it == unwritten_.end()) return std::nullopt;
    return it->second;
}

void SaveWriter::Recover(const std::string& folder,
                         const std::shared_ptr<const IEncryptor>& encryptor) {
    const std::string key = FolderKey(folder);
    {
        std::lock_guard lock(mutex_);
        // Only the first call for a folder does the work. The files are written here on the
        // calling thread, not through the queue.
        if (!recovered_.insert(key).second) return;
        if (encryptor) lastEncryptor_ = encryptor;
    }
    const std::string journal = SaveJournal::PathIn(key);
    if (!File::Exists(journal) || !encryptor) return;
    const auto content = File::ReadAllText(journal);
    if (!content) {
        engine::Debug::LogError(fmt::format(
            "{}The save journal {} cannot be read ({}); the save files stay as they are.",
            kWriterLog, journal, File::LastError()));
        std::lock_guard lock(mutex_);
        // Makes the folder's next commit write a journal even for a single file, which replaces
        // the one left here.
        journalLeft_.insert(key);
        return;
    }
    auto entries = SaveJournal::Decode(*content, *encryptor);
    if (!entries) {
        // Never whole on disk: its group was not committed and its files are as before it.
        auto kept = kept_files::KeepBadCopy(journal);
        engine::Debug::LogError(fmt::format(
            "{}The save journal {} is damaged ({}) and is ignored ({}); the save files stay as "
            "they were before its group.",
            kWriterLog, journal, entries.Error(),
            kept ? "kept as " + kept->path : "could not be kept aside: " + kept.Error()));
        if (!kept) {
            std::lock_guard lock(mutex_);
            journalLeft_.insert(key);
        }
        return;
    }
    std::vector<std::pair<std::string, std::string>> failures;
    std::string names;
    for (const auto& entry : entries.Value()) {
        const std::string path = key + "/" + entry.name;
        names += (names.empty() ? "" : ", ") + entry.name;
        // A failure does not end the loop: the other files are still written, and the journal
        // keeps the content of all of them.
        if (auto written = SaveFile::ReplaceContent(path, entry.content); !written)
            failures.emplace_back(path, written.Error());
    }
    // The journal is deleted only after every file is in place. If it stays, a later roll forward
    // writes the same bytes again, so files already replaced come to no harm.
    if (failures.empty() && File::Delete(journal)) {
        engine::Debug::Log(
            fmt::format("{}Rolled forward the interrupted save group of {} file(s): {}.",
                        kWriterLog, entries->size(), names));
        return;
    }
    std::lock_guard lock(mutex_);
    journalLeft_.insert(key);
    // Only the files that failed are kept for the next group; the others already have their
    // content on disk. If just the deletion failed, nothing is added.
    for (const auto& entry : entries.Value()) {
        const std::string path = key + "/" + entry.name;
        const bool failed = std::any_of(failures.begin(), failures.end(),
                                        [&](const auto& f) { return f.first == path; });
        if (failed) unwritten_[path] = entry.content;
    }
    engine::Debug::LogError(fmt::format(
        "{}The interrupted save group in {} could not be rolled forward ({}); the game plays on "
        "with its state in memory and writes it with the next save.",
        kWriterLog, key,
        failures.empty() ? "the journal could not be removed: " + File::LastError()
                         : JoinFailures(failures)));
}

void SaveWriter::ForgetForTests() {
    // Comes first so that no running group can put its failures back into the sets after they are
    // cleared.
    WaitUntilIdle();
    std::lock_guard lock(mutex_);
    unwritten_.clear();
    journalLeft_.clear();
    recovered_.clear();
}

void SaveWriter::SetStepHookForTests(StepHook hook) {
    std::lock_guard lock(mutex_);
    stepHook_ = std::move(hook);
}

// Runs on the writer thread without mutex_, so it works on copies and returns its changes in the
// result. For each folder the order is journal, files, journal removed. If a kill falls between
// pyr.json and iapt.json, the journal is already whole and Recover writes both; if it falls before
// the journal is in place, neither file has been touched.
SaveWriter::CommitResult SaveWriter::Commit(const std::vector<PreparedFile>& files,
                                            const IEncryptor* journalEncryptor,
                                            const std::set<std::string>& journalLeft,
                                            const StepHook& hook) {
    CommitResult result;
    // Saves live in one folder; should a group span several, each folder's part is atomic.
    std::vector<std::string> folders;
    for (const auto& file : files) {
        const std::string folder = FolderOf(file.path);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (const std::string& folder : folders) {
        std::vector<const PreparedFile*> part;
        for (const auto& file : files) {
            if (FolderOf(file.path) == folder) part.push_back(&file);
        }
        const std::string journal = SaveJournal::PathIn(folder);
        // A single file needs no journal, unless an older one is still in the folder. Left there,
        // it would be rolled forward at the next start and put old content over the new file.
        const bool journaled = part.size() > 1 || journalLeft.contains(folder);
        if (journaled) {
            std::string reason;
            if (!journalEncryptor) {
                reason = "no encryptor for its journal";
            } else {
                std::vector<SaveJournal::Entry> entries;
                for (const PreparedFile* file : part) {
                    entries.push_back({Path::GetFileName(file->path), file->content});
                }
                auto encoded = SaveJournal::Encode(entries, *journalEncryptor);
                if (encoded) {
                    std::string names;
                    for (const auto& entry : entries)
                        names += (names.empty() ? "" : ", ") + entry.name;
                    // Reported only when encoding worked, since otherwise no disk step follows to
                    // be counted.
                    SaveKillPoint::BeforeDiskStep("journal of " + names);
                }
                if (!encoded) {
                    reason = encoded.Error();
                } else if (auto written = SaveFile::ReplaceContent(journal, encoded.Value());
                           !written) {
                    reason = written.Error();
                }
            }
            if (!reason.empty()) {
                for (const PreparedFile* file : part) {
                    result.failures.emplace_back(file->path,
                                                 "its group's journal could not be "
                                                 "written (" +
                                                     reason + ")");
                }
                continue;  // nothing of the group touched the files
            }
        }
        bool failed = false;
        for (const PreparedFile* file : part) {
            SaveKillPoint::BeforeDiskStep(Path::GetFileName(file->path));
            if (auto written = SaveFile::ReplaceContent(file->path, file->content); !written) {
                result.failures.emplace_back(file->path, written.Error());
                failed = true;
            }
        }
        if (!journaled) continue;
        if (failed) {
            result.journalStays.insert(folder);  // the group's one whole copy
            continue;
        }
        if (hook && !hook(Step::BeforeJournalRemoved)) {
            result.journalStays.insert(folder);
            return result;  // abandoned, as a kill here
        }
        SaveKillPoint::BeforeDiskStep("journal removed");
        if (File::Delete(journal))
            result.journalGone.insert(folder);
        else
            result.journalStays.insert(folder);  // superseded by the next group's
    }
    return result;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // An unsealed group at the front is also the only one, so waiting on the front never holds
        // up a sealed group behind it.
        workReady_.wait(
            lock, [this] { return stopping_ || (!groups_.empty() && groups_.front().sealed); });
        if (groups_.empty()) return;  // stopping, and everything is written
        if (!groups_.front().sealed) groups_.front().sealed = true;  // stopping
        // From here until the results are stored, running_ is what tells WaitUntilIdle that work
        // is left, as the group is no longer in groups_.
        running_ = std::move(groups_.front());
        groups_.pop_front();

        // Texts a failed group left go with this one, unless it has newer ones of theirs.
        std::vector<PreparedFile> files;
        // These point into running_, which must keep its order and jobs unchanged while the lock
        // is released. Other threads add only watchers to it.
        std::vector<std::pair<const std::string*, const Job*>> jobs;
        for (const std::string& path : running_->order) {
            jobs.emplace_back(&path, &running_->jobs.at(path));
            runningPaths_.insert(path);
        }
        for (auto it = unwritten_.begin(); it != unwritten_.end();) {
            // A save folder removed under the game takes its unwritten texts with it.
            if (!Directory::Exists(FolderOf(it->first))) {
                it = unwritten_.erase(it);
                continue;
            }
            if (!running_->jobs.contains(it->first)) {
                files.push_back({it->first, it->second});
                runningPaths_.insert(it->first);
            }
            ++it;
        }
        // The journal uses the first job's encryptor; a retry group has no jobs and falls back on
        // the one last handed over.
        std::shared_ptr<const IEncryptor> journalEncryptor =
            jobs.empty() ? lastEncryptor_ : jobs.front().second->encryptor;
        const std::set<std::string> journalLeft = journalLeft_;
        const StepHook hook = stepHook_;
        // Texts handed over from now on go into other groups, so the game does not wait for
        // encryption or the disk.
        lock.unlock();

        std::vector<std::pair<std::string, std::string>> failures;
        for (const auto& [path, job] : jobs) {
            try {
                files.push_back({*path, job->encryptor->EncryptString(job->text)});
            } catch (const std::exception& e) {
                failures.emplace_back(*path, std::string("encryption failed: ") + e.what());
            }
        }
        CommitResult committed;
        if (failures.empty()) {
            committed = Commit(files, journalEncryptor.get(), journalLeft, hook);
            failures = committed.failures;
        } else {
            // Half a group is never written: the encrypted rest waits with the failed texts.
            for (const auto& file : files) {
                failures.emplace_back(file.path, "not written, its group failed");
            }
        }

        lock.lock();
        // Leftovers of earlier groups are in this list too: one that is now on disk is dropped
        // from unwritten_, and one that failed again is stored again.
        for (const auto& file : files) {
            const bool failed = std::any_of(failures.begin(), failures.end(),
                                            [&](const auto& f) { return f.first == file.path; });
            if (failed)
                unwritten_[file.path] = file.content;
            else
                unwritten_.erase(file.path);
        }
        for (const auto& folder : committed.journalStays) journalLeft_.insert(folder);
        for (const auto& folder : committed.journalGone) journalLeft_.erase(folder);

        // The whole group shares one outcome: if iapt.json fails and pyr.json does not, the
        // callbacks of both get the failure, and so do the watchers.
        Completed completed{{}, Ok()};
        if (!failures.empty()) {
            completed.outcome =
                Fail(fmt::format("its save group of {} file(s) was not written ({})", files.size(),
                                 JoinFailures(failures)));
        }
        for (const std::string& path : running_->order) {
            completed.dones.push_back(std::move(running_->jobs.at(path).done));
        }
        for (auto& watcher : running_->watchers) completed.dones.push_back(std::move(watcher));
        // Stored under the same lock that clears running_, so a thread woken in WaitUntilIdle
        // finds the outcome ready to deliver.
        completed_.push_back(std::move(completed));
        running_.reset();
        runningPaths_.clear();
        std::shared_ptr<tasks::SynchronizationContext> main;
        // One posted delivery is enough for several groups, because it takes the whole list.
        // Without a main queue nothing is posted, and the outcomes wait for the next call that
        // delivers them.
        if (!deliveryPosted_) {
            main = main_.lock();
            deliveryPosted_ = main != nullptr;
        }
        jobDone_.notify_all();
        if (main) {
            // Posted outside the lock: the main thread may be waiting on it right now.
            lock.unlock();
            const bool posted = main->Post([] { Instance().DeliverCompleted(); });
            lock.lock();
            // The queue refused the post. The outcomes stay in completed_, and the cleared flag
            // lets the next finished group try again.
            if (!posted) deliveryPosted_ = false;
        }
    }
}

}  // namespace pev
