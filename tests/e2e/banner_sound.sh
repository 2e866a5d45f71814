#!/usr/bin/env bash
# The banner's sound: with a PulseAudio null sink the chime is in the recording and logged as
# played; switched off in the settings there is no sound; without any sound server the beep
# fallback is logged.
source "$(dirname "$0")/banner/common.sh"
# Where PipeWire answers the PulseAudio protocol, the test set leaves PulseAudio out (it would
# replace PipeWire), and no PulseAudio is started beside the user's sound server.
if dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q 'install ok installed'; then
    skip "PipeWire serves sound here; the test set leaves PulseAudio out, so the chime is not" \
        "recorded from a private PulseAudio null sink"
fi
require pulseaudio parec sox

export QT_QPA_PLATFORM=offscreen
pulseaudio --daemonize=no --exit-idle-time=-1 -n --disable-shm=yes \
    --load="module-null-sink sink_name=testsink" --load=module-native-protocol-unix \
    >"$work/pulse.log" 2>&1 &
track $!
wait_until 10 pactl info >/dev/null 2>&1 || missing "PulseAudio does not start here"

peak() { sox -t raw -r 44100 -e signed -b 16 -c 1 "$1" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }'; }
record() { # file: records the null sink into the file while the banner shows
    parec --latency-msec=20 -d testsink.monitor --format=s16le --rate=44100 --channels=1 >"$1" &
    local recorder=$!
    track $recorder
    wait_until 10 test -s "$1" || fail "parec records nothing"
    "$cli" banner --state startNow --show 2 >>"$work/cli.log" 2>&1 || fail "banner failed"
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
}

write_settings 1 true center
record "$work/with-sound.raw"
log_has "sound played name=Glass" || fail "no sound played line"
loud=$(peak "$work/with-sound.raw")
echo "peak with sound: $loud"
awk -v peak="$loud" 'BEGIN { exit !(peak > 0.2) }' || fail "the chime is not in the recording"

: >"$log"
write_settings 1 false center
record "$work/without-sound.raw"
! grep -q "sound" "$log" || fail "a sound was requested although it is switched off"
log_has "notification actually fires state=startNow" || fail "no banner without sound"
quiet=$(peak "$work/without-sound.raw")
echo "peak without sound: $quiet"
awk -v peak="$quiet" 'BEGIN { exit !(peak < 0.01) }' || fail "sound although switched off"

# No sound server at all: the beep stands in.
: >"$log"
write_settings 1 true center
PULSE_SERVER=unix:$work/no-such-server "$cli" banner --state startNow --show 1 >>"$work/cli.log" 2>&1
log_has "sound fallback played name=beep" || fail "no fallback line without a sound server"
echo "sound played, silenced when switched off, beep fallback without a server"
