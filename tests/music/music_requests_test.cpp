// The music requests of the screens and the stage, and the option that
// switches music on and off.

#include "music/music_requests.h"
#include "music_fixture.h"
#include "q4assets/music/ogg_writer.h"

namespace {

using music::MusicPlayer;

// Sets up a music database of four entries and the table that maps screens to them. Entry 0 has no
// file and stands for no music, entry 1 is an Ogg file, entry 2 a MIDI file, and entry 3 names a
// file that does not exist.
class MusicRequestsTest : public testing::Test {
 protected:
  MusicRequestsTest() {
    folder_.Write("bgm/Title.ogg", assets::EncodeOggVorbis(std::vector<float>(4410, 0.25f), 1, 44100));
    // The note is never switched off; the track simply ends 480 ticks later, one beat, which is
    // half a second at MIDI's default tempo.
    folder_.Write("bgm/Map.mid", music_test::MidiFile(0, 480, {music_test::Bytes({0x00, 0x90, 0x3C, 0x40}) +
                                                               music_test::Bytes({0x83, 0x60, 0xFF, 0x2F, 0x00})}));
    for (const char* file : {"", "bgm\\Title.ogg", "bgm\\Map.mid", "bgm\\Missing.ogg"}) {
      data::BgmData bgm;
      bgm.file = file;
      bgms_.push_back(bgm);
    }
    // Indexed by screen: screen 0 plays entry 1, screen 1 plays entry 2 and screen 2 plays
    // nothing. The flags below use the same index and say whether the song loops.
    system_.screenMusic = {1, 2, 0, 1};
    system_.screenMusicFlags = {1, 0, 1, 1};
    music::MusicPlayerOptions options;
    options.makeSynth = [] { return std::make_shared<music_test::RecordingSynth>(); };
    options.feeder = music::Feeder::None;
    player_ = std::make_unique<MusicPlayer>(options);
    player_->set_event_sink([this](const music::MusicEvent& e) {
      events_.push_back((e.started ? "start " : "stop ") + std::to_string(e.slot) + " " + e.name);
    });
  }

  music_test::GameFolder folder_;
  std::vector<data::BgmData> bgms_;
  data::SystemData system_;
  std::unique_ptr<MusicPlayer> player_;
  std::vector<std::string> events_;
};

TEST_F(MusicRequestsTest, EachScreenPlaysItsEntryOrStopsTheMusicForEntry0) {
  player_->Init();
  music::PlayScreenMusic(*player_, 0, system_, bgms_);
  // The screen's number is also the slot it plays in, so screen 1 below uses slot 1 although its
  // music is entry 2.
  EXPECT_EQ(player_->current_slot(), 0);
  EXPECT_EQ(player_->engine(), music::Engine::Ogg);
  music::PlayScreenMusic(*player_, 1, system_, bgms_);
  EXPECT_EQ(player_->current_slot(), 1);
  EXPECT_EQ(player_->midi_name(1), "bgm\\Map.mid");
  music::PlayScreenMusic(*player_, 2, system_, bgms_);  // entry 0: no music
  EXPECT_EQ(events_, (std::vector<std::string>{"start 0 bgm\\Title.ogg", "stop 0 bgm\\Title.ogg", "start 1 bgm\\Map.mid",
                                               "stop 1 bgm\\Map.mid"}));
}

TEST_F(MusicRequestsTest, TheScreensLoopFlagDecidesWhetherTheSongRepeats) {
  player_->Init();
  music::PlayScreenMusic(*player_, 1, system_, bgms_);  // flag 0: the song (half a second) plays once
  std::vector<float> out(2 * 1000);
  float lastPeak = 0;
  // 60 blocks of 1000 frames are about 1.36 seconds at 44100 Hz, well past the half-second song.
  // Only the peak of the last block is kept, so it tells whether anything still sounds then.
  for (int block = 0; block < 60; ++block) {
    // Cleared for every block, so that the sound of an earlier block cannot be taken for new
    // output.
    std::fill(out.begin(), out.end(), 0.0f);
    player_->Render(out.data(), 1000);
    lastPeak = music_test::Peak(out);
  }
  EXPECT_EQ(lastPeak, 0.0f);

  system_.screenMusicFlags[1] = 1;
  // The same screen asked again with its flag set. The last block, from frame 59000, now falls in
  // the third pass of about 22050 frames and must be heard.
  music::PlayScreenMusic(*player_, 1, system_, bgms_);
  for (int block = 0; block < 60; ++block) {
    std::fill(out.begin(), out.end(), 0.0f);
    player_->Render(out.data(), 1000);
    lastPeak = music_test::Peak(out);
  }
  EXPECT_GT(lastPeak, 0.0f);
}

TEST_F(MusicRequestsTest, TheStagesMusicIsRememberedInTheProgressAndEntry0StopsAll) {
  player_->Init();
  // Starts at a value no request below uses, so the first check proves that the call wrote it.
  int32_t stageMusic = -1;
  music::PlayStageMusic(*player_, 2, true, bgms_, stageMusic);
  EXPECT_EQ(stageMusic, 2);
  EXPECT_EQ(player_->current_slot(), MusicPlayer::kStageSlot);
  music::PlayStageMusic(*player_, 3, true, bgms_, stageMusic);  // a missing file: nothing plays
  // The entry asked for is remembered even though its file could not be played.
  EXPECT_EQ(stageMusic, 3);
  EXPECT_EQ(player_->current_slot(), -1);
  music::PlayStageMusic(*player_, 2, true, bgms_, stageMusic);
  music::PlayStageMusic(*player_, 0, true, bgms_, stageMusic);
  EXPECT_EQ(stageMusic, 0);
  // Entry 0 does more than stop the song: it also takes the file away from the stage slot, which
  // is left with no definite kind.
  EXPECT_EQ(player_->kind(MusicPlayer::kStageSlot), music::SlotKind::Either);
  EXPECT_EQ(events_.back(), "stop 4 bgm\\Map.mid");
}

TEST_F(MusicRequestsTest, AnEntryOutsideTheDatabaseIsReportedAndTakenAsEntry0) {
  player_->Init();
  int32_t stageMusic = 0;
  // The database has entries 0 to 3, so 99 must be caught before it is used as an index.
  music::PlayStageMusic(*player_, 99, true, bgms_, stageMusic);
  EXPECT_NE(folder_.TakeReportLog().find("err V[99]"), std::string::npos);
  EXPECT_EQ(player_->current_slot(), -1);
  EXPECT_TRUE(events_.empty());
}

TEST_F(MusicRequestsTest, TheMusicOptionClosesOrStartsThePlayerAndForgetsTheMusicPlaying) {
  music::StartMusicOption(*player_, false);
  EXPECT_FALSE(player_->active());
  music::StartMusicOption(*player_, true);
  EXPECT_TRUE(player_->active());

  struct Row {
    bool on;
    bool activeAfter;
  };
  // Each setting is applied twice, so switching off a closed player and switching on a running one
  // are covered too.
  for (Row row : {Row{false, false}, Row{false, false}, Row{true, true}, Row{true, true}}) {
    SCOPED_TRACE(row.on);
    // Set anew for each row: the remembered music must go back to 0 even when the player's state
    // does not change.
    int currentMusic = 3;
    music::ApplyMusicOption(*player_, row.on, currentMusic);
    EXPECT_EQ(player_->active(), row.activeAfter);
    EXPECT_EQ(currentMusic, 0);
  }
}

}  // namespace
