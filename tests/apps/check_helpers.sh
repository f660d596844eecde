# Sourced by the executable's end-to-end checks: a scratch folder `$work`
# removed on exit, and `fail` counting failures so that every check runs and
# `finish` ends the script with a summary.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs the command with its output in $work/out and fails unless it exits with the expected code.
expect_exit() { # expected, description, command...
  local expected=$1 description=$2
  shift 2
  "$@" >"$work/out" 2>&1
  local code=$?
  [ "$code" -eq "$expected" ] || fail "$description: exit $code, expected $expected; output: $(cat "$work/out")"
}

# Ends the script: success with "<what>: all checks passed", or the number of failed checks.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$1: $failures check(s) failed"
        exit 1
    fi
    echo "$1: all checks passed"
    exit 0
}
