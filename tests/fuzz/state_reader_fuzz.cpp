// Fuzzes the sync state reader. Whatever it accepts must be written and read
// back to the same record, and writing that record again must give the same
// text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sync/state/state_text.h"

using namespace pelmora::sync;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto state = state::parse_state(text);
  if (!state) return 0;
  const std::string written = state::state_to_text(*state);
  const auto reread = state::parse_state(written);
  if (!reread || !(*reread == *state) || state::state_to_text(*reread) != written) std::abort();
  return 0;
}
