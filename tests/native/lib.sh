# Shared helpers of the program tests (sourced, not run).
TMP=$(mktemp -d)
trap '[ -n "${KEEP_TMP:-}" ] || rm -rf "$TMP"' EXIT

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# Points HOME and the XDG folders at a temporary folder for this test. The
# runtime folder holds the single-instance socket, so tests that run at the
# same time never hand over to each other's application.
use_temp_home() {
  export HOME="$TMP/home"
  export XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state" XDG_CONFIG_HOME="$HOME/.config"
  export XDG_RUNTIME_DIR="$TMP/runtime"
  mkdir -p "$HOME"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}
