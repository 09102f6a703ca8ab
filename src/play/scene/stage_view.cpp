/*
 * Loads a stage's sheets and background pictures and paints the world onto a target surface from
 * back to front, shifting world positions by the floored camera. LoadPictures fills the surfaces
 * that the drawing methods read, and Release empties them again. Drawing takes the world as const;
 * Advance is the separate step that moves animations and effects on and marks characters whose
 * death has played out as removed. Backgrounds and blocks are split into a part behind and a part
 * in front of the characters, items and shots.
 */
#include "play/scene/stage_view.h"

#include <cmath>

#include "render/chara_effect.h"
#include "render/colour_animation.h"
#include "render/display.h"
#include "render/drawing.h"
#include "play/anime/character_anime.h"
#include "play/box_displays.h"
#include "play/pictures/picture_display.h"
#include "play/world.h"

namespace play {
namespace {

constexpr int kCell = 32;
constexpr int kChipsPerRow = 15;
constexpr int kCharaRowsPerPicture = 12;
constexpr int kDepthLayers = 8;

constexpr const char* kBlockSheet = "bmp\\Block.bmp";
constexpr const char* kCharaSheet = "bmp\\Chara.bmp";
constexpr const char* kItemSheet = "bmp\\Item.bmp";

// Whole dots of the camera, as the pictures are placed.
int Camera(const ScrollAxis& axis) { return static_cast<int>(std::floor(axis.position)); }

// The remainder of a negative value is negative in C++, so one size is added: -5 with size 32
// gives 27. The size must be above zero, which LayerPicture ensures for the backgrounds.
int WrapInto(long long value, int size) {
  const long long r = value % size;
  return static_cast<int>(r < 0 ? r + size : r);
}

// The stored background offset: relative to the camera (follow) or moving
// at a rate of it, measured from the scroll limit of the stage.
double LayerOffset(double camera, bool follow, double offset, int scrollStart, double rate) {
  // With the camera at 1000 and a scroll start of 10 cells, fromStart is 1000 - 320 - 320 = 360. A
  // following layer with offset 16 yields 376 and ignores the rate; otherwise a rate of 0.5 yields
  // 180 and the offset is ignored.
  const double fromStart = camera - 320 - scrollStart * 32.0;
  return follow ? fromStart + offset : std::round(fromStart) * rate;
}

// Cell `graphic` of a sheet numbered in rows of 15, at (x, y), `scale` times
// its size.
void DrawChip(render::DDSURFACEDATA* target, render::DDSURFACEDATA* sheet, int graphic, int x, int y, int scale = 1) {
  // Cell 17 lies in column 2 of row 1, so its source corner is (64, 32).
  const int sx = graphic % kChipsPerRow * kCell;
  const int sy = graphic / kChipsPerRow * kCell;
  if (scale == 1) {
    render::DDBlt(target, x, y, sheet, sx, sy, kCell, kCell, true);
  } else {
    render::DDBltStretch(target, x, y, kCell * scale, kCell * scale, sheet, sx, sy, kCell, kCell, true);
  }
}

}  // namespace

StageView::~StageView() { Release(); }

// Runs from the destructor and at the start of each load, so a reload never mixes two stages. The
// background surfaces are released before the vector drops the descriptors that refer to them.
void StageView::Release() {
  render::DDReleaseSurface(&blocks_);
  render::DDReleaseSurface(&charas_);
  render::DDReleaseSurface(&items_);
  effectWork_.Release();
  shots_.Release();
  for (auto& picture : backgrounds_) render::DDReleaseSurface(picture.get());
  backgrounds_.clear();
}

bool StageView::LoadPictures(const GameWorld& world, std::string& failedPath) {
  Release();
  struct Sheet {
    render::DDSURFACEDATA* picture;
    const char* path;
    bool mirror;
  };
  // Only the character sheet asks for a mirrored copy, which DrawCharacter uses for characters
  // facing right. On a failure the sheets already loaded stay until the next Release.
  const Sheet sheets[] = {{&blocks_, kBlockSheet, false}, {&charas_, kCharaSheet, true}, {&items_, kItemSheet, false}};
  for (const Sheet& s : sheets) {
    if (render::DDCreateSurfaceFromFile(s.picture, s.path, 0, true, false, s.mirror, false) != 0) {
      failedPath = s.path;
      return false;
    }
  }
  if (!shots_.Load()) {
    failedPath = ShotView::kSheet;
    return false;
  }
  // Each layer gets an entry, even one with a fill colour or no picture, so that an index into
  // backgrounds_ matches the same index in the stage's list.
  for (size_t i = 0; i < world.stage.backgrounds.size(); ++i) backgrounds_.push_back(std::make_unique<render::DDSURFACEDATA>());
  for (size_t i = 0; i < backgrounds_.size(); ++i) {
    const defs::BackgroundLayer& layer = world.stage.backgrounds[i];
    if (layer.fillColour || layer.picture.empty()) continue;
    if (render::DDCreateSurfaceFromFile(backgrounds_[i].get(), layer.picture, 0, true, false, false, false) != 0) {
      failedPath = layer.picture;
      return false;
    }
  }
  return true;
}

// Gives null for a layer without a usable picture. The check for a positive size matters to
// DrawBackgrounds, which divides by the width and height and steps its tiling loops by them; a
// zero would never end them.
render::DDSURFACEDATA* StageView::LayerPicture(size_t layer) const {
  render::DDSURFACEDATA* picture = layer < backgrounds_.size() ? backgrounds_[layer].get() : nullptr;
  if (!picture || !picture->Valid() || picture->width <= 0 || picture->height <= 0) return nullptr;
  return picture;
}

size_t StageView::FirstSeenLayerBehind(const GameWorld& world, render::DDSURFACEDATA* target) const {
  // A layer behind the stage is opaque and repeats over the whole screen:
  // what the layers before it drew is never seen (the target is no larger
  // than the screen).
  render::Display* display = render::CurrentDisplay();
  const render::DDSURFACEDATA* drawn = display ? display->Resolve(target) : target;
  if (!drawn || drawn->width > kScreenWidth || drawn->height > kScreenHeight) return 0;
  // Searches from the last layer down, since later layers cover earlier ones. If layers 0, 1 and 2
  // are all visible behind the stage and have pictures, 2 is returned and the first two are not
  // drawn.
  for (size_t i = world.stage.backgrounds.size(); i-- > 0;) {
    const defs::BackgroundLayer& layer = world.stage.backgrounds[i];
    if (layer.visible && layer.layer == 0 && (layer.fillColour || LayerPicture(i))) return i;
  }
  return 0;
}

void StageView::DrawBackgrounds(const GameWorld& world, render::DDSURFACEDATA* target, int which) {
  // The shortcut holds only behind the stage. Layers in front are drawn with the last blit
  // argument true and may let earlier ones show through, so they start from 0.
  const size_t first = which == 0 ? FirstSeenLayerBehind(world, target) : 0;
  for (size_t i = first; i < world.stage.backgrounds.size(); ++i) {
    const defs::BackgroundLayer& layer = world.stage.backgrounds[i];
    if (!layer.visible || layer.layer != which) continue;
    if (layer.fillColour) {
      render::DDFillAllPal(target, layer.colour);
      continue;
    }
    render::DDSURFACEDATA* picture = LayerPicture(i);
    if (!picture) continue;
    const double ox = LayerOffset(world.scrollX.position, layer.followX != 0, layer.offsetX, world.stage.scrollLeft,
                                  layer.rateX);
    const double oy = LayerOffset(world.scrollY.position, layer.followY != 0, layer.offsetY, world.stage.scrollTop,
                                  layer.rateY);
    // The picture repeats in both directions.
    const int sx = WrapInto(static_cast<long long>(std::floor(ox)), picture->width);
    const int sy = WrapInto(static_cast<long long>(std::floor(oy)), picture->height);
    for (int y = -sy; y < kScreenHeight; y += picture->height) {
      for (int x = -sx; x < kScreenWidth; x += picture->width) {
        render::DDBlt(target, x, y, picture, 0, 0, picture->width, picture->height, which == 1);
      }
    }
  }
}

void StageView::DrawBlocks(const GameWorld& world, render::DDSURFACEDATA* target, int layer) {
  const int camX = Camera(world.scrollX);
  const int camY = Camera(world.scrollY);
  // Limits the loops to cells that can touch the screen and lie inside the map. With camX at 70
  // the first column is 2, drawn at 64 - 70 = -6, so a partly visible column is kept.
  const int firstColumn = std::max(0, camX >> 5);
  const int firstRow = std::max(0, camY >> 5);
  const int lastColumn = std::min(world.map.columns() - 1, (camX + kScreenWidth) >> 5);
  const int lastRow = std::min(world.map.rows() - 1, (camY + kScreenHeight) >> 5);
  BlockMap& map = const_cast<BlockMap&>(world.map);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const BlockCell& cell = map.Cell(map.IndexOf(column, row));
      const defs::BlockData* block = cell.block;
      if (!block || block->hidden || block->drawLayer != layer || block->graphic == 0) continue;
      render::DDSURFACEDATA* sheet = block->graphicSource == 2 ? &items_ : &blocks_;
      const int x = column * kCell - camX;
      const int y = row * kCell - camY;
      DrawChip(target, sheet, block->graphic, x, y);
      // The overlay comes from the same sheet as the block and goes on top of it, so it must be
      // drawn second.
      if (block->overlayOn && block->overlayGraphic > 0) DrawChip(target, sheet, block->overlayGraphic, x, y);
    }
  }
}

