#!/usr/bin/env bash
# Installation: the desktop entry, the metainfo and the man pages pass their validators; an
# install into a temporary prefix runs on its own (the CLI reads a calendar and renders a banner
# through its installed drawing helper, the app finds its installed manual and chime with no
# build tree around); the Debian package passes lintian without errors.
source "$(dirname "$0")/banner/common.sh"
require desktop-file-validate appstreamcli man lintian cpack dpkg-deb
source_dir=${TAVRIN_SOURCE_DIR:?TAVRIN_SOURCE_DIR is not set}
generated=$build/install

desktop=$(ls "$generated"/*.desktop)
metainfo=$(ls "$generated"/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "metainfo invalid"; }
for page in tavrin.1 tavrin-cli.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$generated/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$warnings"; fail "man page $page has warnings"; }
done
bash -n "$source_dir/resources/completion/tavrin-cli.bash" || fail "bash completion does not parse"

# An install that sits far from the build tree and the sources.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
id=$(basename "$desktop" .desktop)
for file in bin/tavrin bin/tavrin-cli libexec/tavrin/tavrin-cli-draw \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg" \
    "share/icons/hicolor/16x16/apps/$id.png" "share/icons/hicolor/256x256/apps/$id.png" \
    share/tavrin/Glass.wav share/tavrin/Tavrin-User-Manual.pdf \
    share/tavrin/translations/tavrin_zh_CN.qm \
    share/man/man1/tavrin.1.gz share/man/man1/tavrin-cli.1.gz \
    share/bash-completion/completions/tavrin-cli; do
    [ -e "$prefix/$file" ] || fail "not installed: $file"
done

cat >"$work/lesson.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Tavrin tests//EN
BEGIN:VEVENT
UID:install-1
DTSTART:20260302T090000Z
DTEND:20260302T093000Z
SUMMARY:Zoom - Anna (CN)
END:VEVENT
END:VCALENDAR
ICS
export QT_QPA_PLATFORM=offscreen
"$prefix/bin/tavrin-cli" lessons --calendar "$work/lesson.ics" --date 2026-03-02 --no-manual --json \
    >"$work/lessons.json" || fail "installed tavrin-cli cannot read a calendar"
grep -q '"studentName": *"Anna"' "$work/lessons.json" || fail "installed tavrin-cli found no lesson"
"$prefix/bin/tavrin-cli" banner --state prepare --student Anna --platform Zoom --png "$work/b.png" ||
    fail "installed tavrin-cli cannot render a banner"
[ -s "$work/b.png" ] || fail "no banner picture"
# The installed helper finds the installed translations.
LANGUAGE=zh_CN "$prefix/bin/tavrin-cli" banner --state prepare --json >"$work/banner.json" ||
    fail "installed tavrin-cli cannot give a banner's lines"
grep -qF '"title": "距下一节课还有 4 分钟"' "$work/banner.json" ||
    { cat "$work/banner.json"; fail "the installed banner does not speak Chinese"; }
"$prefix/bin/tavrin-cli" --version | grep -q "$("$build/tavrin-cli" --version)" ||
    fail "installed version differs"

# The installed app says at start where its manual and chime are.
"$prefix/bin/tavrin" >"$work/app.log" 2>&1 &
app=$!
track $app
wait_until 10 log_has "data files" || { cat "$work/app.log"; fail "the app logged no data files"; }
log_has "manual=$prefix/share/tavrin/Tavrin-User-Manual.pdf" || { cat "$log"; fail "installed manual not found"; }
log_has "sound=$prefix/share/tavrin/Glass.wav" || { cat "$log"; fail "installed chime not found"; }
kill $app

# The Debian package.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/package/tavrin_*_amd64.deb)
dpkg-deb --field "$deb" Depends | grep -q libqt6 || fail "no computed dependencies"
dpkg-deb --contents "$deb" | grep -q ' ./usr/share/tavrin/translations/tavrin_zh_CN.qm$' ||
    fail "the package has no Chinese translation"
lintian --fail-on error --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian reports errors"; }
grep '^E:' "$work/lintian.log" && fail "lintian reports errors"
grep -E 'hardening-|binary-has-unneeded-section' "$work/lintian.log" &&
    fail "lintian finds the binaries not hardened or not stripped as Debian strips"
echo "install checks passed"
