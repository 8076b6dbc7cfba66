#pragma once
// One page of the service's change feed, read strictly: a page that lacks a
// required key or holds a value of the wrong type is not a page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace pelmora::sync::api {

struct Change {
  std::string blob_id;
  std::uint64_t rev = 0;
  std::uint64_t seq = 0;
  std::uint64_t size = 0;
  bool deleted = false;
  std::optional<std::uint64_t> device_id;
};

struct Changes {
  std::uint64_t seq = 0;
  bool more = false;
  std::optional<std::uint64_t> device_id;
  std::vector<Change> changes;
};

// Fails with "error decoding response body".
Result<Changes> parse_changes(std::string_view body);

}  // namespace pelmora::sync::api
