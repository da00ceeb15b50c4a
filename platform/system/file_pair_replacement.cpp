/*
 * Replaces two files as one unit and finishes a replacement that was cut off. replaceFilePair
 * syncs both staged files, locks the folder, settles any earlier replacement, writes the journal,
 * renames both temporaries and removes the journal. While a readable journal stands, recovery goes
 * forward to the new pair; without a journal it at most puts .old files back. recoverFilePair runs
 * that same recovery alone, under the same lock.
 */
#include "platform/system/file_pair_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/system/write_steps.h"

namespace sys {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kJournalHeading = "file pair replacement 1";

// Built from the first file alone, "a.dat" giving "a.dat.journal", so a pair must be passed in the
// same order each time for its journal to be found.
fs::path journalOf(const fs::path& first) { return fs::path(first).concat(".journal"); }
fs::path backupOf(const fs::path& target) { return fs::path(target).concat(".old"); }

// One pair is replaced or recovered at a time in a folder, also by other
// processes.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // Waits for the holder. The lock belongs to this open descriptor, so a second FolderLock on
    // the folder would wait even within one thread; closing the descriptor releases it.
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

struct JournalEntry {
  std::string target;     // file names in the pair's folder
  std::string temporary;
  std::uintmax_t bytes = 0;
};
using Journal = std::array<JournalEntry, 2>;

std::string journalText(const StagedFile& first, const StagedFile& second, std::error_code& error) {
  std::ostringstream text;
  text << kJournalHeading << '\n';
  for (const StagedFile* file : {&first, &second}) {
    const std::uintmax_t bytes = fs::file_size(file->temporary(), error);
    if (error) return {};
    text << file->target().filename().string() << '\n'
         << file->temporary().filename().string() << '\n'
         << bytes << '\n';
  }
  return text.str();
}

std::optional<Journal> readJournal(const fs::path& path) {
  std::ifstream in(path);
  std::string heading;
  if (!std::getline(in, heading) || heading != kJournalHeading) return std::nullopt;
  Journal journal;
  for (JournalEntry& entry : journal) {
    if (!std::getline(in, entry.target) || !std::getline(in, entry.temporary) || !(in >> entry.bytes)) return std::nullopt;
    // Reading the number stops before its line end; left there, it would make the second entry's
    // target read as empty.
    in.ignore(1);
    // Both are names within the folder, never paths out of it.
    for (const std::string& name : {entry.target, entry.temporary})
      if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return std::nullopt;
  }
  return journal;
}

bool isFileOfSize(const fs::path& path, std::uintmax_t bytes) {
  std::error_code error;
  return fs::is_regular_file(fs::symlink_status(path, error)) && fs::file_size(path, error) == bytes && !error;
}

bool isFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(fs::symlink_status(path, error));
}

// Absent, or a plain file: a folder standing at a name is not ours to
// replace.
bool replaceable(const fs::path& target) {
  std::error_code error;
  // Looks at the link itself, so a symbolic link is refused even when it leads to a plain file.
  const fs::file_status status = fs::symlink_status(target, error);
  return !fs::exists(status) || fs::is_regular_file(status);
}

std::string pairNames(const fs::path& first, const fs::path& second) {
  return first.string() + " and " + second.string();
}

std::error_code removeJournal(const fs::path& journal) {
  std::error_code error;
  fs::remove(journal, error);
  if (error) return error;
  writeStepDone("journal removed");
  return syncFolder(folderOf(journal));
}

