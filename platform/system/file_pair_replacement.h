#pragma once
// Two files read as one (a main file and the matrix file that belongs to
// it) replaced together: whatever moment a replacement is cut off, the next
// recovery finds either both old files or both new ones at the two names,
// never one of each. Neither file's own format carries any of this.
//
// Both new files are written and synced under temporary names (StagedFile).
// A journal, <first>.journal, naming the two temporaries, their sizes and
// their targets, is then put in place whole: from that moment the new pair
// counts as written. The temporaries are renamed over the two names and the
// journal is removed. Recovery completes a replacement whose journal it
// finds; without a journal the old pair never left its names. An older
// build moved the old files to <name>.old before renaming; recovery puts
// such files back when one of the two names is empty.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/system/file_replacement.h"

namespace sys {

// Completes or undoes an interrupted replacement of the pair whose first
// file is `first`. What was restored, in words for the console; empty when
// nothing was to be done.
std::string recoverFilePair(const std::filesystem::path& first, const std::filesystem::path& second);

// Puts two fully written staged files in place of their targets as one
// pair; `recovered` receives recoverFilePair's words for the earlier pair.
// A target that holds something other than a file is not replaced. On an
// error the old pair stands, unless the error came between the two renames:
// the journal then stays, and the next recovery completes the new pair.
std::error_code replaceFilePair(StagedFile& first, StagedFile& second, std::string& recovered);

}  // namespace sys