void StageView::DrawCharacter(const GameWorld& world, render::DDSURFACEDATA* target, const Character& c) {
  const defs::CharaData& def = c.def;
  if (def.transparent || def.graphic <= 0 || def.graphicSource != 1) return;
  const bool right = c.facing == 1;
  // Without a mirrored copy a character facing right falls back to the plain sheet, and the column
  // below is then left unflipped too.
  render::DDSURFACEDATA* sheet = right && charas_.mirror ? charas_.mirror.get() : &charas_;
  const int column = std::max(0, c.cell);
  // Each graphic owns 12 rows, counted from graphic 1. Graphic 3 with sub 2 and shift 1 gives row
  // 2 * 12 + 3 = 27.
  const int row = (def.graphic - 1) * kCharaRowsPerPicture + std::max<int>(0, def.graphicSub + c.graphicShift);
  int sx = column * kCell;
  // Mirroring the whole sheet also reverses the order of its columns. In a sheet 320 wide, column
  // 1 moves from 32 to 320 - 32 - 32 = 256.
  if (right && charas_.mirror) sx = charas_.width - kCell - sx;
  const int size = kCell * c.scale;
  // The offset is in unscaled dots, so it grows with the character. Position and camera are
  // floored separately, as for items, which keeps both in step with the blocks while scrolling.
  const int x = static_cast<int>(std::floor(c.left)) - c.offsetX * c.scale - Camera(world.scrollX);
  const int y = static_cast<int>(std::floor(c.top)) - c.offsetY * c.scale - Camera(world.scrollY);
  if (c.effect.kind != 0) {
    render::DrawCharaEffect(c.effect, target, x, y, {sheet, sx, row * kCell, kCell, kCell, c.scale}, effectWork_);
  } else if (c.scale == 1) {
    render::DDBlt(target, x, y, sheet, sx, row * kCell, kCell, kCell, true);
  } else {
    render::DDBltStretch(target, x, y, size, size, sheet, sx, row * kCell, kCell, kCell, true);
  }
}

