// Reading a stage: its palettes are bound as the stage palette for the
// records inside it, so a link into a palette sees the entries read so far.
#include "data/record_io.h"
#include "defs/stage_audit.h"
#include "defs/stage_data.h"

namespace defs {

void StageData::Read(data::Reader& in) {
  const ReadContext context = WithOwnPalettes(ContextOf(in.context()));
  data::ScopedStreamContext<data::Reader> own(in, &context);
  ReadGeneric(in);
  if (in.ok()) {
    if (context.notes) {
      ReadStageContentNoting(*this, in, context);
    } else {
      data::StreamReadVisitor visitor(in);
      Content(visitor, in.version());
    }
  }
  if (!in.ok() && !in.short_file()) return;
  Migrate(in.version());
  Normalize(context);
  if (context.notes) NoteHeldItems(*this, context);
}

}  // namespace defs
