#pragma once
// The text form of the sync state file.
#include <optional>
#include <string>
#include <string_view>

#include "sync/state/sync_state.h"

namespace pelmora::sync::state {

// The record, or none when the text is not exactly its form: JSON that is an
// object with every required key once and of its type, each file entry
// likewise, nothing after the closing brace. A path given twice in "files"
// is accepted, the later entry winning; unknown keys are ignored.
std::optional<SyncState> parse_state(std::string_view text);

// Pretty-printed with two spaces per level, keys in record order, files in
// path order, and no newline after the closing brace.
std::string state_to_text(const SyncState& state);

}  // namespace pelmora::sync::state
