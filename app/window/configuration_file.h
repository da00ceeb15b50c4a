#pragma once
// The per-user file that says whether the welcome panel opens at start-up:
// one line, "1" (shown) or "0" (not shown), in $HOME/CorvaneConfig/CConf.
#include <filesystem>

namespace QZR {

// $HOME/CorvaneConfig
std::filesystem::path configurationFolder();
// $HOME/CorvaneConfig/CConf
std::filesystem::path configurationFile();

// The start-up step: makes the folder when missing, reads the file, or
// writes "1" when there is none. True when the welcome panel is to be
// shown. Every failure is reported on the console (or, for a file that
// exists but cannot be read, in a message box) and start-up goes on.
bool readOrCreateConfiguration();

// Writes "1" or "0" through a temporary file and a rename, so that a
// failed write never leaves a half-written file. A failure is reported on
// the console, at start-up and from the welcome panel alike.
void writeWelcomeSetting(const std::filesystem::path& file, bool showAtStartup);

// The first line, with a trailing CR removed, is exactly "1".
bool welcomeLineShows(const std::string& firstLine);

}  // namespace QZR
