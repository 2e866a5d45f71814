# Shared setup of the end-to-end tests: a private home, cleanup of every process started here,
# polling helpers, an X server and a session bus on request. Source it with $e2e_name set (it
# names the work folder); it sets $build, $work and $log (the debug log of the private home).

set -Eeuo pipefail
# A command that fails outside a test of its own ends the script; say which one.
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: $BASH_COMMAND (exit $?)"' ERR

build=${TAVRIN_BUILD_DIR:?TAVRIN_BUILD_DIR is not set}
work=$(mktemp -d "${TMPDIR:-/tmp}/tavrin-${e2e_name:?}-e2e-XXXXXX")
started=()
stoppers=()

cleanup() {
    local i
    # The newest first: clients before their servers.
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        if [ -n "${stoppers[i]}" ]; then
            "${stoppers[i]}" "${started[i]}" || true
        else
            kill "${started[i]}" 2>/dev/null || true
        fi
    done
    local pid
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    # A desktop portal that the private bus activated mounts its document store (FUSE) in the
    # runtime folder; it leaves with the bus, but not always before this removal.
    local mount
    while read -r _ mount _; do
        case "$mount" in
        "$work"/*) umount -l "$mount" 2>/dev/null || fusermount3 -u -z "$mount" 2>/dev/null || true ;;
        esac
    done </proc/mounts
    rm -rf "$work"
}
trap cleanup EXIT

# Remembers a background process for the cleanup, which kills it; with a command after the pid,
# the cleanup stops it by running that command with the pid instead.
track() { started+=("$1"); stoppers+=("${2:-}"); }

export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_STATE_HOME=$HOME/.local/state
export XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/runtime
# The scripts look for the English source texts whatever the desktop's language.
unset LANGUAGE
mkdir -p "$XDG_CONFIG_HOME/Tavrin" "$XDG_STATE_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
log=$XDG_STATE_HOME/Logs/Tavrin/tavrin-debug.log

# The machine cannot host the test for a reason no install fixes (not root, say): skipped, even
# where CI=true.
skip() {
    echo "skipped: $*"
    exit 77
}

# A missing tool, or one that does not start: skipped, but failed where CI=true says the
# bootstrap installed everything.
missing() {
    if [ "${CI:-}" = true ]; then echo "FAILED: $* (CI=true: scripts/bootstrap installs it)"; exit 1; fi
    skip "$@"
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

# True once the process $1 has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# Starts an X server with one screen of $1 (default 640x480) and exports its DISPLAY. -noreset:
# monitors set with xrandr must outlive the client that set them.
start_xvfb() {
    require Xvfb
    exec 3>"$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-640x480}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    track $!
    exec 3>&-
    wait_until 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    DISPLAY=:$(head -1 "$work/display")
    export DISPLAY
}

# Starts a private session bus and exports its address; what is started on it inherits the
# environment of this moment (DISPLAY, say).
start_session_bus() {
    require dbus-daemon
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
    track $!
    wait_until 10 test -s "$work/bus" || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# True once the name $1 has an owner on the session bus.
bus_has_name() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetNameOwner "string:$1" >/dev/null 2>&1
}
