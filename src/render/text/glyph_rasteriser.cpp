#include "render/text/glyph_rasteriser.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <strings.h>

#include "platform/log.h"
#include "render/text/font_names.h"

namespace render {
namespace {

struct FontFile {
  std::string path;
  int index = 0;
  std::string family;
};

// Serialises the program's fontconfig calls; the first one also arranges for
// fontconfig's process-wide state to be freed at exit.
std::mutex& FontconfigMutex() {
  static std::mutex mutex;
  static std::once_flag finish;
  std::call_once(finish, [] { std::atexit(FcFini); });
  return mutex;
}

// fontconfig's best match for a family ("" for its default choice).
std::optional<FontFile> Match(const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  FontFile file;
  FcChar8* text = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch) file.path = reinterpret_cast<char*>(text);
  FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
  // A family with names in several languages lists each; the one asked for wins.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &text) == FcResultMatch; ++i) {
    std::string name = reinterpret_cast<char*>(text);
    if (i == 0 || strcasecmp(name.c_str(), family.c_str()) == 0) file.family = name;
  }
  FcPatternDestroy(match);
  if (file.path.empty()) return std::nullopt;
  return file;
}

// The file for a face request: a stand-in or a name fontconfig knows itself
// (its own family or one of its aliases); otherwise the fallback, with one
// report line per name.
std::optional<FontFile> Resolve(std::string_view faceSjis, FontFile* fallback) {
  std::lock_guard<std::mutex> lock(FontconfigMutex());
  std::optional<FontFile> standIn = Match(kFallbackFamily);
  if (standIn && fallback) *fallback = *standIn;
  FaceRequest request = FaceRequestFor(faceSjis);
  std::optional<FontFile> found = request.familyUtf8.empty() ? std::nullopt : Match(request.familyUtf8);
  if (found && !request.fixedStandIn) {
    // fontconfig always answers; a name it does not know gets its default.
    std::optional<FontFile> byDefault = Match("");
    bool named = strcasecmp(found->family.c_str(), request.familyUtf8.c_str()) == 0;
    if (!named && byDefault && byDefault->path == found->path && byDefault->index == found->index)
      found.reset();
  }
  if (found) return found;
  static std::set<std::string> reported;
  std::string name(faceSjis);
  if (reported.insert(name).second)
    platform::Report("Font \"%s\" is not installed: %s is drawn instead", name.c_str(),
                     standIn ? standIn->family.c_str() : "nothing");
  return standIn;
}

}  // namespace

struct GlyphRasteriser::Faces {
  FT_Library library = nullptr;
  FT_Face primary = nullptr;
  FT_Face fallback = nullptr;  // null when it is the primary face's file

  ~Faces() {
    if (fallback) FT_Done_Face(fallback);
    if (primary) FT_Done_Face(primary);
    if (library) FT_Done_FreeType(library);
  }
  FT_Face Open(const FontFile& file, int pixelSize) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) {
      platform::Report("Font file %s could not be opened", file.path.c_str());
      return nullptr;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    return face;
  }
  // The face that has a glyph for the code point, and the glyph's index.
  std::pair<FT_Face, FT_UInt> Find(char32_t cp) const {
    for (FT_Face face : {primary, fallback}) {
      if (!face || cp == 0) continue;
      if (FT_UInt index = FT_Get_Char_Index(face, cp)) return {face, index};
    }
    return {nullptr, 0};
  }
};

GlyphRasteriser::~GlyphRasteriser() = default;

std::unique_ptr<GlyphRasteriser> GlyphRasteriser::Open(std::string_view faceSjis, int pixelSize) {
  std::unique_ptr<GlyphRasteriser> r(new GlyphRasteriser);
  r->pixelSize_ = std::max(pixelSize, 1);
  r->faces_ = std::make_unique<Faces>();
  if (FT_Init_FreeType(&r->faces_->library) != 0) {
    r->faces_->library = nullptr;
    platform::Report("FreeType could not be started");
    return r;
  }
  FontFile fallback;
  std::optional<FontFile> file = Resolve(faceSjis, &fallback);
  if (!file) return r;
  r->family_ = file->family;
  r->faces_->primary = r->faces_->Open(*file, r->pixelSize_);
  if (!fallback.path.empty() && (fallback.path != file->path || fallback.index != file->index))
    r->faces_->fallback = r->faces_->Open(fallback, r->pixelSize_);
  return r;
}

int GlyphRasteriser::Baseline(int lineHeight) const {
  FT_Face face = faces_->primary ? faces_->primary : faces_->fallback;
  if (!face || face->ascender - face->descender <= 0) return lineHeight * 7 / 8;
  // The face's ascent and descent shared out over the line, so that both fit.
  double share = static_cast<double>(face->ascender) / (face->ascender - face->descender);
  return static_cast<int>(std::lround(lineHeight * share));
}

int GlyphRasteriser::Advance(SjisChar c) const {
  auto [face, index] = faces_->Find(CodePointOf(c));
  if (!face || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0)
    return c.fullWidth ? pixelSize_ : pixelSize_ / 2;
  return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}

void GlyphRasteriser::Render(SjisChar c, int penX, int baseline, GlyphMask& mask) const {
  auto [face, index] = faces_->Find(CodePointOf(c));
  if (!face || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int left = penX + slot->bitmap_left, top = baseline - slot->bitmap_top;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    int y = top + row;
    if (y < 0 || y >= mask.height) continue;
    const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    for (int col = 0; col < static_cast<int>(bitmap.width); ++col) {
      int x = left + col;
      if (x < 0 || x >= mask.width) continue;
      // Outlines come as one bit per pixel; an embedded grey bitmap is cut at half.
      bool inked = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (line[col >> 3] & (0x80 >> (col & 7))) != 0
                                                            : bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && line[col] >= 128;
      if (inked) mask.bits[static_cast<size_t>(y) * mask.width + x] = 1;
    }
  }
}

}  // namespace render
