#pragma once
// GameWorld: everything a running stage is made of and that the simulation
// steps — the play copy of the stage, the speed factor, the block map, the
// two scroll axes, the heroes, the character list, the variables, the
// per-stage counters and the input the frame uses. Nothing in it reads a
// clock, a device or a global random source: a run is fixed by the stage,
// the seed and the input records.
//
// Characters are held by pointer so that references to them (target slots,
// carriers, current character) stay valid while the lists change; a
// character leaves the lists only through the world.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "defs/stage_data.h"
#include "input/input_record.h"
#include "play/block_map.h"
#include "play/character.h"
#include "play/effects/effect_animation.h"
#include "play/items/item.h"
#include "play/physics.h"
#include "play/pictures/picture_display.h"
#include "play/scroll_axis.h"
#include "play/shots/shot.h"
#include "play/status/overlap_index.h"
#include "play/stage_progress.h"
#include "play/text_displays/text_display_list.h"
#include "play/units.h"
#include "render/effect_run.h"
#include "render/screen_colour.h"

namespace data {
class ProjectDatabases;
class SystemData;
}

namespace play {

inline constexpr int kFactionCount = 8;
// A life count that never runs out.
inline constexpr int32_t kUnlimitedLives = 999999;

// The music slot of the stage (the other four are the screens').
inline constexpr int kStageMusicSlot = 4;

// Where the simulation's sounds go (the sound system, or nothing in tests).
class SoundOut {
 public:
  virtual ~SoundOut() = default;
  virtual void PlaySound(int number) = 0;
  // Music `index` of the project's music list in music slot `slot`, looping
  // when `loop` is set; index 0 stops the slot's music.
  virtual void PlayMusic(int slot, int index, bool loop) {
    (void)slot;
    (void)index;
    (void)loop;
  }
};

// Runs the effect of an item of the project (table 1) or stage (table 2)
// item list on a character; returns 0, 1 (the stage ends) or 2 (stop the
// sub-steps).
class ItemEffects {
 public:
  virtual ~ItemEffects() = default;
  virtual int RunItemEffect(struct Character& chara, int table, int index) = 0;
};

// Holds the whole game for a number of frames while the stage stays on
// screen (the play scene; a recorder in tests). Returns when the hold ends.
class GameHolder {
 public:
  virtual ~GameHolder() = default;
  virtual void HoldForFrames(int32_t frames) = 0;
  // The general hold of the presentation commands: `mode` 1 for messages,
  // 2 for effects, 3 for pictures; a hold with `waitForKey` ends on the
  // advance key after `delayFrames`, otherwise after `frameCount` frames.
  // True when it ended by the key.
  virtual bool HoldGame(int32_t mode, int32_t delayFrames, bool waitForKey, int32_t frameCount) = 0;
};

// The counters of the running stage that flows and the trace read.
struct StageCounters {
  int32_t subStepIndex = 0;    // 1-based within the frame
  int64_t subStepCounter = 0;  // since the stage was set up
  int32_t timeLeft = 999;      // seconds
  bool timeCounting = false;
  int32_t playFrames = 0;
  int32_t playTime = 0;        // hundredths of a second, at most 599999
  int32_t frameCounter = 0;
  int32_t placedCount = 0;
  int32_t itemPlacedCount = 0;
  int32_t stageResult = 0;     // 1 cleared, 2 stop the sub-steps
  // Characters that commands killed or took off the stage on behalf of
  // another character.
  int32_t commandKills = 0;
};

struct GameWorld {
  defs::StageData stage;  // the play copy
  const data::SystemData* system = nullptr;
  // The project's databases (animation sets, character effects); without
  // them characters have no base animation and no death animation.
  const data::ProjectDatabases* databases = nullptr;
  SpeedFactor speed;
  BlockMap map;
  ScrollAxis scrollX;
  ScrollAxis scrollY;
  std::unique_ptr<Physics> physics;

