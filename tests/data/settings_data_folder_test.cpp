// The first start: "data" made from "default" after asking, never left half
// made; and the folders the start-up creates.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_folder.h"
#include "data/data_paths.h"
#include "platform/files.h"
#include "platform/text.h"
#include "settings_fixtures.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using platform::Sjis;
using testing::TempGameFolder;

// The same message is expected for a missing "default" folder, a refusal by the player and a
// failed copy.
const std::string kFailure =
    Sjis("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");

// Answers every question with `answer` and counts the questions.
struct Asker {
  explicit Asker(bool yes) : answer(yes) {}
  bool answer;
  int asked = 0;
  std::string text, caption;
  // The returned function refers to this object, so the Asker must outlive it. In exchange, the
  // count and the texts can be read after the call, and the count runs on over several calls.
  AskYesNo Fn() {
    return [this](const std::string& t, const std::string& c) {
      ++asked;
      text = t;
      caption = c;
      return answer;
    };
  }
};

// Holds files at the top and inside folders, plus an empty folder that a copy going by files alone
// would lose.
void MakeDefault(const TempGameFolder& game) {
  game.WriteFile("default/System.dat", "system");
  game.WriteFile("default/database/Bgm.dat", "bgm");
  game.WriteFile("default/stg4/c01-1.stg4_001", "stage");
  fs::create_directories(game.root() / "default/empty");
}

// The entries of the game folder itself (to see that nothing is left behind).
std::vector<std::string> TopLevel(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(root)) names.push_back(e.path().filename().string());
  // The directory iterator gives no fixed order, so the names are sorted before they are compared
  // with a list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DataFolder, ExistingDataIsUsedWithoutAsking) {
  TempGameFolder game("q4_data_folder");
  fs::create_directories(game.root() / "Data");  // any letter case
  // The answer would be no, so success can come only from finding the existing folder.
  Asker ask(false);
  std::string error;
  EXPECT_TRUE(CreateDataFolder(ask.Fn(), error));
  EXPECT_EQ(ask.asked, 0);
}

TEST(DataFolder, RefusedWithoutDefaultOrWhenTheAnswerIsNo) {
  {
    // Both parts use the same folder name, so each has a block of its own: the first folder is
    // removed and the game root reset before the second is made.
    TempGameFolder game("q4_data_folder");
    Asker ask(true);
    std::string error;
    EXPECT_FALSE(CreateDataFolder(ask.Fn(), error));
    EXPECT_EQ(ask.asked, 0);  // nothing to copy: not even asked
    EXPECT_EQ(error, kFailure);
  }
  {
    TempGameFolder game("q4_data_folder");
    MakeDefault(game);
    Asker ask(false);
    std::string error;
    EXPECT_FALSE(CreateDataFolder(ask.Fn(), error));
    EXPECT_EQ(ask.asked, 1);
    EXPECT_EQ(ask.text, Sjis("データが存在しません！デフォルトデータを作成しますか？\n"));
    EXPECT_EQ(ask.caption, Sjis("デフォルトデータ作成の確認"));
    EXPECT_EQ(error, kFailure);
    // After a refusal, the game folder holds just what it held before.
    EXPECT_EQ(TopLevel(game.root()), (std::vector<std::string>{"default"}));
  }
}

TEST(DataFolder, YesCopiesTheWholeTree) {
  TempGameFolder game("q4_data_folder");
  MakeDefault(game);
  Asker ask(true);
  std::string error;
  ASSERT_TRUE(CreateDataFolder(ask.Fn(), error));
  EXPECT_EQ(ask.asked, 1);
  EXPECT_EQ(platform::ReadWholeFile(game.root() / "data/System.dat"), "system");
  EXPECT_EQ(platform::ReadWholeFile(game.root() / "data/database/Bgm.dat"), "bgm");
  EXPECT_EQ(platform::ReadWholeFile(game.root() / "data/stg4/c01-1.stg4_001"), "stage");
  EXPECT_TRUE(fs::is_directory(game.root() / "data/empty"));
  // Looking at the whole top level also catches a temporary folder left behind by the copy.
  EXPECT_EQ(TopLevel(game.root()), (std::vector<std::string>{"data", "default"}));
  // The next start finds it and asks nothing.
  EXPECT_TRUE(CreateDataFolder(ask.Fn(), error));
  // The count is still 1 from the first call.
  EXPECT_EQ(ask.asked, 1);
}

