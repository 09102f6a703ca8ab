// The five music slots: the kind chosen by the extension, what replaces
// what, the Ogg-then-MIDI fallback, currentSlot, and the start and stop lines.

#include <memory>

#include "music/music_player.h"
#include "music_fixture.h"
#include "q4assets/music/ogg_writer.h"

namespace {

using music::Engine;
using music::MidiStop;
using music::MusicPlayer;
using music::SlotKind;

// One quarter note and nothing else: note on at once, note off after the delta 83 60, which is 3 *
// 128 + 96 = 480 ticks, one beat at the division of 480.
std::string TinyMidi() {
  return music_test::MidiFile(0, 480, {music_test::Bytes({0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x80, 0x3C, 0x00}) +
                                       music_test::kEnd});
}

// A tenth of a second (4410 samples at 44100 Hz) of mono at a constant 0.25, so any block rendered
// from inside it peaks at about that level.
std::string TinyOgg() { return assets::EncodeOggVorbis(std::vector<float>(4410, 0.25f), 1, 44100); }

// Gives each test a game folder, a player that has not been initialised yet and a text record of
// its events. Which files exist matters: Title has only an Ogg file, Map and Song only a MIDI
// file, Both has the two, and Damaged.mid stops after its first four bytes.
class MusicPlayerTest : public testing::Test {
 protected:
  MusicPlayerTest() {
    folder_.Write("bgm/Title.ogg", TinyOgg());
    folder_.Write("bgm/Map.mid", TinyMidi());
    folder_.Write("bgm/Both.ogg", TinyOgg());
    folder_.Write("bgm/Both.mid", TinyMidi());
    folder_.Write("bgm/Song.mid", TinyMidi());
    folder_.Write("bgm/Damaged.mid", "MThd");
    folder_.Write("bgm/Sound.wav", "RIFF");
    synth_ = std::make_shared<music_test::RecordingSynth>();
    music::MusicPlayerOptions options;
    // Hands out the fixture's own synthesiser on every call, so it stays the same object when a
    // test closes the player and initialises it again.
    options.makeSynth = [this] { return synth_; };
    options.feeder = music::Feeder::None;
    player_ = std::make_unique<MusicPlayer>(options);
    // Each event becomes one line such as "start 0 bgm\Title.ogg", which lets a test compare
    // order, slot and name in a single vector.
    player_->set_event_sink([this](const music::MusicEvent& e) {
      events_.push_back((e.started ? "start " : "stop ") + std::to_string(e.slot) + " " + e.name);
    });
  }

  // Pulls the next 1000 stereo frames, so each call also moves the music forward. The buffer
  // starts at zero, and a player that adds nothing gives a peak of exactly 0.
  float RenderPeak() {
    std::vector<float> out(2 * 1000, 0.0f);
    player_->Render(out.data(), 1000);
    return music_test::Peak(out);
  }

  // Declared first, so the folder exists before the player and is removed after it.
  music_test::GameFolder folder_;
  std::shared_ptr<music_test::RecordingSynth> synth_;
  std::unique_ptr<MusicPlayer> player_;
  std::vector<std::string> events_;
};

TEST_F(MusicPlayerTest, TheExtensionChoosesTheSlotsKindAndNames) {
  struct Row {
    const char* path;
    bool result;
    SlotKind kind;
    const char* ogg;
    const char* midi;
  };
  const Row rows[] = {
      {"bgm\\A.mid", true, SlotKind::Midi, "before.ogg", "bgm\\A.mid"},
      {"bgm\\A.MID", true, SlotKind::Midi, "before.ogg", "bgm\\A.mid"},  // written as "mid"
      {"bgm\\A.ogg", true, SlotKind::Ogg, "bgm\\A.ogg", "before.mid"},
      {"bgm\\A.OGG", true, SlotKind::Ogg, "bgm\\A.OGG", "before.mid"},
      {"bgm\\A.Mid", false, SlotKind::Either, "bgm\\A.Mid", "bgm\\A.Mid"},
      {"bgm\\A.wav", false, SlotKind::Either, "bgm\\A.wav", "bgm\\A.wav"},
      {"bgm\\A", false, SlotKind::Either, "", ""},
      {"bgm.d\\A", false, SlotKind::Either, "", ""},  // a dot in a folder is no extension
      {"", false, SlotKind::Either, "", ""},
  };
  player_->Init();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    // Both names are filled before each row, so the row shows which ones its path replaces.
    // "bgm\A.mid" leaves "before.ogg" alone, a path with an unknown extension overwrites both
    // names, and one without an extension clears both.
    player_->SetSlotFile(2, "before.ogg");
    player_->SetSlotFile(2, "before.mid");
    EXPECT_EQ(player_->SetSlotFile(2, row.path), row.result);
    EXPECT_EQ(player_->kind(2), row.kind);
    EXPECT_EQ(player_->ogg_name(2), row.ogg);
    EXPECT_EQ(player_->midi_name(2), row.midi);
  }
}

