#pragma once
// StageData: one stage — its settings, deletion areas, stage palette, placed
// blocks, characters and items, background layers and messages — and the
// record of the stage file.
//
// The file: the version header; the settings (the generic part, with the
// stage's note as its one text); `statusItems` as a count and values; the
// five deletion areas; the three palettes and the three placement lists, each
// an int32 count and that many records (a placed record is preceded by an
// int32 written as 0); the background layers; the messages; from version 173
// on the end marker 123456789.
//
// Reading binds the stage's own palettes in a copy of the reader's context
// (defs/read_context.h) so that palette entries and placements take values
// from the entries read before them; the common palette comes with the
// reader's context. A read ends with the upgrades of
// older files and Normalize; a write starts with Normalize.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/record.h"
#include "defs/block_data.h"
#include "defs/chara_data.h"
#include "defs/item_data.h"
#include "defs/stage_collision.h"

namespace defs {

inline constexpr int32_t kStageEndMarker = 123456789;
// Files from this version on end with the marker, and the loader tests it.
inline constexpr uint32_t kEndMarkerStoredVersion = 173;
inline constexpr uint32_t kEndMarkerTestedVersion = 174;
inline constexpr size_t kStageMessageCount = 1000;
inline constexpr size_t kStatusItemCount = 5;

// An area around the screen; objects outside it are removed. Margins in
// blocks beyond the screen's edges.
class StageArea : public data::DataRecord {
 public:
  int32_t leftOn = 0;
  int32_t rightOn = 0;
  int32_t topOn = 0;
  int32_t bottomOn = 0;
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;

  StageArea() = default;
  // All four sides on with the same margin.
  static StageArea AllSides(int32_t margin);
  // Whether any side is switched on.
  bool AnySide() const { return leftOn || rightOn || topOn || bottomOn; }

  void RegisterMembers(uint32_t version) override;
};

class BackgroundLayer : public data::DataRecord {
 public:
  int32_t visible = 1;
  int32_t fillColour = 0;  // fill the screen with `colour` instead of the picture
  int32_t colour = 16;
  int32_t layer = 0;       // 0 behind the stage, 1 in front of it
  double rateX = 0.1;
  double rateY = 0.1;
  int32_t followX = 0;
  int32_t followY = 0;
  double offsetX = 0;
  double offsetY = 0;
  std::string picture;

  void RegisterMembers(uint32_t version) override;
};

class StageMessage : public data::DataRecord {
 public:
  std::string message;

  void RegisterMembers(uint32_t version) override;
};

// A record of a placement list: the file stores an int32 in front of each
// (written as 0, ignored when read).
template <class T>
class Placed : public T {
 public:
  void Read(data::Reader& in) override {
    int32_t ignored = 0;
    if (in.ReadInt32(ignored, "placement tag")) T::Read(in);
  }
  void Write(data::Writer& out) override {
    out.WriteInt32(0);
    T::Write(out);
  }
};

// S and E from the hit-test level (a level below 1 counts as 1).
struct SpeedLevelValues {
  int32_t subSteps;  // S: simulation sub-steps per frame
  double maxSpeed;   // E: maximum speed in dots per frame
};
SpeedLevelValues DeriveSpeedLevel(int32_t speedLevel);

class StageData : public data::DataRecord {
 public:
  std::string note;
  int32_t width = 0;  // blocks
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
  int32_t height = 0;
  int32_t scrollLeftOn = 0;
  int32_t scrollRightOn = 0;
  int32_t scrollTopOn = 0;
  int32_t scrollBottomOn = 0;
  int32_t scrollLeft = 0;  // limiting block column or row on that side
  int32_t scrollRight = 0;
  int32_t scrollTop = 0;
  int32_t scrollBottom = 0;
  int32_t framesPerSecond = 60;
  int32_t timeLimitOn = 0;
  int32_t timeLimit = 200;  // seconds
  int32_t timeWarning = 20;
  int32_t autoScrollXOn = 0;
  int32_t autoScrollYOn = 0;
  int32_t autoScrollXSpeed = 0;  // tenths of a dot per frame
  int32_t autoScrollYSpeed = 0;
  double gravity = 0.4;  // dots per frame per frame
  int32_t speedLevel = 10;
  int32_t activeSubSteps = 0;  // 0 = all
  int32_t bgm = 0;             // music database entry
  int32_t bgmOption = 0;
  int32_t keepBgm = 0;
  int32_t depthLayers = 1;
  int32_t applyCarryOver = 0;
  int32_t storeCarryOver = 0;
  int32_t showStatusBar = 1;
  int32_t noResultDisplay = 0;
  int32_t showStageCaption = 0;
  int32_t showReadyCaption = 1;
  int32_t showEndCaption = 1;
  int32_t showWaitCaption = 1;
  // Fields 36-84 of the settings; index with Collision(kHeroBodyWalkWidth) etc.
  std::array<int32_t, kCollisionFieldCount> collision = DefaultCollisionFields();
  int32_t scrollExtentX = 0;
  int32_t scrollExtentY = 0;
  // Derived from speedLevel and gravity by Normalize.
  int32_t subSteps = 10;
  double subStepsReal = 10;
  double subStepsSquared = 100;
  double maxSpeed = 60;
  double gravityPerSubStep = 0.004;
  double maxSpeedPerSubStep = 6;
  int32_t airFrames = 80;
  int32_t inViewOnly = 1;
  int32_t playerRepeatHitFrames = 30;
  int32_t playerInvincibleFrames = 0;
  int32_t computerRepeatHitFrames = 30;
  int32_t computerInvincibleFrames = 0;

