#!/usr/bin/env bash
# Fails when a lower area reaches an upper one: a file of Lib, GameData, Graphics or the battle
# (Battle with BattleView) that includes a header of an area above it, or an area's CMake list
# that compiles a source of an upper area or links an upper area's target; and when an upper
# area's list compiles a lower area's source (it would escape that layer's alone-test). The layers, lowest
# first: platform, Lib, GameData, Graphics, battle, the rest of Classes and tools.
# What still reaches up is listed in scripts/layers-known.txt; a new line fails, and so does a
# listed line that no longer holds (the list only shrinks).
set -euo pipefail
cd "$(dirname "$0")/.."
known=scripts/layers-known.txt
lower=(Classes/Lib Classes/GameData Classes/Graphics Classes/Battle Classes/BattleView)

found=$(
  {
    # Every file of the tree, then every include and CMake entry of the lower areas.
    find Classes platform tools -type f | sed 's/^/F /'
    grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' "${lower[@]}" \
      --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' | sed 's/^/I /'
    find Classes platform tools -name CMakeLists.txt | while read -r l; do
      sed 's/#.*//' "$l" | grep -oE 'corvane_area\([a-z0-9_]+|add_library\([a-z0-9_]+' \
        | sed "s|^[a-z_]*(|T $(dirname "$l") |" || true
    done
    # Every area's list: a lower area's source built by an upper target escapes its layer's
    # alone-test.
    for d in Classes; do
      find "$d" -name CMakeLists.txt | while read -r l; do
        sed 's/#.*//' "$l" | grep -oE '[^[:space:]()]+\.(cpp|c)\b|corvane_[a-z0-9_]+' \
          | sed "s|^|C $(dirname "$l") |" || true
      done
    done
  } | awk '
    function rank(p) {
      if (p ~ /^platform\//) return 0
      if (p ~ /^Classes\/Lib\//) return 1
      if (p ~ /^Classes\/GameData\//) return 2
      if (p ~ /^Classes\/Graphics\//) return 3
      if (p ~ /^Classes\/(Battle|BattleView)\//) return 4
      return 5
    }
    function norm(p,   n, i, k, parts, out) {
      n = split(p, parts, "/"); k = 0
      for (i = 1; i <= n; i++) {
        if (parts[i] == "." || parts[i] == "") continue
        if (parts[i] == "..") { if (k > 0) k--; continue }
        out[++k] = parts[i]
      }
      p = ""
      for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") out[i]
      return p
    }
    function dir(p) { sub(/\/[^\/]*$/, "", p); return p }
    $1 == "F" { file[$2] = 1; next }
    $1 == "T" { target[$3] = $2 "/x"; next }
    $1 == "I" {
      line = substr($0, 3); src = line; sub(/:.*/, "", src)
      inc = line; sub(/^[^:]*:[^"<]*["<]/, "", inc); sub(/[">].*/, "", inc)
      n = split(dir(src) " Classes Classes/Lib Classes/Lib/VopFramework/src platform tools", bases, " ")
      for (i = 1; i <= n; i++) {
        p = norm(bases[i] "/" inc)
        if (p in file) { if (rank(p) > rank(src)) print src " includes " p; break }
      }
      next
    }
    $1 == "C" { lists[++nl] = $2 " " $3 }
    END {
      for (i = 1; i <= nl; i++) {
        split(lists[i], w, " "); d = w[1]; e = w[2]
        if (e ~ /^corvane_/) {
          if (rank(d "/x") < 5 && (e in target) && rank(target[e]) > rank(d "/x")) print d "/CMakeLists.txt links " e
        } else {
          p = norm(d "/" e)
          if (rank(p) > rank(d "/x") && rank(d "/x") < 5) print d "/CMakeLists.txt compiles " p
          if (rank(p) < rank(d "/x") && rank(p) > 0) print d "/CMakeLists.txt compiles " p " of a lower layer"
        }
      }
    }' | sort -u
)

status=0
new=$(comm -23 <(printf '%s\n' "$found" | sed '/^$/d') <(sed '/^$/d' "$known" | sort -u))
gone=$(comm -13 <(printf '%s\n' "$found" | sed '/^$/d') <(sed '/^$/d' "$known" | sort -u))
if [ -n "$new" ]; then
  echo "a lower area reaches an upper one (declare a hook below and fill it from App):"
  printf '%s\n' "$new" | sed 's/^/  /'
  status=1
fi
if [ -n "$gone" ]; then
  echo "no longer reaching up, remove from $known:"
  printf '%s\n' "$gone" | sed 's/^/  /'
  status=1
fi
[ $status -ne 0 ] || echo "layers point down ($(printf '%s\n' "$found" | sed '/^$/d' | wc -l) known upward reaches left)"
exit $status
