#!/bin/sh
# Runs the host's key mode twice on the same data and seed: the two texts must be the same.
# Usage: keys_twice.sh HOST DATA
host="$1"
data="$2"
first=$("$host" --keys --data "$data" --seed 3) || exit 1
second=$("$host" --keys --data "$data" --seed 3) || exit 1
if [ "$first" != "$second" ]; then
  echo "the two runs printed different worlds" >&2
  exit 1
fi
printf '%s\n' "$first"
