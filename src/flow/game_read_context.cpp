/*
 * Turns the loaded databases into list sizes and keeps one installed context for the game's reads.
 * InstallGameReadContext fills both, and GameFlowReadContext hands out a reference to the same
 * object, so a later install shows through it.
 */
#include "flow/game_read_context.h"

#include <algorithm>
#include <cstdint>

namespace flow {
namespace {

// Without the cap, 3000000000 entries would turn into a negative size and every index would count
// as out of range.
int32_t SizeOf(size_t n) { return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX)); }

FlowReadContext& Installed() {
  static FlowReadContext context;
  return context;
}

}  // namespace

ProjectLists ListsOfDatabases(const data::ProjectDatabases& db) {
  ProjectLists lists;
  lists.animations = SizeOf(db.animes.size());
  lists.animeSets = SizeOf(db.animeSets.size());
  lists.charaBitmaps = SizeOf(db.charaBitmaps.size());
  lists.effects = SizeOf(db.effects.size());
  lists.charaEffects = SizeOf(db.charaEffects.size());
  lists.screenEffects = SizeOf(db.scrEffects.size());
  lists.pictures = SizeOf(db.pictures.size());
  lists.sounds = SizeOf(db.sounds.size());
  lists.music = SizeOf(db.bgms.size());
  // Entries keep the database order, because a sword's moveType indexes them.
  for (const data::SwordTypeData& sword : db.swordTypes) lists.swordTimes.push_back(data::TotalSwordTime(sword));
  return lists;
}

void InstallGameReadContext(const data::ProjectDatabases& db, bool launchedByEditor, int32_t systemSetting7) {
  // Static because the context stores only a pointer to it. A reload overwrites the same object,
  // so copies of the context see the new lists too.
  static ProjectLists lists;
  lists = ListsOfDatabases(db);
  Installed() = PlayerReadContext(&lists, launchedByEditor, systemSetting7);
}

const FlowReadContext& GameFlowReadContext() { return Installed(); }

}  // namespace flow
