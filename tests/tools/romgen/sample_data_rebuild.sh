#!/bin/sh
# The run command's rebuild of the sample data (scripts/sample-data.sh, with a build folder of its
# own whose data builder is the build's): built at first, kept while it is whole, built again
# when one of its files went missing or changed (bytes and time alike), when the sums are gone,
# when the folder is gone and when the builder is newer; each time the file is as the builder
# writes it.
# Usage: sample_data_rebuild.sh SCRIPT ROMGEN WORK
set -u
script="$1"
romgen="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work/build/tools/romgen"
ln -s "$romgen" "$work/build/tools/romgen/romgen"
rom="$work/rom"
file="$rom/Param/LevelUpTbl.bin"
failed=0
# step WHAT WANTED: one run of the check, whose line must be WANTED.
step() {
  out=$(bash "$script" "$work/build" "$rom" 2>&1)
  rc=$?
  line=$(printf '%s\n' "$out" | grep '^==')
  if [ "$rc" -ne 0 ] || [ "$line" != "$2" ]; then
    echo "sample_data_rebuild: $1: exit $rc, \"$line\", wanted \"$2\":"; printf '%s\n' "$out"; failed=1
  elif [ -n "${whole:-}" ] && [ "$(md5sum <"$file")" != "$whole" ]; then
    echo "sample_data_rebuild: $1: $file is not as the builder writes it"; failed=1
  else
    echo "sample_data_rebuild: $1: $line"
  fi
}
built="== building the sample data into $rom"
same="== the sample data in $rom is up to date"
step "first run" "$built"
whole=$(md5sum <"$file")
step "again" "$same"
rm "$file"
step "a file gone" "$built (a file in it is missing or changed)"
step "again" "$same"
# The same size and time, one byte other.
cp -p "$file" "$work/kept"
printf '\377' | dd of="$file" bs=1 seek=5 conv=notrunc 2>/dev/null
touch -r "$work/kept" "$file"
step "a byte changed" "$built (a file in it is missing or changed)"
rm "$work/build/rom.sums"
step "no sums" "$built (no sums of its files kept yet)"
rm -rf "$rom"
step "no folder" "$built"
step "again" "$same"
touch -h -d "@$(($(date +%s) + 5))" "$work/build/tools/romgen/romgen"
step "a newer builder" "$built"
[ "$failed" -eq 0 ] && { rm -rf "$work"; echo "sample_data_rebuild: ok"; }
exit "$failed"
