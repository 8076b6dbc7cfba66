# The checks every program test uses (sourced, not run).
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expect_eq() {
  local what=$1 expected=$2 actual=$3
  [ "$expected" = "$actual" ] || fail "$what: expected '$expected', got '$actual'"
}
