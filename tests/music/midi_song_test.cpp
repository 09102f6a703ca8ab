// Reading Standard MIDI Files: the header checks and their messages, the
// parsing of a track and the merge of the tracks into one.

#include <cstdio>

#include "music/midi_event_reader.h"
#include "music/midi_song.h"
#include "music_fixture.h"

namespace {

using music::ConvertMidi;
using music::MidiRefusal;
using music_test::Bytes;
using music_test::kEnd;
using music_test::MidiFile;

// The converted song as lines "tick status data…" in hex, with absolute ticks.
std::vector<std::string> EventLines(const music::MidiSong& song) {
  std::vector<std::string> lines;
  music::MidiEventReader reader(song);
  music::MidiEvent e;
  uint64_t tick = 0;
  while (reader.Next(e)) {
    // Each event carries the ticks since the one before it, so the sum gives its absolute time:
    // deltas 0, 16 and 16 print as 0, 16 and 32.
    tick += e.delta;
    char text[16];
    std::snprintf(text, sizeof text, "%02X", e.status);
    std::string line = std::to_string(tick) + " " + text;
    // A meta event's kind is held apart from its data, so it is printed between the two. The
    // length byte is not part of the data: a tempo stored as FF 51 03 07 A1 20 prints as FF 51 07
    // A1 20.
    if (e.status == 0xFF) {
      std::snprintf(text, sizeof text, " %02X", e.metaType);
      line += text;
    }
    for (char c : e.data) {
      // Where char is signed, A1 passed without the cast would be widened to a negative int and
      // print as FFFFFFA1.
      std::snprintf(text, sizeof text, " %02X", static_cast<uint8_t>(c));
      line += text;
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(MidiSong, AFormat0SongKeepsItsEventsAndEndsWithOneEndMarker) {
  const std::string track = Bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo 500000
                                   0x00, 0xC0, 0x05,                          // program 5
                                   0x00, 0xF0, 0x03, 0x7E, 0x09, 0xF7,        // SysEx
                                   0x60, 0x90, 0x3C, 0x40}) +
                            kEnd;
  const auto result = ConvertMidi(MidiFile(0, 96, {track}));
  ASSERT_EQ(result.refusal, MidiRefusal::None);
  EXPECT_EQ(result.damagedTrack, -1);
  EXPECT_EQ(result.song.division, 96);
  // The converted bytes are a MIDI file of their own: header length 6, format 0, one track,
  // division 96.
  EXPECT_EQ(result.song.bytes.substr(0, 14), Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}));
  EXPECT_EQ(result.song.bytes.substr(14, 4), "MTrk");
  // The SysEx length 3 is dropped from the data but its closing F7 stays. The last delta, 0x60,
  // puts the note and the end marker at 96.
  EXPECT_EQ(EventLines(result.song), (std::vector<std::string>{"0 FF 51 07 A1 20", "0 C0 05", "0 F0 7E 09 F7",
                                                               "96 90 3C 40", "96 FF 2F"}));
}

TEST(MidiSong, RunningStatusRepeatsTheLastChannelStatus) {
  // A note on with its status, two more under running status, a program
  // change with its one data byte, then one more note under its status.
  const std::string track = Bytes({0x00, 0x91, 0x3C, 0x40, 0x10, 0x3E, 0x40, 0x10, 0x3C, 0x00,
                                   0x00, 0xC1, 0x07, 0x00, 0x08, 0x10, 0x91, 0x40, 0x50}) +
                            kEnd;
  const auto result = ConvertMidi(MidiFile(0, 480, {track}));
  ASSERT_EQ(result.refusal, MidiRefusal::None);
  // C1 takes a single data byte, so the 08 after the next zero delta is a second program change
  // and not the rest of the first. The note on with velocity 0 keeps its status 91 and is not
  // turned into a note off.
  EXPECT_EQ(EventLines(result.song), (std::vector<std::string>{"0 91 3C 40", "16 91 3E 40", "32 91 3C 00",
                                                               "32 C1 07", "32 C1 08", "48 91 40 50",
                                                               "48 FF 2F"}));
}

