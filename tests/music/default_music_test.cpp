// The default game's music: every file the music database names is built,
// plays, and the MIDI themes are format 1 with several tracks and a change
// of tempo; the screens' music entries exist.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "music/midi_event_reader.h"
#include "music/midi_stream.h"
#include "music/ogg_player.h"
#include "music_fixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSourceGame = fs::path(Q4_TEST_DATA_DIR) / ".." / ".." / "game" / "default";

json Load(const std::string& relative) {
  // A file that cannot be opened leaves nothing to parse, so json::parse throws and the calling
  // test fails there.
  std::ifstream in(kSourceGame / relative, std::ios::binary);
  return json::parse(in)["data"];
}

fs::path Built(std::string gamePath) {
  // The database writes paths with backslashes, which are ordinary characters in a POSIX file
  // name: bgm\X.mid has to become bgm/X.mid before it is joined to the build folder.
  std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
  return fs::path(Q4_BINARY_DIR) / gamePath;
}

std::vector<std::string> MusicFiles() {
  std::vector<std::string> files;
  for (const json& entry : Load("database/Bgm.dat.json"))
    if (!entry["file"].get<std::string>().empty()) files.push_back(entry["file"]);
  return files;
}

TEST(DefaultMusic, EveryThemeIsAPlayableFileOfItsKind) {
  const auto files = MusicFiles();
  ASSERT_GE(files.size(), 4u);
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    const fs::path path = Built(name);
    ASSERT_TRUE(fs::exists(path));
    std::vector<float> out(2 * 44100, 0.0f);
    if (name.ends_with(".mid")) {
      std::ifstream in(path, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      const std::string file = bytes.str();
      // The header fills 14 bytes, so this has to hold before bytes 9 and 11 are read. They are
      // the low bytes of the big-endian format and track count.
      ASSERT_GE(file.size(), 14u);
      EXPECT_EQ(file[9], 1);   // format 1
      EXPECT_GE(file[11], 3);  // a conductor track and at least two parts
      const auto conversion = music::ConvertMidi(file);
      ASSERT_EQ(conversion.refusal, music::MidiRefusal::None);
      EXPECT_EQ(conversion.damagedTrack, -1);
      int tempos = 0;
      music::MidiEventReader reader(conversion.song);
      for (music::MidiEvent e; reader.Next(e);) tempos += e.IsTempo();
      EXPECT_GE(tempos, 2);

      auto synth = std::make_shared<music_test::RecordingSynth>();
      // Without a feeder thread the events are sent during Render itself, so the recorded messages
      // can be counted as soon as it returns.
      music::MidiStream stream(conversion.song, synth, music::Feeder::None);
      stream.Play(false);
      stream.Render(out.data(), 44100);
      EXPECT_GT(synth->received.size(), 10u);
    } else {
      music::OggPlayer player;
      ASSERT_TRUE(player.Open(path));
      player.Start();
      player.Render(out.data(), 44100);
      EXPECT_GT(music_test::Peak(out), 0.05f);
    }
  }
}

TEST(DefaultMusic, TheScreensNameEntriesOfTheMusicDatabase) {
  std::ifstream in(kSourceGame / "System.dat.json", std::ios::binary);
  const json system = json::parse(in);
  const auto entries = Load("database/Bgm.dat.json").size();
  const json* screens = nullptr;
  // The entries sit in the settings' object wherever the data tool put them.
  std::function<void(const json&)> find = [&](const json& j) {
    if (!j.is_object()) return;
    // The pointer leads into system, which outlives it, because find passes references all the way
    // down. The search enters objects but not arrays, and a later match replaces an earlier one.
    if (j.contains("screenMusic")) screens = &j["screenMusic"];
    for (const auto& [key, value] : j.items()) find(value);
  };
  find(system);
  ASSERT_NE(screens, nullptr);
  ASSERT_EQ(screens->size(), 4u);
  for (const json& entry : *screens) {
    // Entry 0 is refused as well as numbers past the end: with 5 entries in the database, 1 to 4
    // pass.
    EXPECT_GT(entry.get<int>(), 0);
    EXPECT_LT(entry.get<size_t>(), entries);
  }
}

}  // namespace
