#pragma once
// The running game's read context, built from the loaded project databases.
//
// Start-up, once the databases ("data\database", data::LoadGameDatabases) and
// the project settings ("data\System.dat") are loaded and before the common
// palette or any stage is read:
//
//   flow::InstallGameReadContext(data::GameDatabases(), launchedByEditor, systemSetting7);
//
// From then on the game's loaders (the common palette, stages) start their
// reads with this context: every flow, command and definition read is
// repaired against these databases, test-only flows are dropped unless the
// editor started a test play or setting 7 is non-zero, and flow notes are
// emptied.

#include <cstdint>

#include "data/databases.h"
#include "flow/read_context.h"

namespace flow {

// The sizes of the databases' lists and the sword types' total times.
ProjectLists ListsOfDatabases(const data::ProjectDatabases& db);

// Keeps the lists of `db` for the whole run and installs the player's
// context over them. May be called again (a reload) while no file is read:
// a loader copies the context when it starts, on the calling thread.
void InstallGameReadContext(const data::ProjectDatabases& db, bool launchedByEditor, int32_t systemSetting7);

// The installed context (the default context, no project, before any).
const FlowReadContext& GameFlowReadContext();

}  // namespace flow
