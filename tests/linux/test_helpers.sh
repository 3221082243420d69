# shellcheck shell=bash
# Shared by the shell tests of the Linux edition; source it after `set -euo pipefail`.

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

wait_for() {  # wait_for SECONDS COMMAND...: true once COMMAND succeeds
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

# Ends the test with its verdict: exit code 0 when nothing failed, else 1.
finish() {
  [ $failures -eq 0 ] && echo "$1 passed"
  exit $((failures > 0))
}
