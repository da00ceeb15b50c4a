#pragma once
// A file replaced whole or not at all: the new contents go to a fresh file
// beside it, reach the disk, and are renamed over the old name. A failure at
// any step leaves whatever stood under the name as it was, and each
// successful replacement removes what earlier, interrupted ones left.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace sys {

// The new contents of `target`, written under a name of their own beside
// it, <target>.<pid>-<n>.tmp. The temporary is locked for as long as this
// object holds it, so that a later writer can tell a temporary still being
// written from one whose writer is gone.
class StagedFile {
 public:
  explicit StagedFile(std::filesystem::path target);
  // Removes the temporary unless it was placed or is kept.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Why the temporary could not be made; no error once it exists.
  std::error_code error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temporary() const { return temporary_; }

  std::error_code write(std::string_view bytes);
  // The contents, however written, on the disk.
  std::error_code sync();
  // Renames the temporary over the target.
  std::error_code place();
  // While kept, the temporary outlives this object: something on disk
  // names it.
  void keep(bool kept) { kept_ = kept; }

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::error_code error_;
  int fd_ = -1;
  bool placed_ = false;
  bool kept_ = false;
};

// errno of the system call that just failed.
std::error_code lastError();

// The folder's entries (names created, renamed or removed) on the disk.
std::error_code syncFolder(const std::filesystem::path& folder);

// The folder a path names its file in ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& path);

// Removes what earlier writes of `target` left beside it: every temporary of
// it whose writer is gone, and <target>.old.
void removeLeftovers(const std::filesystem::path& target);

// The error of the step that failed, or no error.
std::error_code replaceFileContents(const std::filesystem::path& target, std::string_view bytes);

}  // namespace sys
