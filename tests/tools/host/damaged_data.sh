#!/bin/sh
# Runs the host over a damaged copy of one file of each kind the data builder writes (cut to
# its first 10 bytes, or gone, in a copy of the data folder that shares every other file): each
# run must say so in exactly one line on the error stream naming the file, and end as the table
# says (a scene file the game cannot do without stops the headless run with exit 2). Four runs
# at once.
# Usage: damaged_data.sh HOST DATA WORK INPUT_DIR
set -u
host="$1"
data="$2"
work="$3"
inputs="$4"
rm -rf "$work"
mkdir -p "$work"

# FILE FRAMES EXIT SAVE [gone]: SAVE "save" starts from the sample save (the title then reads its
# scene file), "played" from the save played.replay writes, with the breeder's input (its 2030
# frames reach the breeding demo); 151 frames reach the title (after the first title screen), 887
# the field of MAA08 of a new game (873 the frame before its navigation map, whose picture the
# map table names), 1047 its first battle's camera. "gone" removes the file.
# The configuration's line is the only one: the cue sheets it refuses then are not said again.
cat >"$work/cases" <<'EOF'
Message/msg_menu.binJ 151 0 -
Field/HitData/MAA08_HIT.xbb 887 0 -
Field/FloorData/MAA08.xbb 887 0 -
Field/FloorData/MAA08.xbb 887 0 - gone
Field/HitData/MAA08_HIT.xbb 887 0 - gone
Field/ItemData/M_I.xbb 887 0 -
Event/Field/MAA08.e 887 0 -
Event/Field/MAA08.xbb.gz_kiv 887 0 -
Event/Demo/demo197.e 151 0 -
Param/EncountData/Encount_MAA08.xbb.gz_kiv 887 0 -
Param/FieldMonsterParam.xbb.gz_kiv 151 0 -
Param/LevelUpTbl.bin 151 0 -
3D/map/field/MapData/MAA08/MAA08_ground/MAA08_G_E_0.c3b 887 0 -
3D/map/field/MapData/MAA08/MAA08_ground/MAA08_G_E_0.json 887 0 -
Shaders/DepthOfField.glsl 151 0 -
Shaders/ShadowCaster.glsl 151 0 -
Sound/Corvane.acf 151 0 -
Npc/npc_param_setting.nut 151 0 -
2D/font/TBUDRGothicH.ttf 151 0 -
configs/config.plist 151 0 -
2D/texture_pack/common_0.png 151 0 -
2D/texture_pack/common_0.plist 151 0 -
3D/chara/player/eyo/m_box_body.material 151 0 -
3D/map/field/EnvData/env005/env005_L_0.json 887 0 -
Battle/Camera/bc_a/bc_a_01.json 1047 0 -
3D/effect/efc_001/efc_001.json 887 0 -
Sound/WorkUnit_0/BGM.acb 887 0 -
Sound/WorkUnit_0/BGM.awb 887 0 -
Field/Table/bgm.nut 151 0 -
Field/Table/pane.nut 151 0 -
2D/scene/title/kz_title_menu.ccreator 171 2 save
2D/scene/title/kz_title_menu.ccreator 171 0 save gone
2D/scene/field_top/kz_menu_top.ccreator 887 0 - gone
2D/texture_pack/map/map_M_1.plist 887 0 - gone
2D/texture_pack/common_0.plist 151 0 - gone
2D/texture_pack/common_0.png 151 0 - gone
2D/textures/navi/foot.png 887 0 - gone
2D/font/fallback.ttf 887 0 - gone
2D/font/TBUDRGothicH.ttf 151 0 - gone
Param/CommonMapInfo.bin 873 0 -
Param/MeshParam.bin 887 0 -
Field/Table/coupling_spot_light.csv 2030 0 played
Field/Table/coupling_spot_light.csv 2030 0 played gone
Menu/coupling_camera.nut 2030 0 played
Menu/coupling_camera.nut 2030 0 played gone
EOF

