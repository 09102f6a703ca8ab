// "メッセージ": the display it puts up (position owner, duration, the opening
// of a new message), messages addressed by their ID (replaced in place or at
// their place, deleted), the hold of the game while a message is read, the
// held mark of a flow and of an item's command list, the refresh of its
// variable references, and nothing at all while the program closes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/shell.h"
#include "play/command_fixture.h"
#include "play/status_fixture.h"
#include "play/text_displays/text_display_list.h"

namespace play {
namespace {

using test::Command;
using test::CommandWorld;
using test::Flow;

// Each pair is a parameter's index and its value; the tests below name only the parameters they
// need.
flow::cFlowCmd Message(std::string text, std::initializer_list<std::pair<size_t, int32_t>> params) {
  flow::cFlowCmd c = Command(flow::kCmdMessage, params);
  c.text = std::move(text);
  return c;
}

// Texts measure 16 × 16 dots a character, in one line.
TextDisplayList::Size CellSize(const TextDisplay& d) { return {static_cast<int32_t>(d.text.size()) * 16, 16}; }

// A command world whose texts have a known size. The same measure serves the commands and the
// drawing, so whether two texts are of equal size depends on their length alone.
struct MessageWorld : CommandWorld {
  test::RecordingSound sound;
  MessageWorld() {
    world.sound = &sound;
    world.textDisplays.SetMeasure(CellSize);
  }
  std::vector<TextDisplay>& displays() { return world.textDisplays.displays(); }
  // One frame of the displays as the play step draws them; the texts drawn.
  std::vector<std::string> Frame(bool advance = true) {
    std::vector<std::string> drawn;
    // The frame counter is passed as it stands and not moved on here; a test that depends on it
    // sets it first.
    world.textDisplays.Frame(world, world.counters.frameCounter, CellSize,
                             [&drawn](const TextDisplay& d) { drawn.push_back(d.text); }, advance);
    return drawn;
  }
};

// A holder that records each hold and what the stage shows during it: the
// displays drawn in each of the hold's frames (the frames run as the scene
// runs them, the game held) until the hold ends.
struct RecordingHolder : GameHolder {
  // One hold as the command asked for it, with what was on screen meanwhile. The lists drawn and
  // zoom have one entry per frame of the hold.
  struct Hold {
    int32_t mode, delay;
    bool key;
    int32_t frames;
    std::vector<std::vector<std::string>> drawn;  // per frame of the hold
    std::vector<int32_t> zoom;                    // the first display's zoom per frame
  };
  MessageWorld* world = nullptr;
  std::vector<Hold> holds;
  // This kind of hold runs no frames and leaves drawn empty.
  void HoldForFrames(int32_t frames) override { holds.push_back({0, 0, false, frames, {}, {}}); }
  bool HoldGame(int32_t mode, int32_t delay, bool key, int32_t frames) override {
    Hold h{mode, delay, key, frames, {}, {}};
    // A key hold runs its delay and then one more frame, in which the key ends it: a delay of 10
    // gives 11 frames. A timed hold runs just its frames.
    const int32_t shown = key ? delay + 1 : frames;
    for (int32_t i = 0; i < shown; ++i) {
      // The zoom is read before the frame runs, so it is the one this frame draws with and not the
      // one it leaves behind.
      h.zoom.push_back(world->displays().empty() ? 0 : ZoomTenths(world->displays().front()));
      h.drawn.push_back(world->Frame(false));
    }
    holds.push_back(std::move(h));
    // The command gets true back from a key hold and false from a timed one.
    return key;
  }
};

// Each row runs in a world of its own, with hero 1 placed first and the commanding character
// second. The owner is written as a small code because the IDs exist only after placing.
TEST(MessageCommand, PutsUpADisplayByItsParameters) {
  struct Row {
    const char* name;
    flow::cFlowCmd cmd;
    int32_t owner;  // 0 none, 1 the commanding character, 2 hero 1
    TextDuration duration;
    int32_t framesLeft;
  };
  // Parameter 0 picks the position and parameter 6 the duration. With 6 at 2, parameter 7 counts
  // tenths of a second, 6 frames each: 5 tenths are 30 frames. Parameter 17 set to 1 makes it a
  // single frame whatever parameter 7 says.
  const Row rows[] = {
      {"screen centre until the key", Message("hi", {{0, 0}}), 0, TextDuration::ByCommand, 0},
      {"above itself", Message("hi", {{0, 1}}), 1, TextDuration::ByCommand, 0},
      {"its centre", Message("hi", {{0, 3}}), 1, TextDuration::ByCommand, 0},
      {"below hero 1", Message("hi", {{0, 5}}), 2, TextDuration::ByCommand, 0},
      {"screen blocks", Message("hi", {{0, 7}}), 0, TextDuration::ByCommand, 0},
      {"until the stage ends", Message("hi", {{0, 8}, {6, 1}}), 0, TextDuration::ByCommand, 0},
      {"for 5 tenths", Message("hi", {{6, 2}, {7, 5}}), 0, TextDuration::Frames, 30},
      {"for one frame", Message("hi", {{6, 2}, {7, 5}, {17, 1}}), 0, TextDuration::Frames, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MessageWorld mw;
    Character& hero = mw.Place(50, 50, 0, true);
    Character& c = mw.Place(300, 200);
    mw.Run(c, row.cmd);
    ASSERT_EQ(mw.displays().size(), 1u);
    const TextDisplay& d = mw.displays()[0];
    EXPECT_EQ(d.text, "hi");
    EXPECT_EQ(d.positionMode, row.cmd.param[0]);
    EXPECT_EQ(d.characterId, row.owner == 1 ? c.id : row.owner == 2 ? hero.id : 0);
    EXPECT_EQ(d.duration, row.duration);
    EXPECT_EQ(d.framesLeft, row.framesLeft);
  }
}

TEST(MessageCommand, PassesPositionAndLookToTheDisplay) {
  MessageWorld mw;
  Character& c = mw.Place(300, 200);
  mw.Run(c, Message("hi", {{0, 7}, {1, 2}, {2, 3}, {3, -4}, {4, 5}, {5, 1}, {10, 1}, {14, 1}}));
  ASSERT_EQ(mw.displays().size(), 1u);
  const TextDisplay& d = mw.displays()[0];
  EXPECT_EQ(d.blockColumn, 2);
  EXPECT_EQ(d.blockRow, 3);
  EXPECT_EQ(d.offsetX, -4);
  EXPECT_EQ(d.offsetY, 5);
  EXPECT_TRUE(d.keepOnScreen);
  EXPECT_TRUE(d.fixed);
  EXPECT_TRUE(d.windowed);
  // The dots are read after a frame has run: column 2 of 32 dots less 4 gives x = 60, and row 3
  // plus 5 gives y = 101.
  mw.Frame();
  EXPECT_EQ(d.x, 2 * 32 - 4);
  EXPECT_EQ(d.y, 3 * 32 + 5);
}

// Only messages that wait for the key have an opening: a window grows from one tenth of its size,
// plain text is not drawn at first. Messages with another duration appear at full size in their
// first frame.
TEST(MessageCommand, ANewMessageOpensWithTheZoomOrHiddenForTenFrames) {
  struct Row {
    const char* name;
    flow::cFlowCmd cmd;
    int drawnInFirstTen;
    int32_t firstZoom;
  };
  // The timed row lasts 9 tenths, 54 frames, so it is still up when the eleventh frame is checked.
  const Row rows[] = {
      {"a window until the key zooms in", Message("hi", {{14, 1}}), 10, 1},
      {"plain text until the key stays hidden", Message("hi", {}), 0, 10},
      {"a window for a time shows at once", Message("hi", {{14, 1}, {6, 2}, {7, 9}}), 10, 10},
      {"plain text until the stage ends shows at once", Message("hi", {{6, 1}}), 10, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MessageWorld mw;
    Character& c = mw.Place(300, 200);
    mw.Run(c, row.cmd);
    ASSERT_EQ(mw.displays().size(), 1u);
    EXPECT_EQ(ZoomTenths(mw.displays()[0]), row.firstZoom);
    int drawn = 0;
    // With one display in the list, the sum is the number of frames in which it was drawn.
    for (int frame = 0; frame < 10; ++frame) drawn += static_cast<int>(mw.Frame().size());
    EXPECT_EQ(drawn, row.drawnInFirstTen);
    EXPECT_EQ(mw.Frame().size(), 1u) << "shown from the eleventh frame on";
    EXPECT_EQ(ZoomTenths(mw.displays()[0]), 10);
  }
}

TEST(MessageCommand, AddressesMessagesByTheirId) {
  struct Row {
    const char* name;
    flow::cFlowCmd cmd;
    std::vector<std::string> texts;  // the list afterwards
    bool keptRunState;               // the addressed display kept how far it ran
  };
  // Size decides between the two kinds of replacement: "XY" measures 32 dots like "aa" and takes
  // over its display, while "XYZ" measures 48 and gets a new one in the same place in the list.
  // Parameter 12 turns the addressing on, 13 is the ID and 15 deletes.
  const Row rows[] = {
      {"same size: replaced in place", Message("XY", {{12, 1}, {13, 4}}), {"a", "XY", "bb", "cc"}, true},
      {"other size: a new display at its place", Message("XYZ", {{12, 1}, {13, 4}}), {"a", "XYZ", "bb", "cc"}, false},
      {"delete", Message("", {{12, 1}, {13, 4}, {15, 1}}), {"a", "bb", "cc"}, false},
      {"delete an ID nobody has", Message("", {{12, 1}, {13, 8}, {15, 1}}), {"a", "aa", "bb", "cc"}, false},
      {"delete without the address does nothing", Message("", {{13, 4}, {15, 1}}), {"a", "aa", "bb", "cc"}, false},
      {"an ID nobody has: a new display at the end", Message("XY", {{12, 1}, {13, 8}}), {"a", "aa", "bb", "cc", "XY"}, false},
      {"no address: a new display", Message("XY", {{13, 4}}), {"a", "aa", "bb", "cc", "XY"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MessageWorld mw;
    Character& c = mw.Place(300, 200);
    // "a" has ID 4 without being addressable; "aa" is message 4.
    mw.Run(c, Message("a", {{13, 4}, {6, 1}}));
    mw.Run(c, Message("aa", {{12, 1}, {13, 4}, {6, 1}}));
    mw.Run(c, Message("bb", {{12, 1}, {13, 6}, {6, 1}}));
    mw.Run(c, Message("cc", {{12, 1}, {13, 5}, {6, 1}}));
    // Three frames give "aa" a shownFrames of 3, so a display that was kept can be told from a new
    // one, which starts at 0.
    for (int frame = 0; frame < 3; ++frame) mw.Frame();
    flow::cFlowCmd cmd = row.cmd;
    // The row's message gets the same duration as the four before it, until the stage ends.
    cmd.param[6] = 1;
    mw.Run(c, cmd);
    std::vector<std::string> texts;
    for (const TextDisplay& d : mw.displays()) texts.push_back(d.text);
    EXPECT_EQ(texts, row.texts);
    // This picks the two rows that replaced "aa". The deletion leaves three texts, the rows that
    // change nothing still have "aa" second, and those that add one have five.
    if (row.texts.size() == 4 && row.texts[1] != "aa") {
      EXPECT_EQ(mw.displays()[1].shownFrames, row.keptRunState ? 3 : 0);
      // The new display takes over the ID as well, so a later command can still address it.
      EXPECT_EQ(mw.displays()[1].messageId, 4);
    }
  }
}

// Parameter 8 makes the command hold the game. The message must be in the list before the hold
// starts, since the holder draws its frames from that list.
TEST(MessageCommand, WaitingHoldsTheGameWhileTheMessageIsShown) {
  struct Row {
    const char* name;
    flow::cFlowCmd cmd;
    // Only mode, delay, key and frames are compared; the rows leave drawn and zoom empty.
    RecordingHolder::Hold hold;
    std::vector<int> sounds;
    size_t displaysAfter;
  };
  // A key hold asks for a delay of 10 frames and plays sound 11; a timed one asks for its own
  // length, 2 tenths or 12 frames, without a sound. The message is gone after the hold unless its
  // duration is until the stage ends.
  const Row rows[] = {
      {"until the key: 10 frames first, with the sound", Message("hi", {{8, 1}, {14, 1}}), {1, 10, true, 0, {}, {}}, {11}, 0},
      {"for a time: its frames", Message("hi", {{8, 1}, {6, 2}, {7, 2}}), {1, 0, false, 12, {}, {}}, {}, 0},
      {"until the stage ends: the key, then it stays", Message("hi", {{8, 1}, {6, 1}}), {1, 10, true, 0, {}, {}}, {11}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MessageWorld mw;
    RecordingHolder holder;
    holder.world = &mw;
    mw.world.holder = &holder;
    Character& c = mw.Place(300, 200);
    mw.Run(c, row.cmd);
    ASSERT_EQ(holder.holds.size(), 1u);
    const RecordingHolder::Hold& h = holder.holds[0];
    EXPECT_EQ(h.mode, row.hold.mode);
    EXPECT_EQ(h.delay, row.hold.delay);
    EXPECT_EQ(h.key, row.hold.key);
    EXPECT_EQ(h.frames, row.hold.frames);
    EXPECT_EQ(mw.sound.played, row.sounds);
    // The next check takes the last frame of the hold, and back() on an empty vector is undefined.
    ASSERT_FALSE(h.drawn.empty());
    EXPECT_EQ(h.drawn.back(), std::vector<std::string>{"hi"}) << "the message is on screen while the game is held";
    EXPECT_EQ(mw.displays().size(), row.displaysAfter);
  }
}

// The holder runs its frames with advance off, yet the held window must still grow. It gains a
// tenth each frame and is at full size in the tenth, before the key can end the hold.
TEST(MessageCommand, AWindowZoomsInDuringTheDelayOfItsHold) {
  MessageWorld mw;
  RecordingHolder holder;
  holder.world = &mw;
  mw.world.holder = &holder;
  Character& c = mw.Place(300, 200);
  mw.Run(c, Message("hi", {{8, 1}, {14, 1}}));
  ASSERT_EQ(holder.holds.size(), 1u);
  EXPECT_EQ(holder.holds[0].zoom, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
}

TEST(MessageCommand, OtherDisplaysStandStillWhileAMessageHoldsTheGame) {
  MessageWorld mw;
  RecordingHolder holder;
  holder.world = &mw;
  mw.world.holder = &holder;
  Character& c = mw.Place(300, 200);
  // One tenth is 6 frames, fewer than the 11 of the hold that follows, so counting it down during
  // the hold would remove this display.
  mw.Run(c, Message("timed", {{6, 2}, {7, 1}}));
  mw.Run(c, Message("hi", {{8, 1}, {14, 1}}));
  ASSERT_EQ(mw.displays().size(), 1u) << "the hold's 11 frames did not use up the 6 of the timed one";
  EXPECT_EQ(mw.displays()[0].framesLeft, 6);
}

TEST(MessageCommand, TheHeldMarkOfAFlowSkipsTheOpeningOfItsNextMessage) {
  MessageWorld mw;
  RecordingHolder holder;
  holder.world = &mw;
  mw.world.holder = &holder;
  Character& c = mw.Place(300, 200);
  // The same command starts the flow, and its copies differ only in their text, so any difference
  // between the holds comes from their place in the flow.
  const flow::cFlowCmd wait = Message("one", {{8, 1}, {14, 1}});
  mw.Install(c, {Flow({wait, Message("two", {{8, 1}, {14, 1}}), test::Cmd(flow::kCmdWait, 1),
                       Message("three", {{8, 1}, {14, 1}}), Message("four", {{14, 1}}),
                       test::Cmd(flow::kCmdWait, 100)})});
  // Thirty steps pass the first wait of one tenth and end within the last one of 100 tenths, so
  // the flow does not start over and show its messages again.
  for (int step = 0; step < 30; ++step) mw.FlowsOnly(c);
  ASSERT_EQ(holder.holds.size(), 3u);
  EXPECT_EQ(holder.holds[0].delay, 10) << "the first message opens";
  EXPECT_EQ(holder.holds[1].delay, 0) << "the one after a message that waited for the key is held";
  // A held message is drawn at full size from its first frame, with no growth from one tenth.
  EXPECT_EQ(holder.holds[1].zoom.front(), 10);
  EXPECT_EQ(holder.holds[2].delay, 10) << "a command in between ends the mark";
  // Three messages wait for the key but only two play the sound: the held one is silent.
  EXPECT_EQ(mw.sound.played, (std::vector<int>{11, 11}));
  ASSERT_EQ(mw.displays().size(), 1u);
  EXPECT_EQ(mw.displays()[0].text, "four");
  // "four" puts up no hold of its own, but it comes right after "three", which waited for the key.
  // A window until the key would otherwise zoom in.
  EXPECT_FALSE(mw.displays()[0].zoomIn) << "held: it opens at its full size";
}

// An item's list has no flow to carry the held mark, so the mark must last through one run of the
// list and be gone at the next. Running the same list twice shows both.
TEST(MessageCommand, OnlyTheFirstMessageOfAnItemsListOpens) {
  MessageWorld mw;
  RecordingHolder holder;
  holder.world = &mw;
  mw.world.holder = &holder;
  Character& hero = mw.Place(300, 200, 0, true);
  std::vector<flow::cFlowCmd> item;
  item.push_back(Message("one", {{8, 1}, {14, 1}}));
  item.push_back(Message("two", {{8, 1}, {14, 1}}));
  mw.runtime->RunItemCommands(hero, item);
  mw.runtime->RunItemCommands(hero, item);
  ASSERT_EQ(holder.holds.size(), 4u);
  EXPECT_EQ(holder.holds[0].delay, 10);
  EXPECT_EQ(holder.holds[1].delay, 0);
  EXPECT_EQ(holder.holds[2].delay, 10) << "the next list starts anew";
  EXPECT_EQ(holder.holds[3].delay, 0);
}

TEST(MessageCommand, RefreshesItsVariableReferencesEveryIntervalFrames) {
  MessageWorld mw;
  Character& c = mw.Place(300, 200);
  mw.world.commonVariables[3] = 5;
  // Parameter 9 turns references into values, 11 keeps them up to date and 16 is the interval in
  // frames. The "_2" pads the number to two places, hence two spaces in "HP  5".
  mw.Run(c, Message("HP #C3_2", {{6, 1}, {9, 1}, {11, 1}, {16, 4}}));
  mw.Run(c, Message("once #C3", {{6, 1}, {9, 1}}));
  mw.Run(c, Message("raw #C3", {{6, 1}}));
  // The variable changes after all three messages are up, so a text that shows 12 has been worked
  // out anew.
  mw.world.commonVariables[3] = 12;
  struct Step {
    int32_t frameCounter;
    std::vector<std::string> drawn;
  };
  // At counters 1 and 3 the first text still shows the old value; at 4, its interval, it takes the
  // new one. The second was resolved once when put up, and the third keeps its reference as plain
  // text.
  const Step steps[] = {
      {1, {"HP  5", "once 5", "raw #C3"}},
      {3, {"HP  5", "once 5", "raw #C3"}},
      {4, {"HP 12", "once 5", "raw #C3"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.frameCounter);
    mw.world.counters.frameCounter = s.frameCounter;
    EXPECT_EQ(mw.Frame(), s.drawn);
  }
}

TEST(MessageCommand, DoesNothingWhileTheProgramCloses) {
  MessageWorld mw;
  RecordingHolder holder;
  holder.world = &mw;
  mw.world.holder = &holder;
  Character& c = mw.Place(300, 200);
  // This message goes up before the closing starts, so the delete command below has something it
  // could remove.
  mw.Run(c, Message("stays", {{12, 1}, {13, 1}, {6, 1}}));
  // The flag belongs to the whole program, not to this world. It is set back before the checks,
  // because a failing ASSERT leaves the test at once and would keep it set for the tests that
  // follow.
  core::Shell().quitRequested = true;
  mw.Run(c, Message("new", {{8, 1}}));
  mw.Run(c, Message("", {{12, 1}, {13, 1}, {15, 1}}));
  core::Shell().quitRequested = false;
  EXPECT_TRUE(holder.holds.empty());
  ASSERT_EQ(mw.displays().size(), 1u);
  EXPECT_EQ(mw.displays()[0].text, "stays");
}

}  // namespace
}  // namespace play