  std::vector<int32_t> statusItems = std::vector<int32_t>(kStatusItemCount, 1);
  StageArea deleteAreaCharacters;
  StageArea deleteAreaBlockCharacters;
  StageArea deleteAreaItems;
  StageArea deleteAreaHeroShots = StageArea::AllSides(0);
  StageArea deleteAreaShots = StageArea::AllSides(10);
  std::vector<BlockData> blockPalette = std::vector<BlockData>(2);
  std::vector<CharaData> charaPalette = std::vector<CharaData>(2);
  std::vector<ItemData> itemPalette = std::vector<ItemData>(2);
  std::vector<Placed<BlockData>> blocks;
  std::vector<Placed<CharaData>> charas;
  std::vector<Placed<ItemData>> items;
  std::vector<BackgroundLayer> backgrounds = DefaultBackgrounds();
  std::vector<StageMessage> messages = std::vector<StageMessage>(kStageMessageCount);
  int32_t endMarker = kStageEndMarker;

  // Not stored: where the stage was read from.
  std::string pathCp932;

  StageData() = default;
  StageData(const StageData&) = default;
  StageData& operator=(const StageData&) = default;
  StageData(StageData&&) = default;
  StageData& operator=(StageData&&) = default;

  int32_t& Collision(CollisionField field) { return collision[field - kFirstCollisionField]; }
  int32_t Collision(CollisionField field) const { return collision[field - kFirstCollisionField]; }

  void RegisterMembers(uint32_t version) override;
  void Content(data::ContentVisitor& visitor, uint32_t version) override;
  void Migrate(uint32_t fileVersion) override;
  void Read(data::Reader& in) override;
  void Write(data::Writer& out) override;

  // Lowers the scroll limits into the stage, recomputes the derived values,
  // resets music outside the music database (when the read context knows
  // it) to 0, pads the palettes to two entries and normalises every palette
  // entry and placed object against this stage's palettes and the common
  // palette of `context`.
  void Normalize(const ReadContext& context);
  // `context` with this stage's palettes bound as the stage palette.
  ReadContext WithOwnPalettes(const ReadContext& context) const;
  // Recomputes subSteps … airFrames from speedLevel and gravity.
  void DeriveValues();

  // Index of the first placed character that has a picture and is player
  // controlled, or -1.
  int FindHero() const;

  // Copies into `out` what a caller of the loader keeps: every setting, the
  // areas, statusItems, the background layers and the messages; `out` ends
  // with empty palettes and placement lists.
  void CopySettingsTo(StageData& out) const;

 private:
  static std::vector<BackgroundLayer> DefaultBackgrounds();
};

}  // namespace defs