TEST(MidiSong, Format1TracksMergeByTimeWithTheLowerTrackFirstOnTies) {
  const std::string conductor = Bytes({0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,  // tempo at 0
                                       0x14, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}) +  // tempo at 20
                                Bytes({0x00, 0xFF, 0x2F, 0x00});
  const std::string melody = Bytes({0x00, 0x90, 0x3C, 0x40,    // 0
                                    0x14, 0x80, 0x3C, 0x00,    // 20: ties with the conductor's tempo
                                    0x1E, 0x90, 0x3E, 0x40}) +  // 50
                             Bytes({0x0A, 0xFF, 0x2F, 0x00});   // ends at 60
  const std::string bass = Bytes({0x05, 0x91, 0x24, 0x40,  // 5
                                  0x0F, 0x81, 0x24, 0x00,  // 20
                                  0x50, 0xFF, 0x2F, 0x00});  // ends at 100, the last end
  const auto result = ConvertMidi(MidiFile(1, 480, {conductor, melody, bass}));
  ASSERT_EQ(result.refusal, MidiRefusal::None);
  // Three events fall on tick 20 and come out in track order: conductor, melody, bass. The tracks
  // end at 20, 60 and 100 (5 + 15 + 80), and one marker at the latest end replaces all three, so
  // the song is not cut short by a track that ends early.
  EXPECT_EQ(EventLines(result.song),
            (std::vector<std::string>{"0 FF 51 03 D0 90", "0 90 3C 40", "5 91 24 40", "20 FF 51 07 A1 20",
                                      "20 80 3C 00", "20 81 24 00", "50 90 3E 40", "100 FF 2F"}));
}

TEST(MidiSong, ChunksOfOtherKindsBetweenTracksAreSkipped) {
  // The foreign chunk has an odd length, 3, and the next track follows it directly, without a
  // padding byte. The reader has to step over exactly 8 + 3 bytes to find it.
  const std::string file = MidiFile(1, 480, {Bytes({0x00, 0x90, 0x3C, 0x40}) + kEnd}) + "XFIR" +
                           music_test::BigEndian(3, 4) + "abc" +
                           music_test::Track(Bytes({0x02, 0x91, 0x40, 0x40}) + kEnd);
  std::string header = file;
  // MidiFile counted the one track it was given, so the count's low byte is raised by hand for the
  // track appended after it. That track's time starts from 0 again, which is why its note lands at
  // tick 2.
  header[11] = 2;  // two tracks
  const auto result = ConvertMidi(header);
  ASSERT_EQ(result.refusal, MidiRefusal::None);
  EXPECT_EQ(EventLines(result.song), (std::vector<std::string>{"0 90 3C 40", "2 91 40 40", "2 FF 2F"}));
}

struct RefusalCase {
  const char* name;
  std::string file;
  MidiRefusal refusal;
  const char* message;  // as the report log shows it
};

