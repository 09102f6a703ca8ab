#pragma once
// The repairs a stage read makes to indices out of range (palette links
// dropped, music outside the database) and the indices it keeps although
// they name nothing, collected for the data tool's check. Reading without an
// audit in place collects nothing and costs nothing.

#include <string>
#include <vector>

namespace defs {

// Collects the notes of the reads on this thread while it lives.
class ScopedStageAudit {
 public:
  explicit ScopedStageAudit(std::vector<std::string>& notes);
  ~ScopedStageAudit();
  ScopedStageAudit(const ScopedStageAudit&) = delete;
  ScopedStageAudit& operator=(const ScopedStageAudit&) = delete;

 private:
  std::vector<std::string>* previous_;
};

// Whether an audit collects on this thread.
bool StageAuditActive();
// Adds a note (English) when an audit collects; printf-style.
void NoteStageRepair(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace defs