// A link in "default" could lead anywhere: the copy leaves it out.
TEST(DataFolder, LinksInTheDefaultFolderAreNotCopied) {
  TempGameFolder game("q4_data_folder");
  MakeDefault(game);
  game.WriteFile("outside/Secret.dat", "secret");
  // One link points to a file and the next to a directory, since a recursive copy meets the two in
  // different ways.
  fs::create_symlink(game.root() / "outside/Secret.dat", game.root() / "default/database/Picture.dat");
  fs::create_directory_symlink(game.root() / "outside", game.root() / "default/linked");
  Asker ask(true);
  std::string error;
  ASSERT_TRUE(CreateDataFolder(ask.Fn(), error));
  EXPECT_EQ(platform::ReadWholeFile(game.root() / "data/database/Bgm.dat"), "bgm");
  // The status of the link itself is asked for. A plain exists() follows links, so it would miss a
  // copied link whose target cannot be found.
  EXPECT_FALSE(fs::exists(fs::symlink_status(game.root() / "data/database/Picture.dat")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(game.root() / "data/linked")));
}

TEST(DataFolder, CopyFailingHalfWayLeavesNoDataFolder) {
  TempGameFolder game("q4_data_folder");
  MakeDefault(game);
  int copied = 0;
  auto failSecond = [&](const fs::path& from, const fs::path& to) {
    // The first file really is copied and the second reports failure, which leaves a partly made
    // tree to be cleaned up.
    if (++copied == 2) return false;
    return fs::copy_file(from, to);
  };
  Asker ask(true);
  std::string error;
  // The third argument replaces the function that copies a single file; the other tests use the
  // default one.
  EXPECT_FALSE(CreateDataFolder(ask.Fn(), error, failSecond));
  // The default folder has three files, so a count of 2 shows that the copy stops at the first
  // failure.
  EXPECT_EQ(copied, 2);
  EXPECT_EQ(error, kFailure);
  // Neither "data" nor a partial copy may remain. A half-made "data" would count as existing at
  // the next start and be used without asking.
  EXPECT_EQ(TopLevel(game.root()), (std::vector<std::string>{"default"}));
  // Asked again at the next start, and then made whole.
  EXPECT_TRUE(CreateDataFolder(ask.Fn(), error));
  // The question comes again because the failed attempt left nothing that looks like a finished
  // folder.
  EXPECT_EQ(ask.asked, 2);
  EXPECT_EQ(platform::ReadWholeFile(game.root() / "data/database/Bgm.dat"), "bgm");
}

TEST(DataFolder, StartupFoldersAreCreated) {
  TempGameFolder game("q4_data_folder");
  // With a file of this name in the way, the folder and those below it cannot be made, but the
  // remaining ones must still be.
  game.WriteFile("bmp", "a file where a folder belongs");  // failures are ignored
  CreateStartupFolders();
  for (const char* folder : kStartupFolders) {
    SCOPED_TRACE(folder);
    std::string path = folder;
    // The list spells its paths with backslashes, which are not separators for the file system
    // here.
    std::replace(path.begin(), path.end(), '\\', '/');
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix "bmp/".
    const bool underTheFile = path.rfind("bmp/", 0) == 0;
    EXPECT_EQ(fs::is_directory(game.root() / path), path != "bmp" && !underTheFile);
  }
  // The file in the way is left as it was, not replaced by a folder.
  EXPECT_TRUE(fs::is_regular_file(game.root() / "bmp"));
}

}  // namespace
}  // namespace data