  std::vector<std::unique_ptr<Character>> heroes;
  std::vector<std::unique_ptr<Character>> charas;  // the character list, in order
  std::array<std::vector<Character*>, kFactionCount> factionLists;
  // The live shots and swords, in launch order, and each faction's of them.
  std::vector<std::unique_ptr<Shot>> shots;
  std::array<std::vector<Shot*>, kFactionCount> factionShotLists;
  // The placed items, in placement order.
  std::vector<Item> items;
  // The messages, values and pictures shown over the stage.
  TextDisplayList textDisplays;
  // The pictures the flows show, behind or in front of the stage.
  PictureDisplayList pictureDisplays;
  // The effect animations running on the stage (hit sparks, commands'
  // effects), in start order.
  std::vector<EffectAnimation> effectAnimations;

  // The three kinds of variables; a stage set up with empty lists gets
  // lists of these sizes.
  static constexpr size_t kVariableCount = 1000;
  static constexpr size_t kCharacterVariableCount = 10;
  std::vector<int32_t> commonVariables;  // carried across stages by the game
  std::vector<int32_t> stageVariables;
  size_t characterVariableCount = kCharacterVariableCount;
  StageCounters counters;

  // The input records of the player slots this frame.
  std::array<input::InputRecord, 2> inputs{};

  int32_t nextCharacterId = 1;

  // Per sub-step: the activation groups that started acting (0..59).
  std::array<uint8_t, 60> subStepEvents{};
  // The indexes of the characters' bodies and attack boxes that the
  // contacts ask, kept from one sub-step to the next: each use renews them
  // from the lists and the boxes as they are then.
  OverlapIndex bodyIndex;
  OverlapIndex attackIndex;
  // Answers appearance conditions against hero 1 (the flow runtime).
  AppearanceTest* appearance = nullptr;

  SoundOut* sound = nullptr;
  ItemEffects* itemEffects = nullptr;
  GameHolder* holder = nullptr;
  // The game's progress between stages (the session's); without one the
  // stage-clear command only ends the stage and item flow changes are not
  // kept for later stages.
  StageProgress* progress = nullptr;
  // Without a sound output these write what would play to the trace log.
  void PlaySound(int number);
  // Entry `entry` of the project's sound database, which follows the 17
  // system sounds in the effect table; 0 is no sound.
  void PlayDatabaseSound(int entry);
  void PlayMusic(int slot, int index);
  // The loop flag of the stage music that "BGMの再生" last asked for (kept
  // here until the game's progress record holds it).
  int32_t stageMusicParam = 0;
  // The stage music last asked for (music database entry, 0 none); kept
  // from stage to stage so that a stage can keep the music playing.
  int32_t stageMusicPlaying = 0;
  // The tint over every finished frame ("画面の色を変更").
  render::ScreenColour screenColour;
  // The whole-screen effect ("画面エフェクトの実行"; kind 0 none), drawn and
  // moved on by the play scene's drawing.
  render::EffectRun screenEffect;

  // Builds the speed factor, the scroll axes (their limits and auto-scroll
  // from the stage), the block map and the physics from `stage`. Throws
  // std::bad_alloc when the map cannot be allocated.
  void BuildGeometry(EventSink* events);

  // Adds a character to the end of the character list and gives it an id.
  Character& AddCharacter(std::unique_ptr<Character> c);
  Character* FindById(int32_t id);
  // Puts a launched shot at the end of the shot list and into its faction's.
  Shot& AddShot(Shot shot);
  // Marks a shot `removed`; the next RemoveEndedShots takes it out of the
  // lists (the stage may be going through them now).
  void EndShot(Shot& shot);
  // Takes the shots ended since the last call out of every list.
  void RemoveEndedShots();
  void ClearShots();

  // The stage score, the lives left and whether they are unlimited.
  int32_t score = 0;
  int32_t lives = 0;
  bool livesInfinite = false;

  // The block characters of the character list, in list order; collected
  // at the start of every sub-step (the others collide with them).
  std::vector<Character*> blockCharacters;

  Character* Hero1() { return heroes.empty() ? nullptr : heroes[0].get(); }
  const Character* Hero1() const { return heroes.empty() ? nullptr : heroes[0].get(); }
  // A project system setting (1..61); 0 without a project.
  int32_t Setting(int number) const;

 private:
  // Whether a shot has ended since the last RemoveEndedShots: mostly none
  // has, and looking at every shot to find out costs a cache miss each.
  bool shotEnded_ = false;
};

// Whether any part of the character's box is on the screen.
bool OnScreen(const GameWorld& world, const Character& c);

}  // namespace play
