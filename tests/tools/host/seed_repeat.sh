#!/bin/sh
# A run without --seed prints the seed it drew; the same input with that seed runs the same:
# the won battle of won_battle_input.txt on the sample game save/won_battle ends alike (traced
# with its experience and gold) and the two traces agree line for line after the first.
# Usage: seed_repeat.sh HOST DATA WORK INPUT_DIR
set -u
host="$1"
data="$2"
work="$3"
inputs="$4"
fail() {
  echo "seed_repeat: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/a" "$work/b"
cp "$data/save/won_battle/savedata" "$work/a/" && cp "$data/save/won_battle/savedata" "$work/b/" ||
  fail "no sample save $data/save/won_battle/savedata"
"$host" --data "$data" --save "$work/a" --frames 1645 --input "$inputs/won_battle_input.txt" >"$work/a.out" 2>&1 ||
  fail "the first run exited with $?"
seed=$(sed -n 's/.*, seed \([0-9]*\) (drawn: --seed \1 repeats the run)$/\1/p' "$work/a.out" | head -1)
[ -n "$seed" ] || fail "the first run did not say the seed it drew"
"$host" --data "$data" --save "$work/b" --frames 1645 --input "$inputs/won_battle_input.txt" --seed "$seed" \
  >"$work/b.out" 2>&1 || fail "the second run exited with $?"
grep -q "^\[frame [0-9]*\] battle: .* experience, .* gold$" "$work/a.out" || fail "no battle end in the trace"
grep -q "^\[frame [0-9]*\] host: clock .*, game seed $seed, engine seed $seed$" "$work/b.out" ||
  fail "the seed does not reach the game's and the engine's random numbers"
sed '1d; s|'"$work"'/[ab]|SAVE|g' "$work/a.out" >"$work/a.cmp"
sed '1d; s|'"$work"'/[ab]|SAVE|g' "$work/b.out" >"$work/b.cmp"
diff "$work/a.cmp" "$work/b.cmp" || fail "the run with --seed $seed went otherwise"
grep "battle: " "$work/b.out"
rm -rf "$work"
echo "seed_repeat: ok"
