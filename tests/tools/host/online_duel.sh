#!/bin/sh
# Two hosts, each with a save folder of its own (a copy of save/continue for a, player Wren,
# and of save/duel for b, player Sable), their own seeds, and b's input 9 frames later up to
# the online top, duel through one running corvane-service as two players would: a first run
# of each goes online once and shows its player ID; then both continue, go online again, enter
# each other's ID, meet, the parent picks the rule, both look at their team and get ready, and
# the battle is fought through the command menus to its end and its result: a with Fight every
# turn, b first with an order of a skill (online_duel_orders_input.txt), which costs its MP,
# then with Fight (in kill mode b only fights); under the any-opponent rule, which allows one
# member change, b swaps its standby monster in for its third one in its second turn
# (online_duel_swap_input.txt), and both traces tell who is seated before and after. Each shows its own name and the other's; both traces must tell the same duel turn by
# turn (the draws and the seed, the commands of each turn, every monster's HP and MP, and the
# hash of the battle's state, told from the parent's side).
#   duel    without faults; the service is stopped and started again on its folder between the
#           first runs and the duel and once more after it, and the second duel of the same two
#           still finds both accounts; the player ID entry shows the opponent among the recent
#           ones after the first duel. The second duel is fought under the custom rule, whose
#           first choices allow every member change: b swaps as under the any-opponent rule
#   faults  the same with the service holding back its message answers
#   drops   the same delays, and the document store's answers lost on the way (the service
#           pops or reads, then cuts the connection): a lost matching notice or message notice
#           is made up by the next poll of matching or message ids. Only those: any failed
#           request of the online client itself ends the search or the battle with the
#           connection error notice, so no duel goes on through one.
#   kill    one host is killed in the second turn: the other finishes against the computer and
#           shows the disconnection
#   any     both search any opponent instead (online_search_input.txt), meet under the fixed
#           rule and fight it out; the winner's and the loser's results against any opponent
#           count up in their saves, the service answers the result with points unchanged, and
#           the recent opponents stay as they were (only a battle by ID adds one)
#   ranked  the same through the ranked search, each account given 120 points held since long
#           ago in the service's database between the first runs and the duel (new accounts at
#           0 have nothing at stake, ranked-results.md): the service moves the winner's points
#           up and the loser's down by the same step, and each save keeps the points it gave;
#           then each side opens the ranking board from the ranked search, whose own row shows
#           those points at the rank they take among the catalogue's ranked players
#   any_drops, ranked_drops  any and ranked with the delays and lost answers of drops
#   wide    as any, but b searches only once a's first search ran out (b's script waits for a
#           SIGUSR1, sent once a's trace asks for the wider search): a is asked to search
#           wider and does, b's search meets that one (and not the one a gave up), and the
#           duel is counted as in any
# Usage: online_duel.sh HOST SERVICE DATA WORK INPUT_DIR SETTINGS duel|faults|drops|kill|any|ranked|wide|any_drops|ranked_drops
set -u
host="$1"
service="$2"
data="$3"
work="$4"
inputs="$5"
settings="$6"
mode="$7"
# The match kind; a _drops mode adds the faults of drops to it.
kind="${mode%_drops}"
fail() {
  echo "online_duel: $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work/cert"
# The catalogue's seeds the data builder wrote beside the game's data; a ranked duel's copy
# sets the configuration's last switch, which shows the ranked search's button to the board.
seeds="$(cd "$data" && pwd)/service"
if [ "$kind" = ranked ]; then
  cp -r "$seeds" "$work/seeds" || fail "no seeds in $seeds"
  sed -i '1s/,[0-9]*$/,1/' "$work/seeds/config.csv"
  seeds="$work/seeds"
fi
{ cat "$settings"; echo "seeds = $seeds"; } >"$work/service.conf"
# The hosts run flat out: a ranked duel of a minute's frames takes seconds.
[ "$kind" = ranked ] && echo "shortest_duel_seconds = 1" >>"$work/service.conf"
if [ "$mode" = faults ] || [ "$mode" = drops ] || [ "$kind" != "$mode" ]; then
  # The message traffic of the meeting and the first turns held back.
  cat >>"$work/service.conf" <<EOF
fault = delay custom/corvane/sendmessage 12 400
fault = delay custom/corvane/getmessageid 12 250
fault = delay custom/corvane/receivemessage 12 300
fault = delay custom/corvane/requestrival 1 800
EOF
fi
if [ "$mode" = drops ] || [ "$kind" != "$mode" ]; then
  # The store is read every frame: the first read is held while notices pile up, so that the
  # lost answers after it carry some. The first listener lost, its matching reads lost.
  cat >>"$work/service.conf" <<EOF
fault = drop store/listen 1
fault = drop store/matching 20
fault = delay store/pop 1 1500
fault = drop store/pop 40
EOF
fi
pids=""
service_pid=""
cleanup() {
  for p in $pids $service_pid; do kill "$p" 2>/dev/null; done
}
trap cleanup EXIT
start_service() {  # on the same folder each time: its database and certificate stay
  # The background start truncates the output late: the last service's lines must not pass
  # for this one's.
  rm -f "$work/service.out"
  "$service" --settings "$work/service.conf" --folder "$work/cert" >"$work/service.out" 2>&1 &
  service_pid=$!
  tries=0
  while ! grep -q '^certificate ' "$work/service.out" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$service_pid" 2>/dev/null; then
      cat "$work/service.out"
      fail "the service did not start"
    fi
    sleep 0.1
  done
  url=$(sed -n 's/^url //p' "$work/service.out")
  cert=$(sed -n 's/^certificate //p' "$work/service.out")
  [ -n "$url" ] && [ -n "$cert" ] || fail "the service told no URL or certificate"
}
start_service
run() {  # SIDE FRAMES INPUT [more options]: runs in the background, the trace in SIDE.out
  side="$1"; frames="$2"; input="$3"; shift 3
  seed=7
  [ "$side" = b ] && seed=11
  "$host" --data "$data" --save "$work/$side" --frames "$frames" --seed "$seed" --input "$input" \
    --service "$url" --service-certificate "$cert" --service-settings "$settings" "$@" >"$work/$side.out" 2>&1 &
}

# The first run of each side: online once, its player ID shown on the online top.
for side in a b; do
  mkdir -p "$work/$side"
  save=continue
  [ "$side" = b ] && save=duel
  cp "$data/save/$save/savedata" "$work/$side/savedata" || fail "no sample save $data/save/$save/savedata"
  # One script a side: rewriting a shared one under the running first side empties its input.
  sed "s/PEER_ID/0/" "$inputs/online_duel_input.txt" >"$work/${side}_first_input.txt"
  run "$side" 650 "$work/${side}_first_input.txt"
  eval "pid_$side=\$!"
  pids="$pids $!"
done
wait "$pid_a" || { cat "$work/a.out"; fail "the first run of a exited with $?"; }
wait "$pid_b" || { cat "$work/b.out"; fail "the first run of b exited with $?"; }
for side in a b; do
  id=$(sed -n 's/.*online: top, player ID \([0-9,]*\),.*/\1/p' "$work/$side.out" | head -1 | tr -d ,)
  [ -n "$id" ] || { cat "$work/$side.out"; fail "$side never showed its player ID"; }
  eval "id_$side=$id"
done
[ "$id_a" != "$id_b" ] || fail "both sides have the player ID $id_a"
echo "online_duel: player IDs a $id_a, b $id_b"
cp "$work/a.out" "$work/a.first.out"
cp "$work/b.out" "$work/b.first.out"
restart_service() {  # [SQL ANSWER]: the accounts and records must outlive a stop and a start
  # of the service; SQL, when given, runs on its database in between and must answer ANSWER
  kill -TERM "$service_pid"
  wait "$service_pid" || { cat "$work/service.out"; fail "the service stopped with $?"; }
  [ -s "$work/cert/service.db" ] || fail "the service left no database in its folder"
  if [ -n "${1:-}" ]; then
    command -v sqlite3 >/dev/null || fail "no sqlite3 (scripts/deps.sh installs it) to give the ranked accounts points"
    [ "$(sqlite3 "$work/cert/service.db" "$1")" = "${2:-}" ] || fail "the service's database took no points"
  fi
  start_service
  echo "online_duel: the service started again on its folder"
}
[ "$mode" = duel ] && restart_service
if [ "$kind" = ranked ]; then
  # Both players' accounts at stake: 120 points, held since the clock's start.
  restart_service "INSERT OR REPLACE INTO stage_points SELECT friend_code, 120 FROM display_codes
      WHERE CAST(display AS TEXT) IN ('$id_a', '$id_b');
    INSERT OR REPLACE INTO stake_since SELECT friend_code, 0 FROM display_codes
      WHERE CAST(display AS TEXT) IN ('$id_a', '$id_b');
    SELECT count(*) FROM stake_since JOIN stage_points USING(owner) WHERE point = 120;" 2
fi

search=""
[ "$kind" = any ] || [ "$kind" = wide ] && search=415
[ "$kind" = ranked ] && search=459
script() {  # PEER_ID: a side's duel script, by that ID or through the mode's search
  if [ -z "$search" ]; then
    sed "s/PEER_ID/$1/" "$inputs/online_duel_input.txt"
  else
    sed -n '1,/^640 wait/p' "$inputs/online_duel_input.txt"
    # The ranked search with its board explains itself first, once a save: OK.
    sed "s/SEARCH_Y/$search/" "$inputs/online_search_input.txt" |
      if [ "$kind" = ranked ]; then
        sed 's/^\(661 up .*\)$/\1\n680 wait 3000 AnybodyRank, explanation\n690 down 0 270 601\n691 up 0 270 601/'
      else
        cat
      fi
    sed -n '/^870 wait/,$p' "$inputs/online_duel_input.txt" | sed '/recent opponents 1/d'
    # Back on the ranked search: its ranking board, once it shows the own row.
    if [ "$kind" = ranked ]; then
      printf '%s\n' "2080 wait 3000 AnybodyRank, usable" "2100 down 0 270 855" "2101 up 0 270 855" \
        "2110 wait 3000 ranking board, own rank"
    fi
  fi
}
# The standard rule a duel by ID is fought under refuses every member change; the search's
# rule allows one.
swap=""
[ -n "$search" ] && swap="$inputs/online_duel_swap_input.txt"
orders() {  # b orders a skill in its first turn instead of fighting, unless it is to be killed,
  # and swaps in its second where the rule allows it
  if [ "$mode" = kill ]; then
    cat
    return
  fi
  awk -v orders="$inputs/online_duel_orders_input.txt" -v swap="$swap" '
    /^[0-9]+ / && ($1 == 975 || $1 == 976) {
      while (!done && (getline line < orders) > 0) if (line !~ /^#/) print line
      done = 1
      next
    }
    swap != "" && /^[0-9]+ / && ($1 == 1065 || $1 == 1066) {
      while (!swapped && (getline line < swap) > 0) if (line !~ /^#/) print line
      swapped = 1
      next
    }
    swap != "" && /^[0-9]+ / && $1 > 1066 { $1 = $1 + 390; print; next }
    /^[0-9]+ / && $1 > 976 { $1 = $1 + 240 }
    { print }'
}
late() {  # in wide mode b's search begins once a's first one ran out: a's trace tells it, and
  # duel_once signals b then (the limit only bounds a signal that never comes)
  if [ "$mode" = wide ]; then
    sed 's/^\(700 wait .*\)$/\1\n705 wait 100000 host: signal USR1/'
  else
    cat
  fi
}
inputs() {  # [FILTER]: the duel's scripts of both sides, each through FILTER (default cat)
  filter="${1:-cat}"
  # Each side's script enters the other's ID; a fights every turn, b gives an order.
  script "$id_b" | $filter >"$work/a_input.txt"
  # b comes to the field 9 frames later: the game seeds its numbers from the clock there, so the
  # sides draw differently.
  script "$id_a" | $filter | late | orders | awk '/^[0-9]+ / && $1 < 640 { $1 = $1 + 9 } { print }' >"$work/b_input.txt"
}
inputs
more=0
[ "$mode" = wide ] && more=2500
more_b=0
[ -n "$swap" ] && more_b=150
if [ "$mode" = kill ]; then
  # b gives no order in the second turn: it is killed at that command menu.
  sed -i '/^990 wait/q' "$work/b_input.txt"
fi
duel_once() {  # ROUND: one duel of the two sides, checked
  round=$1
  shots_a=""
  shots_b=""
  if [ -n "${CORVANE_DUEL_SHOTS:-}" ]; then
    shots_a="--screenshots $CORVANE_DUEL_SHOTS/a --every ${CORVANE_DUEL_EVERY:-30}"
    shots_b="--screenshots $CORVANE_DUEL_SHOTS/b --every ${CORVANE_DUEL_EVERY:-30}"
  fi
  # shellcheck disable=SC2086
  run a "${CORVANE_DUEL_FRAMES:-$((2140 + more))}" "$work/a_input.txt" $shots_a
  pid_a=$!
  # shellcheck disable=SC2086
  run b "${CORVANE_DUEL_FRAMES:-$((2380 + more + more_b))}" "$work/b_input.txt" $shots_b
  pid_b=$!
  pids="$pid_a $pid_b"
  if [ "$mode" = wide ]; then
    # No count of frames tells when a's first search ends: the two hosts' frames run at their
    # own pace, and an idle one runs faster than a searching one.
    tries=0
    until grep -q -F "front BeforeWindowFromToAnybody, wider search asked" "$work/a.out" 2>/dev/null; do
      tries=$((tries + 1))
      if [ "$tries" -gt 1200 ] || ! kill -0 "$pid_a" 2>/dev/null; then
        cat "$work/a.out"
        fail "a's first search never ran out"
      fi
      sleep 0.1
    done
    kill -USR1 "$pid_b"
    echo "online_duel: a's first search ran out, b searches"
  fi
  if [ "$mode" = kill ]; then
    # b goes away without a word once the second turn's menu is up.
    tries=0
    until grep -q "duel: command menu ready, turn 1" "$work/b.out" 2>/dev/null; do
      tries=$((tries + 1))
      if [ "$tries" -gt 600 ] || ! kill -0 "$pid_b" 2>/dev/null; then
        cat "$work/b.out"
        fail "b never reached the second turn"
      fi
      sleep 0.1
    done
    kill -KILL "$pid_b"
    wait "$pid_b" 2>/dev/null
    echo "online_duel: b killed in its second turn"
  else
    wait "$pid_b" || { cat "$work/b.out"; fail "the duel run of b exited with $?"; }
  fi
  wait "$pid_a" || { cat "$work/a.out"; fail "the duel run of a exited with $?"; }
  pids=""

  # What a duel tells, without the frame numbers: the same on both sides while both play.
  duel() { sed -n 's/^\[frame [0-9]*\] \(duel: \(draws,\|commands \|turn \|seated, \).*\)/\1/p' "$work/$1.out"; }
  for side in a b; do
    out="$work/$side.out"
    for w in "corvane: scene entered: SceneBattle" "duel: command menu ready, turn 1" "duel: commands 1, parent"; do
      grep -q -F -- "$w" "$out" || { [ "$mode" = kill ] && [ "$side" = b ]; } || { cat "$out"; fail "$side: missing from the trace: $w"; }
    done
  done
  duel a >"$work/a.duel"
  duel b >"$work/b.duel"
  if [ "$mode" = kill ]; then
    # Up to where b went, a told the same duel.
    n=$(wc -l <"$work/b.duel")
    [ "$n" -ge 2 ] || fail "b told no duel before it went"
    head -n "$n" "$work/a.duel" | cmp -s - "$work/b.duel" || { diff "$work/a.duel" "$work/b.duel"; fail "the sides differ before b went"; }
    for w in "duel: the computer plays the opponent" "battle: " "corvane: scene entered: SceneWiFiTop"; do
      grep -q -F -- "$w" "$work/a.out" || { cat "$work/a.out"; fail "a: missing after b went: $w"; }
    done
    echo "online_duel: a finished against the computer after b went ($n duel lines shared)"
    exit 0
  fi
  cmp -s "$work/a.duel" "$work/b.duel" || { diff "$work/a.duel" "$work/b.duel"; fail "the sides tell different duels"; }
  # The sides drew different values (so the parent is the one of the greater), and both seed
  # the battle with the parent's.
  draws=$(grep -m1 "^duel: draws" "$work/a.duel")
  parent_draw=$(echo "$draws" | sed -n 's/.*parent \([0-9]*\), child \([0-9]*\), seed \([0-9]*\)/\1/p')
  child_draw=$(echo "$draws" | sed -n 's/.*parent \([0-9]*\), child \([0-9]*\), seed \([0-9]*\)/\2/p')
  seed=$(echo "$draws" | sed -n 's/.*seed \([0-9]*\)$/\1/p')
  [ -n "$seed" ] && [ "$parent_draw" != "$child_draw" ] && [ "$parent_draw" -gt "$child_draw" ] && [ "$seed" = "$parent_draw" ] ||
    fail "the parent and the seed do not follow the draws: $draws"
  # Each side's own name on its plate, the other's on the other.
  grep -q -F "duel: names, own Wren, peer Sable" "$work/a.out" || fail "a: the names of the duel"
  grep -q -F "duel: names, own Sable, peer Wren" "$work/b.out" || fail "b: the names of the duel"
  turns=$(grep -c "^duel: commands" "$work/a.duel")
  [ "$turns" -ge 2 ] || fail "only $turns turns were fought"
  # Fighting costs no MP: a monster with less MP after the first turn cast b's skill.
  mp() { grep "^duel: turn $1," "$work/a.duel" | sed 's/, state.*//' | tr ' ' '\n' | sed -n 's/^[0-9]*\/\([0-9]*\)x*$/\1/p'; }
  mp 0 >"$work/mp0"
  mp 1 >"$work/mp1"
  paste "$work/mp0" "$work/mp1" | awk '$2 < $1 { cast = 1 } END { exit !cast }' ||
    fail "no monster paid MP in the first turn: b's skill was not cast"
  # b's kinds are 12 2 21 with Bramble (kind 21) seated, and 12 2 22 once Gale (kind 22) took its
  # place; without a swap the seated monsters are told once.
  seated=$(grep -c "^duel: seated" "$work/a.duel")
  if [ -n "$swap" ]; then
    grep -q -F "battle menu: menus 1, command 5" "$work/b.out" || fail "b gave no swap command"
    [ "$seated" -eq 2 ] && grep -m1 "^duel: seated" "$work/a.duel" | grep -q " 12 2 21\(,\|$\)" &&
      grep "^duel: seated" "$work/a.duel" | tail -1 | grep -q " 12 2 22\(,\|$\)" ||
      { grep "^duel: seated" "$work/a.duel"; fail "the duel does not tell b's swap"; }
  else
    [ "$seated" -eq 1 ] || { grep "^duel: seated" "$work/a.duel"; fail "the seated monsters changed without a swap"; }
  fi
  # One side won, the other lost, and both went back to the online top.
  won=$(grep -l -F "battle: won" "$work/a.out" "$work/b.out" | wc -l)
  lost=$(grep -l -F "battle: lost" "$work/a.out" "$work/b.out" | wc -l)
  [ "$won" -eq 1 ] && [ "$lost" -eq 1 ] || fail "wanted one winner and one loser, got $won won and $lost lost"
  winner=a
  loser=b
  grep -q -F "battle: won" "$work/b.out" && { winner=b; loser=a; }
  # The records each save keeps, as the host tells them at its end: before the duel (the first
  # run) and after it. Fields: 1 won and 2 lost against any opponent, 3 ranked points, 4 ranked
  # wins, 5 wins, 6 recent opponents.
  record() {  # SIDE first|duel FIELD
    out="$work/$1.out"
    [ "$2" = first ] && out="$work/$1.first.out"
    sed -n 's/^host: online records, any opponent won \([0-9]*\) lost \([0-9]*\), ranked points \([0-9]*\) won \([0-9]*\), won \([0-9]*\), recent opponents \([0-9]*\)$/\1 \2 \3 \4 \5 \6/p' \
      "$out" | cut -d' ' -f"$3"
  }
  grown() {  # SIDE FIELD BY: the field grew by BY with the duel
    before=$(record "$1" first "$2")
    after=$(record "$1" duel "$2")
    [ -n "$before" ] && [ -n "$after" ] && [ "$after" -eq $((before + $3)) ]
  }
  recorded() {  # SIDE: the points the service answered the result with, and their change
    sed -n 's/.*front AfterResult, recorded, service points \(-*[0-9]*\), change \(-*[0-9]*\)$/\1 \2/p' "$work/$1.out" | head -1
  }
  if [ -n "$search" ]; then
    for side in a b; do
      [ -n "$(recorded $side)" ] || { cat "$work/$side.out"; fail "$side: the result was not recorded at the service"; }
      grown "$side" 6 0 || fail "$side: a search's duel changed the recent opponents"
    done
    set -- $(recorded "$winner") $(recorded "$loser")
    echo "online_duel: $mode: the service answered the winner $winner with $1 ($2), the loser $loser with $3 ($4)"
    if [ "$mode" = wide ]; then
      grep -q -F "front BeforeWindowFromToAnybody, wider search asked" "$work/a.out" || fail "a was not asked to search wider"
      grep -q -F "front BeforeWindowFromToAnybody, wider search asked" "$work/b.out" && fail "b's search, begun while a's wide one ran, found nobody"
      grep -q -F 'wait for "host: signal USR1" ran out' "$work/b.out" && fail "b's wait for a's first search to run out ran out"
    fi
    if [ "$kind" != ranked ]; then
      grown "$winner" 1 1 && grown "$winner" 2 0 && grown "$loser" 1 0 && grown "$loser" 2 1 ||
        fail "the results against any opponent did not count the duel"
      grown "$winner" 5 1 && grown "$loser" 5 0 || fail "the wins did not count the duel"
      [ "$2" = 0 ] && [ "$4" = 0 ] || fail "a match against any opponent moved points: $2 and $4"
      grown "$winner" 3 0 && grown "$loser" 3 0 || fail "a match against any opponent moved the ranked points"
    else
      # Both at 120, at stake: the winner gains the step, the loser loses it (the client
      # holds the points after the change).
      [ "$1" = 150 ] && [ "$2" = 30 ] && [ "$3" = 90 ] && [ "$4" = -30 ] ||
        fail "the ranked points of two accounts at 120 moved to $1 ($2) for the winner and $3 ($4) for the loser"
      [ "$(record "$winner" duel 3)" = "$1" ] && [ "$(record "$loser" duel 3)" = "$3" ] ||
        fail "the saves do not keep the ranked points the service gave"
      grown "$winner" 4 1 && grown "$loser" 4 0 || fail "the ranked wins did not count the duel"
      # Each side's own row on the ranking board: the points the service holds, at the rank
      # they take behind every catalogue player and the other side of more points (the winner
      # holds more than the loser).
      for side in a b; do
        points=$(record "$side" duel 3)
        other=$(record "$([ "$side" = a ] && echo b || echo a)" duel 3)
        row=$(sed -n 's/.*ranking board, own rank \([0-9]*\), points \(-*[0-9]*\)$/\1 \2/p' "$work/$side.out" | tail -1)
        above=$(awk -F, -v p="$points" '$4 + 0 > p + 0 { n++ } END { print n + 0 }' "$data/service/ranking.csv")
        [ "$other" -gt "$points" ] && above=$((above + 1))
        [ -n "$points" ] && [ "$row" = "$((above + 1)) $points" ] ||
          fail "$side: the ranking board's own row is '$row' (rank, points), the service holds $points at rank $((above + 1))"
        echo "online_duel: $side's own row on the ranking board: rank $((above + 1)), $points points"
      done
      for side in a b; do
        grown "$side" 1 0 && grown "$side" 2 0 || fail "$side: a ranked match changed the results against any opponent"
      done
    fi
  fi
  for side in a b; do
    grep -q -F "duel: the computer plays the opponent" "$work/$side.out" && fail "$side: the opponent was handed to the computer"
    if [ -z "$search" ]; then
      # The opponent is among the recent ones after the duel, not before.
      before=$(sed -n '/scene entered: SceneBattle/q;p' "$work/$side.out" | grep -c "online: player ID entry, recent opponents $((round - 1))")
      after=$(sed -n '/scene entered: SceneBattle/,$p' "$work/$side.out" | grep -c "online: player ID entry, recent opponents 1")
      [ "$before" -ge 1 ] && [ "$after" -ge 1 ] || fail "$side: the recent opponents do not show the opponent after the duel"
    fi
    grep -q -F "corvane: scene entered: SceneBattle" "$work/$side.out" || fail "$side: no battle"
    sed -n '/scene entered: SceneBattle/,$p' "$work/$side.out" | grep -q "corvane: save: saved" ||
      fail "$side: the game was not saved after the duel"
  done
  echo "online_duel: $mode: $turns turns told the same on both sides, one won and one lost"
}
duel_once 1
if [ "$mode" = duel ]; then
  # The same two duel again on the saves the first duel left, under the custom rule: the
  # parent taps its row, the third of the rule sets' list, once the window has slid in (it
  # takes no tap before), and decides a little later; the child's waiting window has nothing
  # at either place. The rule's first choices allow every member change, and b swaps.
  restart_service
  cp "$work/a.out" "$work/a.first.out"
  cp "$work/b.out" "$work/b.first.out"
  custom() { sed -e 's/^800 down 0 270 894$/800 down 0 270 544\n801 up 0 270 544\n815 down 0 270 894/' -e 's/^801 up 0 270 894$/816 up 0 270 894/'; }
  swap="$inputs/online_duel_swap_input.txt"
  more_b=150
  inputs custom
  duel_once 2
fi
