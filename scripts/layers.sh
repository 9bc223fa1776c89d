#!/usr/bin/env bash
# Fails when a lower area reaches an upper one: a file of Lib, GameData, Graphics or the battle
# (Battle with BattleView) that includes a header of an area above it, a target of a lower area
# that builds a source of an upper area or links an upper area's target, or a lower area's list
# that names an upper area's target; and when an upper area's target builds a lower area's
# source (it would escape that layer's alone-test). A target's area is the folder whose list
# defines it, wherever the list that adds a source to it sits. The layers, lowest first:
# platform, Lib, GameData, Graphics, battle, the rest of Classes and tools.
# What still reaches up is listed in scripts/layers-known.txt; a new line fails, and so does a
# listed line that no longer holds (the list only shrinks).
set -euo pipefail
cd "$(dirname "$0")/.."
known=scripts/layers-known.txt
lower=(Classes/Lib Classes/GameData Classes/Graphics Classes/Battle Classes/BattleView)

# One CMake list, comments stripped, as lines of
#   T <target> <dir>                 the list defines <target>
#   S <dir> <target> <source>        the list builds <source> (relative to <dir>) into <target>
#   N <dir> <target> <name>          the list names the target <name> for <target> (a link),
#                                    or names it to add to it (<target> "-")
# where <target> is "-" for what no target takes.
lists_awk='
  { buf = buf " " $0 }
  END {
    n = 0
    while (match(buf, /[A-Za-z_][A-Za-z0-9_]*[ \t]*\(/)) {
      name = substr(buf, RSTART, RLENGTH - 1); gsub(/[ \t]/, "", name)
      rest = substr(buf, RSTART + RLENGTH); depth = 1
      for (i = 1; i <= length(rest) && depth > 0; i++) {
        ch = substr(rest, i, 1)
        if (ch == "(") depth++
        else if (ch == ")") depth--
      }
      args = substr(rest, 1, i - 2); buf = substr(rest, i)
      gsub(/[()"]/, " ", args)
      k = split(args, a, /[ \t]+/); w = 0
      delete t
      for (j = 1; j <= k; j++) if (a[j] != "") t[++w] = a[j]
      n++; cname[n] = name; cargs[n] = w
      for (j = 1; j <= w; j++) carg[n, j] = t[j]
      if (name == "set" && w > 0) setof[t[1]] = n
    }
    # Which target each command (and each set() list it uses) speaks for.
    for (c = 1; c <= n; c++) {
      nm = cname[c]
      if (nm ~ /^(corvane_area|add_library|target_sources|corvane_sources|target_link_libraries)$/ && cargs[c] > 0) {
        tg = carg[c, 1]
        if (nm == "corvane_area" || nm == "add_library") print "T " tg " " d
        else print "N " d " - " tg
        owner[c] = owner[c] " " tg
        for (j = 2; j <= cargs[c]; j++) {
          x = carg[c, j]
          while (match(x, /\$\{[A-Za-z0-9_]+\}/)) {
            v = substr(x, RSTART + 2, RLENGTH - 3); x = substr(x, RSTART + RLENGTH)
            if (v in setof) owner[setof[v]] = owner[setof[v]] " " tg
          }
        }
      }
    }
    for (c = 1; c <= n; c++) {
      m = split(owner[c], os, " ")
      if (m == 0) { m = 1; os[1] = "-" }
      first = (cname[c] == "set" || owner[c] != "") ? 2 : 1
      for (j = first; j <= cargs[c]; j++) {
        x = carg[c, j]
        for (o = 1; o <= m; o++) {
          if (x ~ /\.(cpp|c)$/) print "S " d " " os[o] " " x
          else if (x ~ /^corvane_[a-z0-9_]+$/ && x != os[o]) print "N " d " " os[o] " " x
        }
      }
    }
  }'

found=$(
  {
    # Every file of the tree, then every include and CMake entry of the lower areas.
    find Classes platform tools -type f | sed 's/^/F /'
    grep -rHoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' "${lower[@]}" \
      --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' | sed 's/^/I /'
    # Every list's targets; the sources and links of the lists of Classes.
    find Classes platform tools -name CMakeLists.txt | while read -r l; do
      if [[ $l == Classes/* ]]; then
        sed 's/#.*//' "$l" | awk -v d="$(dirname "$l")" "$lists_awk"
      else
        sed 's/#.*//' "$l" | awk -v d="$(dirname "$l")" "$lists_awk" | grep '^T ' || true
      fi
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
    # The area of a target: the folder that defines it; of "-", the list that names it.
    function area(t, d) { return (t in target) ? target[t] : d }
    $1 == "F" { file[$2] = 1; next }
    $1 == "T" { target[$2] = $3; next }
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
    $1 == "S" || $1 == "N" { entry[++ne] = $0 }
    END {
      for (i = 1; i <= ne; i++) {
        split(entry[i], w, " "); d = w[2]; t = w[3]; e = w[4]
        a = area(t, d); who = (t == "-") ? d "/CMakeLists.txt" : t " (" a ")"
        if (w[1] == "N") {
          if (!(e in target)) continue
          # A lower list names no upper target, whatever it does with it.
          if (rank(d "/x") < 5 && rank(target[e] "/x") > rank(d "/x")) print d "/CMakeLists.txt names " e
          if (t != "-" && rank(a "/x") < 5 && rank(target[e] "/x") > rank(a "/x")) print who " links " e
        } else {
          p = norm(d "/" e)
          if (rank(p) > rank(a "/x") && rank(a "/x") < 5) print who " compiles " p
          if (rank(p) < rank(a "/x") && rank(p) > 0) print who " compiles " p " of a lower layer"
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
