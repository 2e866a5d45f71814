# Shared setup of the end-to-end tests: a private home, cleanup of every process started here,
# polling helpers. Source it with $e2e_name set (it names the work folder); it sets $build,
# $work and $log (the debug log of the private home).

set -euo pipefail

build=${TAVRIN_BUILD_DIR:?TAVRIN_BUILD_DIR is not set}
work=$(mktemp -d "${TMPDIR:-/tmp}/tavrin-${e2e_name:?}-e2e-XXXXXX")
started=()

cleanup() {
    local i
    # The newest first: clients before their servers.
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
    done
    local pid
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Remembers a background process for the cleanup.
track() { started+=("$1"); }

export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_STATE_HOME=$HOME/.local/state
export XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/Tavrin" "$XDG_STATE_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
log=$XDG_STATE_HOME/Logs/Tavrin/tavrin-debug.log

# A missing tool, or one that does not start: skipped, but failed where CI=true says the
# bootstrap installed everything.
missing() {
    if [ "${CI:-}" = true ]; then echo "FAILED: $* (CI=true: scripts/bootstrap installs it)"; exit 1; fi
    echo "skipped: $*"
    exit 77
}

require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || missing "$tool is not installed"
    done
}

# Polls a command until it succeeds, for at most $1 seconds.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Fails with the debug log and the app's output (if the test keeps one in $work/app.log).
fail() {
    echo "FAIL: $*"
    [ -f "$log" ] && sed 's/^/  log: /' "$log"
    [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log"
    exit 1
}

log_has() { [ -f "$log" ] && grep -qF -- "$1" "$log"; }
