#pragma once
// The data tool's check of a stage: the repairs a read makes to indices out
// of range (palette links dropped, music outside the database) and the
// indices it keeps although they name nothing are noted in the read
// context's notes. The record's own read is the same with or without notes.

#include "data/byte_stream.h"
#include "defs/read_context.h"
#include "defs/stage_data.h"

namespace defs {

// Reads the stage's content (after its generic part) like a plain read and
// notes every palette link or held-item link that a record's read drops.
void ReadStageContentNoting(StageData& stage, data::Reader& in, const ReadContext& context);

// Notes every placed character whose held item names no placed item.
void NoteHeldItems(const StageData& stage, const ReadContext& context);

}  // namespace defs
