#pragma once
// The working data folder of a game: on a first start "data" does not exist
// yet and is made as a copy of the default project in "default", after the
// player agrees. Then the start-up makes sure of the other folders the game
// writes into.

#include <filesystem>
#include <functional>
#include <string>

namespace data {

// Asks the player a Yes/No question (Shift-JIS text and caption); true = Yes.
using AskYesNo = std::function<bool(const std::string& textCp932, const std::string& captionCp932)>;
// Copies one regular file; false when it fails. Tests replace it to make a
// copy fail part-way.
using CopyFileFunction = std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;

// Start-up step 3. Succeeds at once when the folder "data" exists. Otherwise,
// when "default" exists, asks whether to create the data (once); on Yes,
// copies the whole "default" tree to "data" and succeeds. The copy is made
// into a sibling folder that is renamed to "data" only when complete, so a
// copy that fails leaves no "data" behind (and the next start asks again).
// Fails with `errorCp932` set to the message the start-up reports when
// "default" is missing, the player answers No, or the copy fails.
bool CreateDataFolder(const AskYesNo& ask, std::string& errorCp932, const CopyFileFunction& copyFile = {});

// Start-up step 4: creates the folders of kStartupFolders in their order,
// ignoring failures ("user_data" follows --user-data through GamePath).
void CreateStartupFolders();

}  // namespace data
