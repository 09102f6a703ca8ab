#pragma once
namespace app {
// Writes the version line and the system report (operating system, processor,
// memory, disk) to the report log.
void WriteSystemReport();
}  // namespace app