# The breeder's rows start from the save of the played way's first part.
if grep -q " played" "$work/cases"; then
  mkdir -p "$work/played"
  "$host" --data "$data" --save "$work/played" --replay "$inputs/played.replay" --trace off >/dev/null 2>&1 ||
    { echo "damaged_data: FAIL played.replay does not run"; exit 1; }
fi

name() { printf '%s' "$1_$2" | tr '/' '_'; }

one() {
  file="$1" frames="$2" want="$3" save="$4" mode="$5"
  dir="$work/$(name "$file" "$mode")"
  mkdir -p "$dir/save"
  cp -al "$data" "$dir/rom" 2>/dev/null || cp -r "$data" "$dir/rom"
  rm -f "$dir/rom/$file"
  [ "$mode" = gone ] || head -c 10 "$data/$file" >"$dir/rom/$file"
  input="$inputs/grass_battle_input.txt" seed=1
  [ "$save" = save ] && cp "$data/save/continue/savedata" "$dir/save/"
  if [ "$save" = played ]; then
    cp -r "$work/played/." "$dir/save/"
    input="$inputs/played_breeding_input.txt" seed=3
  fi
  "$host" --data "$dir/rom" --save "$dir/save" --frames "$frames" --seed "$seed" --trace off \
    --input "$input" >/dev/null 2>"$dir/err"
  rc=$?
  # The host's own lines (a sanitizer's report, if any, is no line of the game's).
  lines=$(grep -c '^\[frame [0-9]*\] ' "$dir/err")
  if [ "$rc" -ne "$want" ] || [ "$lines" -ne 1 ] || ! grep -qF "$file" "$dir/err"; then
    echo "damaged_data: FAIL $file${mode:+ ($mode)}: exit $rc (wanted $want), $lines line(s) on the error stream:"
    cat "$dir/err"
  else
    echo "damaged_data: ok $file${mode:+ ($mode)}: $(cat "$dir/err")"
  fi
  rm -rf "$dir"
}

# Four at a time, in the order of the table.
set --
while read -r file frames want save mode; do
  one "$file" "$frames" "$want" "$save" "$mode" >"$work/$(name "$file" "$mode").result" &
  set -- "$@" x
  if [ "$#" -ge 4 ]; then
    wait
    set --
  fi
done <"$work/cases"
wait
failed=0
# Without the default font, gone or cut, the system font the sample's is a copy of draws the text:
# the title reads as with it.
font=2D/font/TBUDRGothicH.ttf
title() {  # DATA PICTURE
  rm -rf "$work/title_save"
  "$host" --data "$1" --save "$work/title_save" --frames 182 --seed 1 --trace off \
    --input "$inputs/title_tap_input.txt" --screenshot "181:$2" >/dev/null 2>"$2.err"
}
title "$data" "$work/title.png"
for mode in gone cut; do
  rm -rf "$work/font_$mode"
  cp -al "$data" "$work/font_$mode" 2>/dev/null || cp -r "$data" "$work/font_$mode"
  rm -f "$work/font_$mode/$font"
  [ "$mode" = gone ] || head -c 10 "$data/$font" >"$work/font_$mode/$font"
  title "$work/font_$mode" "$work/title_$mode.png"
  if ! cmp -s "$work/title.png" "$work/title_$mode.png" || ! grep -q "$font.*the text is drawn with" "$work/title_$mode.png.err"; then
    echo "damaged_data: FAIL $font ($mode): the title does not read as with it:"; cat "$work/title_$mode.png.err"
    failed=1
  else
    echo "damaged_data: ok $font ($mode): the title reads as with it"
  fi
done
while read -r file frames want save mode; do
  r="$work/$(name "$file" "$mode").result"
  cat "$r"
  grep -q "^damaged_data: FAIL" "$r" && failed=1
done <"$work/cases"
rm -rf "$work"
[ "$failed" -eq 0 ] && echo "damaged_data: ok"
exit "$failed"
