/*
 * Formats repair notes and turns whatever context a stream carries into one that definitions can
 * use.
 */
#include "defs/read_context.h"

#include <cstdarg>
#include <cstdio>

namespace defs {

void ReadContext::Note(const char* format, ...) const {
  if (!notes) return;
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  notes->emplace_back(buffer);
}

ReadContext ContextOf(const data::ReadContext* context) {
  // A null context fails this cast too and takes the fallback below.
  if (const auto* defs = dynamic_cast<const ReadContext*>(context)) return *defs;
  return ReadContext(flow::FlowContextOf(context));
}

}  // namespace defs
