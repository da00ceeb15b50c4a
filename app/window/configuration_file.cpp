/*
 * Keeps a yes-or-no setting in a small text file under the user's home. At start-up
 * readOrCreateConfiguration sees to the folder first, then reads the file or writes the default;
 * writeWelcomeSetting also stores later choices. Failures are reported here and not handed on, so
 * the caller gets a plain bool.
 */
#include "app/window/configuration_file.h"

#include <fstream>
#include <string>
#include <system_error>

#include "platform/console/console.h"
#include "platform/system/file_replacement.h"
#include "platform/system/paths.h"
#include "platform/ui/prompter.h"

namespace QZR {
namespace fs = std::filesystem;

fs::path configurationFolder() { return sys::homeFolder() / "CorvaneConfig"; }

fs::path configurationFile() { return configurationFolder() / "CConf"; }

bool welcomeLineShows(const std::string& firstLine) {
  std::string line = firstLine;
  // Reading a line removes the LF alone, so a file with CRLF line ends can arrive as "1\r" and
  // would otherwise count as not shown.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line == "1";
}

void writeWelcomeSetting(const fs::path& file, bool showAtStartup) {
  if (const std::error_code error = sys::replaceFileContents(file, showAtStartup ? "1\n" : "0\n"))
    console::line() << "The file creation process failed: " << error.message() + ": " + file.string();
}

namespace {

void makeFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) {
    console::line() << "That path exists already.";
    return;
  }
  // A file in the folder's place makes this fail as well.
  fs::create_directories(folder, error);
  // The second look runs only when creation gave no error, so it cannot overwrite the reason for a
  // failure.
  if (error || !fs::is_directory(folder, error))
    console::line() << "The directory creation process failed: "
                    << (error ? error.message() : std::string("not a folder")) + ": " + folder.string();
}

// Exists, as anything but a folder.
bool fileExists(const fs::path& file) {
  std::error_code error;
  return fs::exists(file, error) && !fs::is_directory(file, error);
}

bool readExisting(const fs::path& file) {
  console::line() << "That file exists already. " << file.string();
  std::ifstream in(file);
  if (!in.is_open()) {
    ui::showMessage("Cannot find configuration file!", "Corvane initilization error", ui::Buttons::OK,
                    ui::Icon::Warning);
    return false;
  }
  std::string firstLine;
  // An empty file leaves the line empty, which reads as not shown.
  std::getline(in, firstLine);
  return welcomeLineShows(firstLine);
}

}  // namespace

bool readOrCreateConfiguration() {
  makeFolder(configurationFolder());
  const fs::path file = configurationFile();
  console::line() << "Filename for saved config file: " << file.string();
  if (fileExists(file)) return readExisting(file);
  // The answer does not depend on this write: when it fails, the panel still shows.
  writeWelcomeSetting(file, true);
  return true;
}

}  // namespace QZR