void StageView::DrawItems(const GameWorld& world, render::DDSURFACEDATA* target, int layer, int layers) {
  const int camX = Camera(world.scrollX);
  const int camY = Camera(world.scrollY);
  for (const Item& item : world.items) {
    if (item.removed || !item.active || item.hidden) continue;
    // Only the low three bits choose the depth layer, so 9 lands in layer 1. Without depth layers
    // the single pass takes all items.
    if (layers != 1 && (item.layer & 7) != layer) continue;
    const defs::ItemData& def = item.effect;
    // Items are drawn from the item sheet or the block sheet.
    if (def.graphic <= 0 || (def.graphicSource != 0 && def.graphicSource != 2)) continue;
    render::DDSURFACEDATA* sheet = def.graphicSource == 2 ? &items_ : &blocks_;
    const int x = static_cast<int>(std::floor(item.left)) - camX;
    const int y = static_cast<int>(std::floor(item.top)) - camY;
    // The scale comes from the item's width: 64 dots draw the cell at twice its size.
    DrawChip(target, sheet, def.graphic, x, y, item.width / kCell);
  }
}

void StageView::DrawBoxDisplays(const GameWorld& world, render::DDSURFACEDATA* target, const Character& hero) {
  const render::Display* display = render::CurrentDisplay();
  const bool cycles = display != nullptr && render::PaletteCycles(*display, world.Setting(34) != 0);
  const int camX = Camera(world.scrollX);
  const int camY = Camera(world.scrollY);
  for (const BoxDisplay& entry : hero.boxDisplays) {
    if (entry.mode != kBoxFilled && entry.mode != kBoxOutlined) continue;
    const Rect box = DisplayedBox(hero, entry.box);
    const int x = static_cast<int>(std::floor(box.left)) - camX;
    const int y = static_cast<int>(std::floor(box.top)) - camY;
    // Both edges belong to the box, hence the + 1: from 10.2 to 41.9 the width is 41 - 10 + 1 =
    // 32.
    const int width = static_cast<int>(std::floor(box.right)) - static_cast<int>(std::floor(box.left)) + 1;
    const int height = static_cast<int>(std::floor(box.bottom)) - static_cast<int>(std::floor(box.top)) + 1;
    if (width <= 0 || height <= 0) continue;
    const int colour = BoxDisplayColour(entry, cycles);
    if (entry.mode == kBoxFilled) {
      render::DDFillPal(target, x, y, width, height, colour);
      continue;
    }
    render::DDFillPal(target, x, y, width, 1, colour);
    render::DDFillPal(target, x, y + height - 1, width, 1, colour);
    render::DDFillPal(target, x, y, 1, height, colour);
    render::DDFillPal(target, x + width - 1, y, 1, height, colour);
  }
}

