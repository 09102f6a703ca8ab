// The built default game holds every picture and sound its data files name,
// in forms the player reads, with the cells its records use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/text.h"
#include "q4assets/sheet_layout.h"
#include "render/bmp.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Data files are read from the source tree, but pictures and sounds from the build tree, so the
// tests check what the build produced.
const fs::path kSourceGame = fs::path(Q4_TEST_DATA_DIR) / ".." / ".." / "game" / "default";
const fs::path kBuilt = Q4_BINARY_DIR;

// Binary mode keeps the bytes and the size exact, which the sound checks depend on. A file that
// cannot be opened gives an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An absent data file reads as empty text, on which json::parse throws, so the test fails instead
// of passing with no records.
json Load(const std::string& relative) { return json::parse(Slurp(kSourceGame / relative))["data"]; }

// Game paths use backslashes: "bmp\\Icon.bmp" becomes bmp/Icon.bmp under the build directory.
fs::path Built(std::string gamePath) {
  std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
  return kBuilt / gamePath;
}

// Only the name is case-folded, so the suffix must be passed in folded form. The length test comes
// first because the subtraction would wrap on a name shorter than the suffix.
bool EndsWith(std::string_view name, const char* suffix) {
  const std::string s = platform::FoldAsciiCase(name);
  return s.size() >= std::strlen(suffix) && s.compare(s.size() - std::strlen(suffix), std::string::npos, suffix) == 0;
}

// Walks arrays and objects alike and looks at values, not keys, so a file name is found under
// whatever field holds it. The set drops names repeated with the same spelling.
void CollectFiles(const json& j, std::set<std::string>& out) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (EndsWith(s, ".bmp") || EndsWith(s, ".wav")) out.insert(s);
  } else if (j.is_structured()) {
    for (const json& e : j) CollectFiles(e, out);
  }
}

// Every .bmp and .wav the default game's data files name, plus the sheets
// the player loads by fixed name.
std::set<std::string> ReferencedFiles() {
  std::set<std::string> files = {assets::kBlockSheet, assets::kItemSheet, assets::kCharaSheet, "bmp\\System.bmp",
                                 "bmp\\Status.bmp",    "bmp\\Icon.bmp",    "bmp\\plt\\Palette.bmp"};
  for (const auto& entry : fs::recursive_directory_iterator(kSourceGame))
    if (entry.path().extension() == ".json") CollectFiles(json::parse(Slurp(entry.path())), files);
  return files;
}

// A failed read is recorded, but the caller still gets a default image and goes on; ASSERT macros
// cannot be used in a function that returns a value.
render::BmpImage ReadPicture(const std::string& gamePath) {
  render::BmpResult r = render::ReadBmp(Slurp(Built(gamePath)));
  EXPECT_TRUE(r.image) << gamePath << ": " << r.error;
  return r.image ? *r.image : render::BmpImage{};
}

// True when the w × h cell at (x, y) has a pixel other than the colour key.
bool CellDrawn(const render::BmpImage& image, int x, int y, int w, int h) {
  // The scan is clipped at the right and bottom edges, so a cell wholly beyond them counts as not
  // drawn. x and y must not be negative. Palette index 0 is the colour key.
  for (int j = y; j < y + h && j < image.height; ++j)
    for (int i = x; i < x + w && i < image.width; ++i)
      if (image.indices[j * image.width + i] != 0) return true;
  return false;
}

// Reads a little-endian number from its highest byte down: bytes 0x10 0x27 give 0x27 << 8 | 0x10 =
// 10000. The cast to uint8_t stops bytes above 127 from being sign-extended. There is no range
// check, so the caller must know that the bytes exist.
uint32_t Le(const std::string& s, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
  return v;
}