// The journal's temporaries renamed over its targets, those already renamed
// left as they are.
std::string completeFromJournal(const fs::path& journalPath) {
  const fs::path folder = folderOf(journalPath);
  const std::optional<Journal> journal = readJournal(journalPath);
  std::string damage;
  if (!journal) damage = "the journal " + journalPath.string() + " is damaged";
  for (int i = 0; journal && i < 2 && damage.empty(); ++i) {
    const JournalEntry& entry = (*journal)[i];
    // Both entries are checked before either is renamed, so damage to the second cannot leave a
    // mixed pair. Say the journal gives 2048 and 512 bytes and the cut came between the renames:
    // the first passes by its target, the second by its temporary, and the loop below renames just
    // the second.
    if (!isFileOfSize(folder / entry.temporary, entry.bytes) && !isFileOfSize(folder / entry.target, entry.bytes))
      damage = (folder / entry.target).string() + " is neither in place nor waiting to be put in place";
  }
  if (damage.empty()) {
    for (const JournalEntry& entry : *journal) {
      if (!isFile(folder / entry.temporary)) continue;
      if (::rename((folder / entry.temporary).c_str(), (folder / entry.target).c_str()) != 0)
        return "The interrupted replacement of " + pairNames(folder / (*journal)[0].target, folder / (*journal)[1].target) +
               " could not be completed: " + lastError().message() + ".";
      writeStepDone("temporary renamed");
    }
    syncFolder(folder);
  }
  // Also reached with a damaged journal, which the next recovery would otherwise meet again. A
  // failed rename returned earlier and left the journal for another try.
  removeJournal(journalPath);
  if (!damage.empty()) return "An interrupted replacement of a file pair could not be completed: " + damage + ".";
  return "Completed the interrupted replacement of " +
         pairNames(folder / (*journal)[0].target, folder / (*journal)[1].target) +
         ": both files now hold the pair written last.";
}

// An older build's replacement cut off after it moved an old file aside.
std::string restoreBackups(const fs::path& first, const fs::path& second) {
  const bool backedUp = isFile(backupOf(first)) || isFile(backupOf(second));
  // Acts when an .old file exists and a name lacks its plain file. With the first name already
  // new, the second empty and both .old files present, both are renamed back, the first over the
  // new file, which gives the old pair.
  if (!backedUp || (isFile(first) && isFile(second))) return {};
  for (const fs::path& target : {first, second}) {
    if (!isFile(backupOf(target))) continue;
    if (::rename(backupOf(target).c_str(), target.c_str()) != 0)
      return "The older pair " + pairNames(first, second) + " could not be restored from its .old files: " +
             lastError().message() + ".";
  }
  syncFolder(folderOf(first));
  return "Restored the older pair " + pairNames(first, second) +
         " from its .old files after an interrupted replacement.";
}

// The caller must hold the FolderLock: replaceFilePair already does, and taking it again here
// would block forever.
std::string recoverLocked(const fs::path& first, const fs::path& second) {
  const fs::path journal = journalOf(first);
  std::error_code error;
  if (fs::exists(fs::symlink_status(journal, error))) return completeFromJournal(journal);
  return restoreBackups(first, second);
}

}  // namespace

std::string recoverFilePair(const fs::path& first, const fs::path& second) {
  const FolderLock lock(folderOf(first));
  return recoverLocked(first, second);
}

std::error_code replaceFilePair(StagedFile& first, StagedFile& second, std::string& recovered) {
  // Contents and names of the temporaries go to disk before the journal, which after a power cut
  // could otherwise name missing or incomplete files.
  for (StagedFile* file : {&first, &second}) {
    if (file->error()) return file->error();
    if (const std::error_code error = file->sync()) return error;
  }
  const fs::path folder = folderOf(first.target());
  if (const std::error_code error = syncFolder(folder)) return error;

  const FolderLock lock(folder);
  // Must precede the new journal, which takes the same name and would overwrite the record of an
  // unfinished pair.
  recovered = recoverLocked(first.target(), second.target());
  if (!replaceable(first.target()) || !replaceable(second.target()))
    return std::make_error_code(std::errc::is_a_directory);
  std::error_code error;
  const std::string text = journalText(first, second, error);
  const fs::path journal = journalOf(first.target());
  if (!error) error = replaceFileContents(journal, text);
  if (error) return error;

  // From here the journal names both temporaries.
  first.keep(true);
  second.keep(true);
  // On failure neither name has changed, so the temporaries are given back to their destructors
  // and the journal is withdrawn. Once this rename succeeds there is no way back: later errors
  // leave the journal for recovery to finish.
  if ((error = first.place())) {
    first.keep(false);
    second.keep(false);
    removeJournal(journal);
    return error;
  }
  if ((error = second.place())) return error;
  // The renames must be on disk before the journal goes; a power cut could otherwise keep its
  // removal and lose a rename.
  if ((error = syncFolder(folder))) return error;
  if ((error = removeJournal(journal))) return error;
  removeLeftovers(first.target());
  removeLeftovers(second.target());
  return {};
}

}  // namespace sys