// In the pause view the effects stand still, while the animation step is told of the pause and
// decides for itself. The box displays' drawing counts go up either way.
void StageView::Advance(GameWorld& world, bool pauseView) {
  if (Character* hero = world.Hero1()) {
    AdvanceCharacterAnime(*hero, pauseView);
    if (!pauseView) render::StepCharaEffect(hero->effect);
    for (BoxDisplay& entry : hero->boxDisplays) ++entry.drawings;
  }
  for (const auto& c : world.charas) {
    if (c->removed || !c->Active()) continue;
    AdvanceCharacterAnime(*c, pauseView);
    if (!pauseView) render::StepCharaEffect(c->effect);
    // The character is only marked, not erased, so the list being walked stays intact; Draw and
    // later calls skip it.
    if (c->dead && c->deathAnimationEnded) c->removed = true;
  }
}

void StageView::Draw(const GameWorld& world, render::DDSURFACEDATA* target) {
  DrawBackgrounds(world, target, 0);
  DrawPictureDisplays(world, target, kPictureBehindStage);
  DrawBlocks(world, target, 0);
  const int layers = world.stage.depthLayers ? kDepthLayers : 1;
  const Character* hero = world.heroes.empty() ? nullptr : world.heroes[0].get();
  // Within one depth layer the order is hero 1 with its boxes, items, other characters, then
  // shots, later ones covering earlier ones. A higher layer covers all of a lower one.
  for (int layer = 0; layer < layers; ++layer) {
    auto inLayer = [&](const Character& c) { return layers == 1 || (c.def.z & 7) == layer; };
    if (hero && inLayer(*hero)) {
      DrawCharacter(world, target, *hero);
      DrawBoxDisplays(world, target, *hero);
    }
    DrawItems(world, target, layer, layers);
    for (const auto& c : world.charas) {
      if (!c->removed && c->Active() && inLayer(*c)) DrawCharacter(world, target, *c);
    }
    shots_.Draw(world, target, layer, layers);
  }
  // Blocks of draw layer 1 and the front backgrounds come after the depth loop, so they cover
  // characters of any depth.
  DrawBlocks(world, target, 1);
  DrawBackgrounds(world, target, 1);
}

void StageView::DrawBackgroundsOnly(const GameWorld& world, render::DDSURFACEDATA* target) {
  DrawBackgrounds(world, target, 0);
  DrawBackgrounds(world, target, 1);
}

// Draws one cell stretched to the given size at target coordinates, without the camera. Source 1
// takes column 0 of the unmirrored character sheet: graphic 2 with sub 3 starts at (12 + 3) * 32 =
// 480. Sources 0 and 2 number cells as DrawChip does; any other source draws nothing.
void StageView::DrawSheetCell(render::DDSURFACEDATA* target, int source, int graphic, int graphicSub, int x, int y,
                              int width, int height) {
  if (graphic <= 0 || width <= 0 || height <= 0) return;
  int sx = 0;
  int sy = 0;
  render::DDSURFACEDATA* sheet = nullptr;
  if (source == 1) {
    sheet = &charas_;
    sy = ((graphic - 1) * kCharaRowsPerPicture + std::max(0, graphicSub)) * kCell;
  } else if (source == 0 || source == 2) {
    sheet = source == 2 ? &items_ : &blocks_;
    sx = graphic % kChipsPerRow * kCell;
    sy = graphic / kChipsPerRow * kCell;
  } else {
    return;
  }
  render::DDBltStretch(target, x, y, width, height, sheet, sx, sy, kCell, kCell, true);
}

}  // namespace play
