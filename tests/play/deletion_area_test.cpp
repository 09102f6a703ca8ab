// Characters that leave the stage's deletion areas: non-block characters and
// block characters each by their own area, only where a side is switched on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/deletion_area.h"
#include "play/play_fixture.h"

namespace play {
namespace {

TEST(DeletionArea, CharactersBeyondASwitchedOnSideOfTheirKindsAreaGo) {
  // The camera shows stage columns 20..39; a walker at each of columns 5, 25
  // and 55, and a block character at column 5.
  struct Row {
    const char* name;
    bool charactersLeft, charactersRight, blockCharactersLeft;
    std::vector<bool> removed;  // walkers at 5, 25, 55, then the block character
  };
  const Row rows[] = {
      {"areas off", false, false, false, {false, false, false, false}},
      {"characters' left side", true, false, false, {true, false, false, false}},
      {"characters' both sides", true, true, false, {true, false, true, false}},
      {"block characters' left side", false, false, true, {false, false, false, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    defs::StageData stage = test::StageFromRows(test::OpenRows(60, 20));
    stage.deleteAreaCharacters.leftOn = row.charactersLeft;
    stage.deleteAreaCharacters.rightOn = row.charactersRight;
    stage.deleteAreaBlockCharacters.leftOn = row.blockCharactersLeft;
    test::World world(stage);
    world.scrollX.position = (20 + 10) * 32;
    world.scrollY.position = (2 + 10) * 32;
    for (int column : {5, 25, 55}) world.AddCharacter(std::make_unique<Character>(test::CharaAt(column * 32, 5 * 32)));
    auto platform = std::make_unique<Character>(test::CharaAt(5 * 32, 8 * 32));
    platform->blockChara = true;
    world.AddCharacter(std::move(platform));
    MarkCharactersOutsideAreas(world);
    std::vector<bool> removed;
    for (const auto& c : world.charas) removed.push_back(c->removed);
    EXPECT_EQ(removed, row.removed);
  }
}

}  // namespace
}  // namespace play