TEST(MidiSong, FilesThatAreNotFormat0Or1AreRefusedWithTheirMessage) {
  const std::string good = MidiFile(1, 480, {kEnd});
  // Overwrites bytes in a copy and inserts none, so the later fields keep their offsets: header
  // length at 4, format at 8, division at 12, first track chunk at 14. The good file is 26 bytes
  // long, enough for all the edits below.
  auto with = [&](size_t at, std::initializer_list<int> bytes) {
    std::string f = good;
    size_t i = at;
    for (int b : bytes) f[i++] = static_cast<char>(b);
    return f;
  };
  // The cut to 20 bytes leaves the MTrk tag whole but ends inside that chunk's length. Format 256
  // is stored as 01 00, so a check of the low byte alone would take it for format 0.
  const std::vector<RefusalCase> cases = {
      {"not a MIDI file", "RIFF" + good.substr(4), MidiRefusal::NoHeaderChunks, "Midi bgm\\X.mid Init 標準MIDIでない(4)"},
      {"no track chunk at 14", with(14, {'M', 'T', 'r', 'x'}), MidiRefusal::NoHeaderChunks,
       "Midi bgm\\X.mid Init 標準MIDIでない(4)"},
      {"too short", good.substr(0, 20), MidiRefusal::NoHeaderChunks, "Midi bgm\\X.mid Init 標準MIDIでない(4)"},
      {"header length 7", with(4, {0, 0, 0, 7}), MidiRefusal::BadHeaderSize, "Midi bgm\\X.mid Init 標準MIDIでない(6)"},
      {"format 2", with(8, {0, 2}), MidiRefusal::Format2, "Midi bgm\\X.mid Init 対応フォーマットが2でない"},
      {"format 3", with(8, {0, 3}), MidiRefusal::FormatAbove2, "Midi bgm\\X.mid Init 対応フォーマットが0または1でない"},
      {"format 256", with(8, {1, 0}), MidiRefusal::FormatAbove2,
       "Midi bgm\\X.mid Init 対応フォーマットが0または1でない"},
      {"division 0", with(12, {0, 0}), MidiRefusal::ZeroDivision, "Midi bgm\\X.mid Init 時間単位が0"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, before the load that writes to its log, so a message left by an
    // earlier case cannot satisfy the search.
    music_test::GameFolder folder;
    EXPECT_EQ(ConvertMidi(c.file).refusal, c.refusal);
    // The file is opened by its real path, while the message shows the second argument, the name
    // as the game writes it.
    const auto path = folder.Write("bgm/X.mid", c.file);
    EXPECT_TRUE(music::LoadMidiSong(path, "bgm\\X.mid").empty());
    EXPECT_NE(folder.TakeReportLog().find(c.message), std::string::npos);
  }
}

TEST(MidiSong, AMissingFileCannotPlayAndSaysSo) {
  music_test::GameFolder folder;
  EXPECT_TRUE(music::LoadMidiSong(folder.root() / "bgm" / "None.mid", "bgm\\None.mid").empty());
  const std::string log = folder.TakeReportLog();
  EXPECT_NE(log.find("Midi bgm\\None.mid Create ファイルが開けません"),
            std::string::npos);
}

TEST(MidiSong, AFileLargerThanAnySongIsNotReadAtAll) {
  music_test::GameFolder folder;
  const auto path = folder.Write("bgm/Huge.mid", MidiFile(0, 480, {kEnd}));
  // One byte past the limit, and the start is still a valid song, so the size is the only reason
  // to refuse it. The log shows the same message as for a file that cannot be opened.
  std::filesystem::resize_file(path, music::kMaxMidiFileSize + 1);  // sparse: no disk is used
  EXPECT_TRUE(music::LoadMidiSong(path, "bgm\\Huge.mid").empty());
  EXPECT_NE(folder.TakeReportLog().find("Midi bgm\\Huge.mid Create ファイルが開けません"), std::string::npos);
}

struct DamageCase {
  const char* name;
  std::string track;
  std::vector<std::string> events;  // what is kept
};

TEST(MidiSong, ADamagedTrackEndsWhereTheDamageBeginsAndKeepsWhatCameBefore) {
  const std::string note = Bytes({0x00, 0x90, 0x3C, 0x40});
  // A delta counts only once its event has been read whole: the cut event's 0x10 is dropped and
  // the end marker stays at 0, while the complete note off moves it to 16. A delta may take four
  // bytes at most, so the fifth is damage. The SysEx length 8F FF FF 7F means 33554431 bytes where
  // one is left.
  const std::vector<DamageCase> cases = {
      {"cut inside an event", note + Bytes({0x10, 0x90, 0x3E}), {"0 90 3C 40", "0 FF 2F"}},
      {"no end marker", note + Bytes({0x10, 0x80, 0x3C, 0x00}), {"0 90 3C 40", "16 80 3C 00", "16 FF 2F"}},
      {"data byte before any status", Bytes({0x00, 0x3C, 0x40}) + kEnd, {"0 FF 2F"}},
      {"five-byte delta time", note + Bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 0x3C, 0x40}), {"0 90 3C 40", "0 FF 2F"}},
      {"SysEx longer than the track", note + Bytes({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F, 0x01}), {"0 90 3C 40", "0 FF 2F"}},
      {"meta longer than the track", note + Bytes({0x00, 0xFF, 0x01, 0x40, 'a'}), {"0 90 3C 40", "0 FF 2F"}},
      {"system common message", note + Bytes({0x00, 0xF2, 0x00, 0x00}) + kEnd, {"0 90 3C 40", "0 FF 2F"}},
      {"data byte with the top bit", note + Bytes({0x00, 0x90, 0x3C, 0xC0}) + kEnd, {"0 90 3C 40", "0 FF 2F"}},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = ConvertMidi(MidiFile(0, 480, {c.track}));
    ASSERT_EQ(result.refusal, MidiRefusal::None);
    // Damage is not a refusal: the song still converts, and the field gives the index of the
    // damaged track, here the first, where -1 stands for none.
    EXPECT_EQ(result.damagedTrack, 0);
    EXPECT_EQ(EventLines(result.song), c.events);
  }
}

TEST(MidiSong, AHeaderClaimingMoreTracksOrLongerChunksThanTheFileHoldsReadsWhatIsThere) {
  std::string file = MidiFile(1, 480, {Bytes({0x00, 0x90, 0x3C, 0x40}) + kEnd});
  file[10] = static_cast<char>(0xFF);  // 65535 tracks
  file[11] = static_cast<char>(0xFF);
  // Byte 18 is the top byte of the first track's length, so 8 becomes 0x7F000008. The reader has
  // to limit it to the bytes present, and then still finds the note and the end marker.
  file[18] = 0x7F;  // the chunk claims two gigabytes
  const auto result = ConvertMidi(file);
  ASSERT_EQ(result.refusal, MidiRefusal::None);
  EXPECT_EQ(EventLines(result.song), (std::vector<std::string>{"0 90 3C 40", "0 FF 2F"}));
}

}  // namespace
