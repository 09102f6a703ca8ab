#include "defs/stage_audit.h"

#include <cstdarg>
#include <cstdio>

namespace defs {
namespace {
thread_local std::vector<std::string>* currentNotes = nullptr;
}  // namespace

ScopedStageAudit::ScopedStageAudit(std::vector<std::string>& notes) : previous_(currentNotes) {
  currentNotes = &notes;
}

ScopedStageAudit::~ScopedStageAudit() { currentNotes = previous_; }

bool StageAuditActive() { return currentNotes != nullptr; }

void NoteStageRepair(const char* format, ...) {
  if (!currentNotes) return;
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  currentNotes->emplace_back(buffer);
}

}  // namespace defs
