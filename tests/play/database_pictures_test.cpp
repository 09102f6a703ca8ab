// The database pictures a stage draws from: each set loads one picture per
// entry, and a file that cannot be loaded is reported by its set and name
// and closes the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages.h"
#include "core/shell.h"
#include "data/databases.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text.h"
#include "play/close_posted.h"
#include "play/scene/database_pictures.h"
#include "render/display.h"
#include "render/drawing.h"

namespace play {
namespace {

// Loads the pictures named by a small hand-built database and checks what a valid set and a broken
// one leave behind. The fixture opens the display and collects error box texts in errors. One test
// loads the result of Databases() as it is, the other first points one entry at a file that is not
// there. Each reads the outcome from the return value, loaded(), the collected texts and the
// posted close.
class DatabasePicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetGameRoot(Q4_BINARY_DIR);
    ASSERT_TRUE(render::DDInit({false, 32, true, false}));
    core::ResetShellState();
    platform::SetErrorBoxHandler([this](std::string_view text) { errors.emplace_back(text); });
  }
  void TearDown() override {
    // The handler captures this fixture, so it is taken out before the fixture and its errors list
    // are gone.
    platform::SetErrorBoxHandler({});
    core::ResetShellState();
    render::DDRelease();
    platform::SetGameRoot(".");
  }
  std::vector<std::string> errors;
};

data::ProjectDatabases Databases() {
  data::ProjectDatabases db;
  // Entry 0 keeps no file name, which makes it the entry whose picture must stay empty.
  db.charaBitmaps.resize(2);
  db.charaBitmaps[1].file = "bmp\\chara_sp\\Boss.bmp";
  db.swordTypes.resize(1);
  db.swordTypes[0].file = "bmp\\sword\\Spear.bmp";
  db.effects.resize(2);
  db.effects[0].file = "bmp\\effect\\Hit.bmp";
  db.effects[1].file = "bmp\\effect\\Smoke.bmp";
  return db;
}

TEST_F(DatabasePicturesTest, EveryEntryGetsItsPictureAndAnEntryWithoutAFileAnEmptyOne) {
  DatabasePictures pictures;
  ASSERT_TRUE(pictures.Load(Databases()));
  EXPECT_TRUE(pictures.loaded());
  ASSERT_EQ(pictures.charaBitmaps().size(), 2u);
  // The entry without a file still has a picture object, of width 0, so the picture index stays
  // equal to the entry number.
  EXPECT_EQ(pictures.charaBitmaps()[0]->width, 0);
  EXPECT_GT(pictures.charaBitmaps()[1]->width, 0);
  ASSERT_EQ(pictures.swords().size(), 1u);
  EXPECT_GT(pictures.swords()[0]->width, 0);
  ASSERT_EQ(pictures.effects().size(), 2u);
  EXPECT_GT(pictures.effects()[1]->height, 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(test::ClosePosted());
}

TEST_F(DatabasePicturesTest, AMissingPictureIsReportedByItsSetAndFileAndClosesTheProgram) {
  struct Case {
    const char* name;
    void (*breakIt)(data::ProjectDatabases&);
    const char* message;  // UTF-8; shown in Shift-JIS
  };
  const Case cases[] = {
      {"character bitmap", [](data::ProjectDatabases& db) { db.charaBitmaps[1].file = "bmp\\chara_sp\\Gone.bmp"; },
       "専用bmp bmp\\chara_sp\\Gone.bmp 読み込み失敗！"},
      {"sword", [](data::ProjectDatabases& db) { db.swordTypes[0].file = "bmp\\sword\\Gone.bmp"; },
       "ソード bmp\\sword\\Gone.bmp 読み込み失敗！"},
      {"effect", [](data::ProjectDatabases& db) { db.effects[1].file = "bmp\\effect\\Gone.bmp"; },
       "エフェクト bmp\\effect\\Gone.bmp 読み込み失敗！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's list lives through the whole loop; without this the second case would also see
    // the first case's text.
    errors.clear();
    data::ProjectDatabases db = Databases();
    c.breakIt(db);
    DatabasePictures pictures;
    EXPECT_FALSE(pictures.Load(db));
    EXPECT_FALSE(pictures.loaded());
    // Comparing the whole list also proves that one failure gives exactly one message.
    EXPECT_EQ(errors, std::vector<std::string>{platform::Sjis(c.message)});
    EXPECT_TRUE(test::ClosePosted());
  }
}

}  // namespace
}  // namespace play