// The checks the player makes on a sound file, and that it is not silent.
void ExpectPlayableWav(const std::string& gamePath) {
  SCOPED_TRACE(gamePath);
  const std::string s = Slurp(Built(gamePath));
  ASSERT_GE(s.size(), 12u);
  ASSERT_EQ(s.substr(0, 4), "RIFF");
  ASSERT_EQ(s.substr(8, 4), "WAVE");
  // The RIFF size field leaves out the 8 bytes of the tag and the field itself.
  EXPECT_EQ(Le(s, 4, 4), s.size() - 8);
  std::map<std::string, std::pair<size_t, uint32_t>> chunks;  // id → offset of the body, size
  for (size_t at = 12; at + 8 <= s.size();) {
    const uint32_t size = Le(s, at + 4, 4);
    // This must hold before the chunk is recorded, as the sample loops later index the body
    // without testing against the file's end.
    ASSERT_LE(at + 8 + size, s.size()) << "chunk " << s.substr(at, 4) << " runs past the end";
    chunks[s.substr(at, 4)] = {at + 8, size};
    // Chunk bodies are padded to an even length, and the size field leaves the pad byte out: a
    // 5-byte body moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  ASSERT_TRUE(chunks.count("fmt ") && chunks.count("data"));
  const auto [fmt, fmtSize] = chunks["fmt "];
  EXPECT_GE(fmtSize, 16u);
  EXPECT_LT(fmtSize, 19u);
  EXPECT_EQ(Le(s, fmt, 2), 1u) << "not PCM";
  EXPECT_EQ(Le(s, fmt + 2, 2), 1u) << "not mono";
  const uint32_t rate = Le(s, fmt + 4, 4), bits = Le(s, fmt + 14, 2);
  EXPECT_TRUE(bits == 8 || bits == 16);
  // With one channel a sample frame is just one sample, so 16 bits at 22050 Hz means 2 bytes a
  // frame and 44100 bytes a second.
  EXPECT_EQ(Le(s, fmt + 12, 2), bits / 8);
  EXPECT_EQ(Le(s, fmt + 8, 4), rate * bits / 8);
  const auto [data, dataSize] = chunks["data"];
  ASSERT_GT(rate, 0u);
  const double seconds = static_cast<double>(dataSize) / (bits / 8) / rate;
  EXPECT_GT(seconds, 0.02);
  EXPECT_LT(seconds, 3.0);
  // Both depths are measured on the 16-bit scale. 8-bit samples are unsigned around 128, so a byte
  // of 192 counts as 64 * 256 = 16384. The peak must lie above 4096 and below 32767, which a
  // 16-bit sample at either extreme fails.
  int peak = 0;
  for (uint32_t i = 0; bits == 16 && i + 1 < dataSize; i += 2)
    peak = std::max(peak, std::abs(static_cast<int16_t>(Le(s, data + i, 2))));
  for (uint32_t i = 0; bits == 8 && i < dataSize; ++i) peak = std::max(peak, std::abs((static_cast<uint8_t>(s[data + i]) - 128) * 256));
  EXPECT_GT(peak, 32768 / 8) << "too quiet to hear";
  EXPECT_LT(peak, 32767) << "clipped";
}

TEST(DefaultAssets, EveryNamedFileIsBuiltAndReadable) {
  // Read first because each picture's colour 0 is compared with this one's.
  const render::BmpImage palette = ReadPicture("bmp\\plt\\Palette.bmp");
  ASSERT_FALSE(palette.palette.empty());
  for (const std::string& file : ReferencedFiles()) {
    SCOPED_TRACE(file);
    // A missing file ends the whole test here, while a failed ASSERT inside ExpectPlayableWav only
    // leaves that helper and the loop goes on to the next file.
    ASSERT_TRUE(fs::is_regular_file(Built(file))) << "missing from " << kBuilt;
    if (EndsWith(file, ".wav")) {
      ExpectPlayableWav(file);
      continue;
    }
    const render::BmpImage image = ReadPicture(file);
    EXPECT_EQ(image.bitCount, 8);
    ASSERT_TRUE(image.HasIndices());
    // Drawn in the project palette, so the colour key is the same colour.
    EXPECT_EQ(image.palette.at(0), palette.palette.at(0));
    EXPECT_TRUE(CellDrawn(image, 0, 0, image.width, image.height)) << "nothing drawn";
  }
}

TEST(DefaultAssets, EffectCellsFitTheirPictures) {
  for (const json& effect : Load("database/Effect.dat.json")) {
    if (effect["file"] == "") continue;
    const std::string file = effect["file"];
    SCOPED_TRACE(file);
    // These two fields are used as the cell's width and height in pixels. A record without them
    // gives 0, which the assertions below stop before it becomes a divisor.
    const int w = effect.value("effectValue2", 0), h = effect.value("effectValue3", 0);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    const render::BmpImage image = ReadPicture(file);
    EXPECT_EQ(image.width % w, 0);
    EXPECT_EQ(image.height % h, 0);
    const int perRow = image.width / w;
    for (const json& frame : effect["frames"]) {
      // Cells are numbered row by row from 0: with 5 in a row, cell 7 is column 7 % 5 = 2 of row 7
      // / 5 = 1.
      const int cell = frame["cell"];
      ASSERT_LT(cell, perRow * (image.height / h));
      EXPECT_TRUE(CellDrawn(image, cell % perRow * w, cell / perRow * h, w, h)) << "cell " << cell;
    }
  }
}

TEST(DefaultAssets, SwordFramesLieInsideTheirPictures) {
  for (const json& sword : Load("database/SwordType.dat.json")) {
    if (sword["file"] == "") continue;
    const std::string file = sword["file"];
    SCOPED_TRACE(file);
    const render::BmpImage image = ReadPicture(file);
    for (const json& f : sword["frames"]) {
      // The four fields are used as left, top, width and height in pixels. The right and bottom
      // edges are exclusive, so a frame may end exactly at the picture's border.
      const int x = f["swordFrameValue6"], y = f["swordFrameValue7"], w = f["swordFrameValue8"], h = f["swordFrameValue9"];
      EXPECT_LE(x + w, image.width);
      EXPECT_LE(y + h, image.height);
      EXPECT_TRUE(CellDrawn(image, x, y, w, h)) << "frame at " << x << "," << y;
    }
  }
}

// The highest animation cell of any animation and the largest row shift.
struct AnimeReach {
  // cells is one past the highest cell index, so it serves as a count and loop bound; rowShift is
  // a row index counted from 0.
  int cells = 0, rowShift = 0;
};
AnimeReach Reach() {
  AnimeReach r;
  auto frames = [&](const json& anime) {
    for (const json& f : anime["frames"]) r.cells = std::max(r.cells, f["cell"].get<int>() + 1);
  };
  for (const json& a : Load("database/Anime.dat.json")) frames(a);
  for (const json& set : Load("database/AnimeSet.dat.json")) {
    for (const json& a : set["animes"]) frames(a);
    // The defaults stand in for fields a set leaves out, so a set that names no shifts still
    // reaches row 8.
    r.rowShift = std::max({r.rowShift, set.value("invincibleShift", 4), set.value("blockCharaShift", 8),
                           set.value("flyingShift", 0)});
  }
  return r;
}

TEST(DefaultAssets, CharacterPicturesHoldEveryAnimationCell) {
  const AnimeReach reach = Reach();
  ASSERT_LE(reach.cells, assets::kCharaCellsPerRow);
  ASSERT_LT(reach.rowShift, assets::kCharaRowsPerPicture);
  // Dedicated bitmaps: cells as wide as tall, the height from the entry.
  for (const json& entry : Load("database/Bmp_CharaExc.dat.json")) {
    if (entry["file"] == "") continue;
    const std::string file = entry["file"];
    SCOPED_TRACE(file);
    // With cellSizeOn set, cellSize is a multiple of the normal cell, so 2 doubles the side;
    // otherwise one normal cell is used.
    const int size = entry.value("cellSizeOn", 0) ? entry.value("cellSize", 0) * assets::kCell : assets::kCell;
    const render::BmpImage image = ReadPicture(file);
    EXPECT_GE(image.width, size * reach.cells);
    // A shift of 8 needs 9 rows, since row 0 counts too. The height covers the shifted rows, but
    // only the cells of row 0 are tested for being drawn.
    EXPECT_GE(image.height, size * (reach.rowShift + 1));
    for (int cell = 0; cell < reach.cells; ++cell) EXPECT_TRUE(CellDrawn(image, cell * size, 0, size, size)) << cell;
  }
}

// Every block, item and character of the palettes and the stages draws from a
// drawn cell of its sheet.
TEST(DefaultAssets, PlacedPicturesExistOnTheirSheets) {
  const render::BmpImage blocks = ReadPicture(assets::kBlockSheet), items = ReadPicture(assets::kItemSheet),
                         charas = ReadPicture(assets::kCharaSheet);
  const int charaBand = assets::kCell * assets::kCharaRowsPerPicture;
  // defaultSource applies when the record does not name its own sheet, so a block record can still
  // draw from the item or character sheet.
  auto check = [&](const json& record, int defaultSource) {
    const int graphic = record.value("graphic", 0), source = record.value("graphicSource", defaultSource);
    if (graphic == 0) return;
    SCOPED_TRACE("graphic " + std::to_string(graphic) + " from sheet " + std::to_string(source));
    if (source == 0 || source == 2) {
      const render::BmpImage& sheet = source == 0 ? blocks : items;
      const int x = graphic % assets::kChipsPerRow * assets::kCell, y = graphic / assets::kChipsPerRow * assets::kCell;
      ASSERT_LT(y, sheet.height);
      EXPECT_TRUE(CellDrawn(sheet, x, y, assets::kCell, assets::kCell));
    } else if (source == 1) {
      // Character graphics count from 1: graphic 2 fills the second band, from charaBand to 2 *
      // charaBand, so its bottom edge is graphic * charaBand. Only the first cell of the band is
      // tested for being drawn.
      ASSERT_LE(graphic * charaBand, charas.height);
      EXPECT_TRUE(CellDrawn(charas, 0, (graphic - 1) * charaBand, assets::kCell, assets::kCell));
    }
  };
  std::vector<json> files = {Load("CommonPalette.cplt4.json")};
  for (const auto& entry : fs::directory_iterator(kSourceGame / "stg4"))
    files.push_back(json::parse(Slurp(entry.path()))["data"]);
  int checked = 0;
  for (const json& data : files)
    for (const auto& [key, list] : data.items()) {
      if (!list.is_array()) continue;
      // The list's key decides the default sheet, and "chara" is looked for before "item". Lists
      // naming neither are taken only if they mention "block".
      const int source = key.find("chara") != std::string::npos ? 1 : key.find("item") != std::string::npos ? 2 : 0;
      if (key.find("block") == std::string::npos && source == 0) continue;
      for (const json& record : list) check(record, source), ++checked;
    }
  // Without this the test would pass with nothing checked if no key matched. Records with graphic
  // 0 are counted as well.
  EXPECT_GT(checked, 0);
}

}  // namespace
