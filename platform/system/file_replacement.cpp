/*
 * Writes new contents to a locked temporary beside the target and renames it into place. A
 * StagedFile is used in the order write, sync, place, and replaceFileContents runs that chain,
 * syncs the folder and clears leftovers. The lock taken at construction is what writerIsGone later
 * probes to tell an abandoned temporary from one in use. Failures travel as error codes read from
 * errno.
 */
#include "platform/system/file_replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>

#include "platform/system/write_steps.h"

namespace sys {
namespace fs = std::filesystem;

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

namespace {

constexpr int kNameAttempts = 100;
constexpr std::string_view kTemporarySuffix = ".tmp";

// Target "map.dat", process 412 and attempt 0 give "map.dat.412-0.tmp". writerOf parses this form,
// so the two must change together.
std::string temporaryName(const fs::path& target, int attempt) {
  return target.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
}

bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id of a temporary of `target` named
// <target>.<pid>-<n>.tmp; nothing for any other name.
std::optional<long> writerOf(std::string_view target, std::string_view name) {
  // The length test comes first, as it keeps the index and the subtraction below in range. For
  // "map.dat" and "map.dat.412-0.tmp", 17 characters exceed 7 + 1 + 4, the middle is the 5
  // characters "412-0", and the result is 412.
  if (name.size() <= target.size() + 1 + kTemporarySuffix.size() || !name.starts_with(target) ||
      name[target.size()] != '.' || !name.ends_with(kTemporarySuffix))
    return std::nullopt;
  const std::string_view middle =
      name.substr(target.size() + 1, name.size() - target.size() - 1 - kTemporarySuffix.size());
  const std::size_t dash = middle.find('-');
  if (dash == std::string_view::npos || !isDigits(middle.substr(0, dash)) || !isDigits(middle.substr(dash + 1)))
    return std::nullopt;
  long pid = 0;
  // A number too large for a long leaves pid at 0, which processExists takes as no process.
  std::from_chars(middle.data(), middle.data() + dash, pid);
  return pid;
}

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists under another
// user. Ids of 0 or below would address process groups.
bool processExists(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// A live writer holds the lock on its temporary. One that does not, while a
// process of its id still runs elsewhere, is left alone too: it may be an
// older build's writer, which did not lock.
bool writerIsGone(const fs::path& temporary, long pid) {
  const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  // StagedFile locks what this process writes, so an unlocked temporary with its own id counts as
  // abandoned although the process is running.
  return unlocked && (pid == ::getpid() || !processExists(pid));
}

// Files of earlier writes: a temporary whose writer is gone, an older
// build's <target>.tmp (it wrote one name only, unlocked) and <target>.old.
bool isLeftover(const fs::path& folder, const std::string& target, const std::string& name) {
  if (name == target + ".old" || name == target + ".tmp") return true;
  const std::optional<long> pid = writerOf(target, name);
  return pid && writerIsGone(folder / name, *pid);
}

}  // namespace

StagedFile::StagedFile(fs::path target) : target_(std::move(target)) {
  // Created here, so no other writer and no link planted under the name is
  // written through.
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporary_ = temporaryName(target_, attempt);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a taken name is worth another number; any other failure would repeat.
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = lastError();
    return;
  }
  ::flock(fd_, LOCK_EX);
  writeStepDone("temporary created");
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) ::close(fd_);
  // After a failed creation the name may be another writer's file, so it is not unlinked.
  if (!error_ && !placed_ && !kept_) ::unlink(temporary_.c_str());
}

std::error_code StagedFile::write(std::string_view bytes) {
  if (error_) return error_;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    // A write may take fewer bytes than offered: if 6 of 10 are taken, the next round offers the
    // remaining 4.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  writeStepDone("temporary written");
  return {};
}

std::error_code StagedFile::sync() {
  if (error_) return error_;
  if (::fsync(fd_) != 0) return lastError();
  writeStepDone("temporary synced");
  return {};
}

std::error_code StagedFile::place() {
  if (error_) return error_;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return lastError();
  placed_ = true;
  ::close(fd_);
  // Keeps the destructor from closing a descriptor number that may have been reused since.
  fd_ = -1;
  writeStepDone("temporary renamed");
  return {};
}

fs::path folderOf(const fs::path& path) {
  const fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

std::error_code syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return lastError();
  std::error_code error;
  // Read before close, which can change errno.
  if (::fsync(fd) != 0) error = lastError();
  ::close(fd);
  if (!error) writeStepDone("folder synced");
  return error;
}

void removeLeftovers(const fs::path& target) {
  const fs::path folder = folderOf(target);
  const std::string name = target.filename().string();
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string other = entry->path().filename().string();
    std::error_code statusError;
    // is_regular_file follows links, hence the separate symlink test. The status error has its own
    // variable, so one unreadable entry does not end the scan.
    if (other.size() <= name.size() || !other.starts_with(name) || !entry->is_regular_file(statusError) ||
        entry->is_symlink(statusError))
      continue;
    if (isLeftover(folder, name, other)) {
      std::error_code ignored;
      fs::remove(entry->path(), ignored);
    }
  }
  writeStepDone("leftovers removed");
}

std::error_code replaceFileContents(const fs::path& target, std::string_view bytes) {
  StagedFile staged(target);
  std::error_code error = staged.write(bytes);
  if (!error) error = staged.sync();
  if (!error) error = staged.place();
  if (!error) error = syncFolder(folderOf(target));
  // Comes last, so an .old file stays until the new contents are in place and synced.
  if (!error) removeLeftovers(target);
  return error;
}

}  // namespace sys
