#!/bin/sh
# Plays the played way's kept replays with pictures on and keeps each run's contact sheet in
# OUT as NAME.png (a build artefact, to look at after a CI run; the frames themselves go). The
# first replay starts from an empty save folder; each next one from a copy of the save it wrote.
# Every replay must still give its recorded state hashes; one that holds the online service
# gets the service's SETTINGS.
# Usage: contact_sheets.sh HOST DATA WORK OUT HERE SETTINGS FIRST [NEXT...]
set -u
host="$1"
data="$2"
work="$3"
out="$4"
here="$5"
settings="$6"
first="$7"
shift 7
rm -rf "$work"
mkdir -p "$work/first" "$out"
sheet() {  # sheet NAME SAVE
  rm -rf "$work/shots"
  service=
  if grep -q '^service start' "$here/$1.replay"; then service=--service-settings; fi
  "$host" --data "$data" --save "$2" --replay "$here/$1.replay" --trace off --screenshots "$work/shots" --every 60 \
    ${service:+"$service" "$settings"} || { echo "contact_sheets: $1 exited with $?"; exit 1; }
  cp "$work/shots/contact_sheet.png" "$out/$1.png" || exit 1
  echo "contact_sheets: $out/$1.png"
}
sheet "$first" "$work/first"
for name in "$@"; do
  rm -rf "$work/next"
  cp -r "$work/first" "$work/next"
  sheet "$name" "$work/next"
done
rm -rf "$work"
