// Feeds arbitrary bytes to the flow reader: a data file holding one flow,
// read as the data tool does (nothing repaired or dropped) when the first
// byte is even, as the player does (a small project, test-only flows
// dropped, notes emptied) when it is odd. Whatever loads must write and read
// back to the same bytes.
#include <cstddef>
#include <cstdint>

#include "common/fuzz_project.h"
#include "flow/flow_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const flow::FlowReadContext context = fuzz::ContextFor(data[0]);
  fuzz::CheckRoundTrip<flow::cFlow>(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), context,
                                    [](flow::cFlow& f, std::string_view b, const data::ReadContext* c) {
                                      return data::LoadDataFromBytes(f, b, c);
                                    });
  return 0;
}