TEST_F(MusicPlayerTest, PlayingASlotUsesTheEngineItsKindAllowsOrFails) {
  struct Row {
    const char* name;
    const char* path;  // "" keeps the title slot's initial names
    bool result;
    Engine engine;
    int currentSlot;
  };
  const Row rows[] = {
      {"initial title: the Ogg file", "", true, Engine::Ogg, 0},
      {"MIDI kind", "bgm\\Map.mid", true, Engine::Midi, 0},
      {"MIDI kind, upper-case extension", "bgm\\Map.MID", true, Engine::Midi, 0},
      {"Ogg kind", "bgm\\Both.ogg", true, Engine::Ogg, 0},
      {"Ogg kind, file missing", "bgm\\Map.ogg", false, Engine::None, -1},
      {"MIDI kind, file missing", "bgm\\Title.mid", false, Engine::None, -1},
      {"MIDI kind, file damaged", "bgm\\Damaged.mid", false, Engine::None, -1},
      {"wav: Ogg then MIDI, both fail", "bgm\\Sound.wav", false, Engine::None, -1},
      {"no extension: nothing to try", "bgm\\Song", false, Engine::None, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    player_->Init();
    // An empty path must not reach SetSlotFile here, because it would clear both names and the
    // title slot would have nothing to play.
    if (*row.path) player_->SetSlotFile(0, row.path);
    EXPECT_EQ(player_->PlaySlot(0, true, MidiStop::Full, true), row.result);
    EXPECT_EQ(player_->engine(), row.engine);
    EXPECT_EQ(player_->current_slot(), row.currentSlot);
    // Sound has to agree with the answer: a row that returns true must be heard in the first 1000
    // frames, and a failed one must be silent.
    EXPECT_EQ(RenderPeak() > 0.0f, row.result);
    player_->Close();
  }
}

TEST_F(MusicPlayerTest, EitherKindFallsBackFromOggToMidiWithTheSameNames) {
  player_->Init();
  // The title slot starts as "bgm\Title.ogg" / "bgm\Title.mid"; with only
  // the MIDI file there, the MIDI file plays.
  std::filesystem::remove(folder_.root() / "bgm" / "Title.ogg");
  folder_.Write("bgm/Title.mid", TinyMidi());
  EXPECT_TRUE(player_->PlaySlot(0, true, MidiStop::Full, true));
  EXPECT_EQ(player_->engine(), Engine::Midi);
  // The failed Ogg attempt leaves no line. A start is reported only for the file that really
  // plays.
  EXPECT_EQ(events_, (std::vector<std::string>{"start 0 bgm\\Title.mid"}));
}

// The last argument of PlaySlot forces a restart. Without it, asking for the slot already playing
// answers true and changes nothing.
TEST_F(MusicPlayerTest, TheSlotPlayingIsNotRestartedUnlessForced) {
  player_->Init();
  player_->SetSlotFile(1, "bgm\\Map.mid");
  ASSERT_TRUE(player_->PlaySlot(1, true, MidiStop::Full, false));
  EXPECT_TRUE(player_->PlaySlot(1, true, MidiStop::Full, false));
  EXPECT_EQ(events_.size(), 1u);
  // Forcing stops the song and starts it again, so two lines join the first one, the stop before
  // the start.
  EXPECT_TRUE(player_->PlaySlot(1, true, MidiStop::Full, true));
  EXPECT_EQ(events_, (std::vector<std::string>{"start 1 bgm\\Map.mid", "stop 1 bgm\\Map.mid", "start 1 bgm\\Map.mid"}));
}

// Goes from MIDI to Ogg and back, since each engine has to be silenced when the other takes over.
// Both sources have a level of 0.25, so two sounding together could reach 0.5, far outside the
// tolerance of 0.05.
TEST_F(MusicPlayerTest, AnotherSlotReplacesTheMusicPlayingAndOneEngineSoundsAtATime) {
  player_->Init();
  player_->SetSlotFile(1, "bgm\\Map.mid");
  player_->SetSlotFile(4, "bgm\\Both.ogg");
  ASSERT_TRUE(player_->PlaySlot(1, true, MidiStop::Full, true));
  ASSERT_TRUE(player_->PlaySlot(4, true, MidiStop::Full, true));
  EXPECT_EQ(player_->current_slot(), 4);
  // The MIDI song stopped: only the Ogg file's level (0.25) is in the mix.
  EXPECT_NEAR(RenderPeak(), 0.25f, 0.05f);
  ASSERT_TRUE(player_->PlaySlot(1, true, MidiStop::Full, true));
  EXPECT_EQ(player_->engine(), Engine::Midi);
  // Compared exactly, unlike the Ogg level above, because no lossy Vorbis coding lies between the
  // synthesiser and the mix.
  EXPECT_EQ(RenderPeak(), 0.25f);  // the recording synthesiser's level alone
  EXPECT_EQ(events_, (std::vector<std::string>{"start 1 bgm\\Map.mid", "stop 1 bgm\\Map.mid", "start 4 bgm\\Both.ogg",
                                               "stop 4 bgm\\Both.ogg", "start 1 bgm\\Map.mid"}));
}

TEST_F(MusicPlayerTest, StopAllSilencesEverythingAndCloseMakesThePlayerInactive) {
  player_->Init();
  ASSERT_TRUE(player_->PlaySlot(0, true, MidiStop::Full, true));
  player_->StopAll();
  EXPECT_EQ(RenderPeak(), 0.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"start 0 bgm\\Title.ogg", "stop 0 bgm\\Title.ogg"}));

  player_->SetSlotFile(1, "bgm\\Map.mid");
  ASSERT_TRUE(player_->PlaySlot(1, false, MidiStop::Full, true));
  // Closing while slot 1 plays also ends that music properly, and its stop line is the last event
  // checked below.
  player_->Close();
  EXPECT_FALSE(player_->active());
  EXPECT_EQ(player_->current_slot(), -1);
  EXPECT_EQ(RenderPeak(), 0.0f);
  // An inactive player answers true and plays nothing.
  EXPECT_TRUE(player_->PlaySlot(0, true, MidiStop::Full, true));
  EXPECT_EQ(RenderPeak(), 0.0f);
  player_->StopAll();
  // Still the line sent by Close: neither the PlaySlot nor the StopAll on the inactive player has
  // added another event.
  EXPECT_EQ(events_.back(), "stop 1 bgm\\Map.mid");
}

// The old music does not carry on when the new file cannot be opened. Its stop is reported,
// currentSlot becomes -1, and the missing file gets no start line.
TEST_F(MusicPlayerTest, AFailedPlayStopsWhatWasPlaying) {
  player_->Init();
  ASSERT_TRUE(player_->PlaySlot(0, true, MidiStop::Full, true));
  player_->SetSlotFile(2, "bgm\\Missing.ogg");
  EXPECT_FALSE(player_->PlaySlot(2, true, MidiStop::Full, true));
  EXPECT_EQ(player_->current_slot(), -1);
  EXPECT_EQ(RenderPeak(), 0.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"start 0 bgm\\Title.ogg", "stop 0 bgm\\Title.ogg"}));
}

}  // namespace
