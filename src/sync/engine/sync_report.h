#pragma once
// What one sync run did: counters that only grow during the run, and one
// sentence per file that failed, in the order of failure.
#include <cstdint>
#include <string>
#include <vector>

#include "core/json.h"

namespace pelmora::sync::engine {

struct SyncReport {
  // Blob writes the service stored: new and changed files, conflict copies,
  // and the second write of a file after a conflict.
  std::uint32_t pushed = 0;
  // Service versions written into the notebook.
  std::uint32_t pulled = 0;
  // Tombstones the service stored, and local files removed by a pulled deletion.
  std::uint32_t deleted = 0;
  // Writes refused as based on an old revision (once per file), and conflict
  // copies made by the initial pull.
  std::uint32_t conflicts = 0;
  std::vector<std::string> errors;
};

// {"pushed", "pulled", "deleted", "conflicts", "errors"} in this order.
Json report_to_json(const SyncReport& report);

}  // namespace pelmora::sync::engine
