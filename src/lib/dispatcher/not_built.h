#pragma once
#include <string>
#include <string_view>

#include "core/result.h"

namespace pelmora::dispatcher {

// The answer of a command whose feature this build does not carry yet.
inline Failure not_built(std::string_view command) {
  return fail("The command `" + std::string(command) + "` is not available in this build of Pelmora.");
}

}  // namespace pelmora::dispatcher
