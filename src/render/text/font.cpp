/*
 * Draws Shift-JIS text by laying it out into character cells, composing it in a work picture and
 * copying the result onto the target. CreateFont opens the rasteriser, fixes the baseline and text
 * pixel and, when asked, fills the glyph caches; it has to succeed before DrawText can draw.
 * DrawText measures the text, clears the work area, lets Layout find or render each glyph, then
 * paints the decoration and the text. Layout can add glyphs to the full-width cache, so drawing
 * changes the font's state.
 */
#include "render/text/font.h"

#include <algorithm>

#include "platform/close_request.h"
#include "platform/log.h"
#include "platform/text.h"
#include "render/display.h"
#include "render/drawing.h"
#include "render/text/glyph_paint.h"
#include "render/text/sjis_text.h"

namespace render {
namespace {

constexpr int kDefaultPixelSize = 16;  // a font without a cell height
constexpr int kHalfCacheSide = 16;
constexpr Rgb kTextBoxFrame{255, 255, 255};
constexpr Rgb kTextBoxFill{0, 0, 96};

struct Offset {
  int x, y;
};

// Where the decoration is painted, relative to each glyph.
std::vector<Offset> DecorationOffsets(const FontDecoration& d) {
  switch (d.kind) {
    case FontDecoration::Kind::Shadow: return {{d.offsetX, d.offsetY}};
    case FontDecoration::Kind::Outline:
      return {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    case FontDecoration::Kind::None: break;
  }
  return {};
}

}  // namespace

// Converted once, on the first call. The order decides which characters get a cell when the cache
// is smaller than the list, since CreateCaches stops at the first one that does not fit.
const std::string& PreCachedFullWidthCharacters() {
  // "ト" stands twice, in its place and where "ド" would be; each takes a cell.
  static const std::string characters = platform::Sjis(
      "０１２３４５６７８９ー～、。．！？「」（）・…※→↑↓←＋－＝○●×ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
      "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
      "まみむめもやゆよらりるれろわをんがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょアイウエオ"
      "カキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾダヂヅデト"
      "バビブベボヴパピプペポァィゥェォッャュョ□■☆★％＆＜＞：");
  return characters;
}

// A character laid out for drawing, and where its glyph comes from: a cache
// cell, or a mask rendered for this drawing.
struct Font::Placed {
  SjisChar c;
  int x = 0, y = 0, width = 0;
  FastFont* cache = nullptr;
  int cellX = 0, cellY = 0;
  GlyphMask mask;
};

Font::Font() = default;
Font::~Font() { Release(); }

void Font::Release() {
  half_.Release();
  full_.Release();
  DDReleaseSurface(&work_);
  rasteriser_.reset();
  caching_ = false;
}

std::string Font::family() const { return rasteriser_ ? rasteriser_->family() : std::string(); }

bool Font::CreateFont(const FontSettings& settings) {
  Release();
  Display* display = CurrentDisplay();
  if (!display) return false;
  settings_ = settings;
  const bool cellSizeSet = settings.cellWidth > 0 && settings.cellHeight > 0;
  if (!cellSizeSet) platform::Report("%s", platform::Sjis("※フォントクラスで文字間が未設定！").c_str());
  rasteriser_ = GlyphRasteriser::Open(settings.face, settings.cellHeight > 0 ? settings.cellHeight : kDefaultPixelSize);
  baseline_ = rasteriser_->Baseline(LineHeight());
  // On an 8-bit display a colour index from 0 to 255 is itself the pixel value; otherwise the
  // index is turned into a colour and then into a pixel of the display's format.
  textPixel_ = display->format() == PixelFormat::Index8 && settings.colourIndex >= 0 && settings.colourIndex <= 255
                   ? static_cast<uint32_t>(settings.colourIndex)
                   : display->PixelOf(PalNumToRGB(settings.colourIndex));
  if (!DDCreateSurface(&work_, kScreenWidth, kScreenHeight, DTMEMORYTYPE_VIDEO_RT, true)) {
    platform::Report("DDCreateSurface Font::Work");
    platform::RequestClose();
    return false;
  }
  return !settings.useCache || !cellSizeSet || CreateCaches(display->direct3D());
}

bool Font::CreateCaches(bool direct3D) {
  // CreateFont comes here only with a positive cell width and height, so the divisions below
  // cannot divide by zero.
  const int w = settings_.cellWidth, h = settings_.cellHeight;
  if (!half_.Create(kHalfCacheSide, kHalfCacheSide, w, h)) {
    platform::Report("m_lpFastFont_Half Err");
    platform::RequestClose();
    return false;
  }
  // Cells 48 wide give 1024 / 48 = 21 columns with Direct3D; cells 16 wide would give 64 and are
  // held to 32.
  const int columns = direct3D ? std::min(1024 / w, 32) : std::min(kScreenWidth / w, 32);
  const int rows = direct3D ? std::min(1024 / h, 32) : std::min(kScreenHeight / h, 30);
  if (!full_.Create(columns, rows, w, h)) {
    half_.Release();
    platform::Report("m_lpFastFont_FullAdd Err");
    platform::RequestClose();
    return false;
  }
  caching_ = true;
  // Bytes are entered in order, so cell number and byte value agree: 0x41 lies in cell 65, column
  // 1 of row 4.
  for (int byte = 0; byte < half_.capacity() && byte < 256; ++byte) half_.Add(static_cast<uint16_t>(byte));
  for (SjisChar c : SjisChars(PreCachedFullWidthCharacters()))
    if (!full_.Add(c.code)) break;
  for (FastFont* cache : {&half_, &full_}) {
    // The whole picture gets the transparent colour before any glyph, so cells filled later by
    // Layout are blank already.
    DDFillPixel(&cache->picture(), 0, 0, cache->picture().width, cache->picture().height,
                cache->picture().lpDT->colourKey);
    for (const FastFont::Entry& entry : cache->entries()) RenderIntoCell(*cache, entry);
  }
  return true;
}

int Font::LineHeight() const { return settings_.cellHeight > 0 ? settings_.cellHeight : kDefaultPixelSize; }

int Font::AdvanceOf(SjisChar c) const {
  return settings_.cellWidth > 0 ? settings_.cellWidth : rasteriser_->Advance(c);
}

void Font::RenderMask(SjisChar c, int width, GlyphMask& mask) const {
  mask.Reset(width, LineHeight());
  int penX = 0;
  // A cell 16 wide with a glyph advance of 8 starts the pen at 4.
  if (settings_.centreHalfWidth && !c.fullWidth && settings_.cellWidth > 0)
    penX = (settings_.cellWidth - rasteriser_->Advance(c)) / 2;
  rasteriser_->Render(c, penX, baseline_, mask);
}

void Font::RenderIntoCell(FastFont& cache, const FastFont::Entry& entry) {
  GlyphMask mask;
  RenderMask(SjisChar{entry.character, entry.character > 0xFF}, settings_.cellWidth, mask);
  PaintMask(cache.picture(), entry.x, entry.y, mask, textPixel_);
}

// The width is that of the widest line. Without a cell width it sums the glyph advances, or stays
// 0 when no rasteriser is open.
Font::Extent Font::Measure(std::string_view text) const {
  Extent extent;
  std::vector<std::string_view> lines = SjisLines(text);
  extent.height = static_cast<int>(lines.size()) * LineHeight();
  for (std::string_view line : lines) {
    int width = 0;
    if (settings_.cellWidth > 0) width = TextCells(line) * settings_.cellWidth;
    else if (rasteriser_)
      for (SjisChar c : SjisChars(line)) width += rasteriser_->Advance(c);
    extent.width = std::max(extent.width, width);
  }
  return extent;
}

std::vector<Font::Placed> Font::Layout(std::string_view text) {
  std::vector<Placed> placed;
  int y = 0;
  for (std::string_view line : SjisLines(text)) {
    int x = 0;
    for (SjisChar c : SjisChars(line)) {
      Placed p;
      p.c = c, p.x = x, p.y = y, p.width = AdvanceOf(c);
      x += p.width;
      if (caching_) {
        FastFont& cache = c.fullWidth ? full_ : half_;
        const FastFont::Entry* entry = cache.Find(c.code);
        // A double-byte character missing from the cache is entered and rendered here; when the
        // cache is full, Add returns null and the mask below is used instead.
        if (!entry && c.fullWidth && (entry = full_.Add(c.code))) RenderIntoCell(full_, *entry);
        if (entry) p.cache = &cache, p.cellX = entry->x, p.cellY = entry->y;
      }
      if (!p.cache) RenderMask(c, p.width, p.mask);
      placed.push_back(std::move(p));
    }
    y += LineHeight();
  }
  return placed;
}

bool Font::DrawText(DDSURFACEDATA* target, int x, int y, std::string_view text, bool noDecoration) {
  Display* display = CurrentDisplay();
  if (!display || !rasteriser_ || !work_.Valid()) return false;
  const Extent extent = Measure(text);
  // A text without any extent counts as drawn.
  if (extent.width <= 0 || extent.height <= 0) return true;

  const bool decorate = !noDecoration && settings_.decoration.on && settings_.decoration.kind != FontDecoration::Kind::None;
  const std::vector<Offset> offsets = decorate ? DecorationOffsets(settings_.decoration) : std::vector<Offset>{};
  // The work area reaches as far as the decoration does.
  int left = 0, top = 0, right = 0, bottom = 0;
  // A shadow at (2, 1) widens the area by 2 on the right and 1 below; an outline widens it by 1 on
  // each side.
  for (Offset o : offsets) {
    left = std::max(left, -o.x), right = std::max(right, o.x);
    top = std::max(top, -o.y), bottom = std::max(bottom, o.y);
  }
  const int areaWidth = std::min(extent.width + left + right, work_.width);
  const int areaHeight = std::min(extent.height + top + bottom, work_.height);
  // Wipes what the previous text left in the work picture, which would otherwise be copied along.
  DDFillPixel(&work_, 0, 0, areaWidth, areaHeight, work_.lpDT->colourKey);

  const int lineHeight = LineHeight();
  std::vector<Placed> placed = Layout(text);
  if (decorate) {
    const uint32_t pixel = display->OpaquePixelOf(settings_.decoration.colour);
    // All decoration goes in before any text, so a shadow or outline cannot cover a neighbouring
    // glyph.
    for (const Placed& p : placed)
      for (Offset o : offsets) {
        int gx = left + p.x + o.x, gy = top + p.y + o.y;
        if (p.cache) PaintCell(work_, gx, gy, p.cache->picture(), p.cellX, p.cellY, p.width, lineHeight, pixel);
        else PaintMask(work_, gx, gy, p.mask, pixel);
      }
  }
  for (const Placed& p : placed) {
    // The keyed copy leaves out the cell's blank pixels, so the decoration painted beneath stays
    // visible.
    if (p.cache) DDBlt(&work_, left + p.x, top + p.y, &p.cache->picture(), p.cellX, p.cellY, p.width, lineHeight, true);
    else PaintMask(work_, left + p.x, top + p.y, p.mask, textPixel_);
  }
  // Moved back by the margins, so the text cells and not the decoration start at (x, y).
  DDBlt(target, x - left, y - top, &work_, 0, 0, areaWidth, areaHeight, true);
  return true;
}

bool Font::DrawTextWindow(DDSURFACEDATA* target, int x, int y, std::string_view text) {
  if (!rasteriser_) return false;
  const Extent extent = Measure(text);
  // Text of 80 × 16 at (10, 10) gets a frame of 82 × 18 at (9, 9), which leaves a border one pixel
  // wide.
  DrawTextBoxFrame(target, x - 1, y - 1, extent.width + 2, extent.height + 2);
  return DrawText(target, x, y, text);
}

void DrawTextBoxFrame(DDSURFACEDATA* target, int x, int y, int width, int height) {
  Display* display = CurrentDisplay();
  if (!display || width <= 0 || height <= 0) return;
  DDFillPixel(target, x, y, width, height, display->OpaquePixelOf(kTextBoxFrame));
  DDFillPixel(target, x + 1, y + 1, width - 2, height - 2, display->OpaquePixelOf(kTextBoxFill));
}

bool DrawDigits(DDSURFACEDATA* target, Font& font) {
  Display* display = CurrentDisplay();
  if (!display) return false;
  // Resolve gives the picture behind the target, whose size and transparent colour are needed to
  // clear all of it.
  DDSURFACEDATA* picture = display->Resolve(target);
  if (!picture || !picture->Valid()) return false;
  DDFillPixel(target, 0, 0, picture->width, picture->height, picture->lpDT->colourKey);
  return font.DrawText(target, 0, 0, "0123456789");
}

}  // namespace render
