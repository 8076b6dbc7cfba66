# Helpers of the scripts that run inside an Xvfb session (sourced, not run).
# They leave TMP and the environment of the calling test alone.

# A command that fails outside a check still says where.
trap '[[ $- == *e* ]] && echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# Waits up to about ten seconds for a condition, so a fault fails the test
# instead of hanging it.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 1 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for: $what"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! viewable "$1"; }
alive() { kill -0 "$1" 2>/dev/null; }
ended() { ! alive "$1"; }
find_window() { xdotool search --onlyvisible --name '^Pelmora$' 2>/dev/null | head -n 1; }
has_window() { [ -n "$(find_window)" ]; }
probe_answered() { grep -q '^probe' "$1" 2>/dev/null; }
