#!/usr/bin/env bash
# The bootstrap's two package sets, without installing anything: the run set and the test set
# are disjoint, the run set holds none of the tools only the tests use, and installing either set
# as the bootstrap would ask for it on this machine removes no package (apt-get -s has no Remv
# line).
e2e_name=bootstrap
source "$(dirname "$0")/support/common.sh"
source_dir=${TAVRIN_SOURCE_DIR:?TAVRIN_SOURCE_DIR is not set}
require apt-get
bootstrap=$source_dir/scripts/bootstrap

"$bootstrap" --list run >"$work/run" || fail "no run set"
"$bootstrap" --list test >"$work/test" || fail "no test set"
[ -s "$work/run" ] && [ -s "$work/test" ] || fail "an empty set"
echo "run set: $(xargs <"$work/run")"
echo "test set: $(xargs <"$work/test")"

both=$(sort "$work/run" | comm -12 - <(sort "$work/test"))
[ -z "$both" ] || fail "in both sets: $both"

for tool in xvfb dunst lintian pulseaudio pulseaudio-utils sox libgtest-dev libgmock-dev \
    zlib1g-dev trayer picom xdotool haskell-status-notifier-item-utils python3-recurring-ical-events \
    python3-dbusmock appstream desktop-file-utils clang-format; do
    ! grep -qx -- "$tool" "$work/run" || fail "the run set holds the test tool $tool"
done
! grep -qx libbenchmark-dev "$work/run" "$work/test" || fail "libbenchmark-dev is used by nothing"

# --no-upgrade: packages already installed stay as they are, as the bootstrap leaves them.
for set in run test; do
    mapfile -t packages <"$work/$set"
    if ! LC_ALL=C apt-get -s install --no-upgrade "${packages[@]}" >"$work/$set.sim" 2>&1; then
        # No package lists (apt-get update makes them): skipped, but failed where CI=true.
        if grep -q 'Unable to locate package' "$work/$set.sim"; then
            [ "${CI:-}" != true ] || fail "apt-get -s finds no package lists: $(grep -m1 ^E: "$work/$set.sim")"
            skip "apt-get -s finds no package lists (apt-get update makes them)"
        fi
        cat "$work/$set.sim"
        fail "apt-get -s cannot install the $set set"
    fi
    removed=$(awk '$1 == "Remv" { print $2 }' "$work/$set.sim" | xargs)
    [ -z "$removed" ] || fail "installing the $set set would remove: $removed"
    echo "$set set: $(grep -E '^[0-9]+ upgraded' "$work/$set.sim")"
done
echo "two disjoint sets; the run set has no test tools; installing either removes nothing"
