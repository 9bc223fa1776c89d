#!/usr/bin/env bash
# A running corvane-service attacked from outside as a hostile player would, with curl: each
# row of the table below is one attack and the answer that must come. Then the attacks on the
# connections (silent and slow peers, huge headers, old TLS) and on the port.
# Usage: attacks.sh SERVICE SETTINGS WORK
set -u
service="$1"
settings="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work/cert"
cp "$settings" "$work/service.conf"
# The ranked rule as deployed, but for its two times: the battles here last seconds, and the
# accounts are made here.
printf '%s\n' "shortest_duel_seconds = 2" "new_account_seconds = 0" >>"$work/service.conf"
"$service" --settings "$work/service.conf" --folder "$work/cert" >"$work/service.out" 2>"$work/service.err" &
pid=$!
holders=""
trap 'kill $holders "$pid" 2>/dev/null' EXIT
tries=0
while ! grep -q '^certificate ' "$work/service.out" 2>/dev/null; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "attacks: the service did not start" >&2
    cat "$work/service.err" >&2
    exit 1
  fi
  sleep 0.1
done
url=$(sed -n 's/^url //p' "$work/service.out")
cert=$(sed -n 's/^certificate //p' "$work/service.out")
port=${url#https://127.0.0.1:}
port=${port%%/*}
setting() { sed -n "s/^$1 *= *//p" "$settings"; }
key=$(setting client_key)
secret=$(setting client_secret)
version=$(setting interface_version)
failures=0
fail() {
  echo "attacks: $*" >&2
  failures=$((failures + 1))
}

# The body of fields NAME VALUE ...: each a 4-byte big-endian length and the bytes.
length() { printf "\\$(printf %03o $(($1 >> 24 & 255)))\\$(printf %03o $(($1 >> 16 & 255)))\\$(printf %03o $(($1 >> 8 & 255)))\\$(printf %03o $(($1 & 255)))"; }
fields() {
  while [ $# -ge 2 ]; do
    length ${#1}; printf %s "$1"
    length ${#2}; printf %s "$2"
    shift 2
  done
}
# post PATH TOKEN NAME VALUE ...: the raw reply body on stdout.
post() {
  local path="$1" token="$2"
  shift 2
  fields "$@" >"$work/body.$BASHPID"
  curl -s --max-time 5 --cacert "$cert" -H "X-Client-Key: $key" -H "X-Client-Secret: $secret" \
    -H "X-Interface-Version: $version" ${token:+-H "Authorization: Bearer $token"} \
    --data-binary @"$work/body.$BASHPID" "$url/$path"
}
# signin NAME: logs NAME in with a new nonce; sets NAME_token. account NAME: registers first.
signin() {
  local uuid="attack-uuid-$1" nonce="$work/nonce.$BASHPID" code digest
  code=$(eval echo "\$$1_code")
  post nonce "" Friend-Code "$code" | tail -c 16 >"$nonce"
  sleep "${nonce_wait:-0}"
  digest=$({ cat "$nonce"; printf %s "$uuid" | sha256sum | cut -c1-64 | tr -d '\n'; } | sha256sum | cut -c1-64)
  eval "$1_token=$(post login "" Friend-Code "$code" Digest "$digest" | tail -c 48 | tr -cd 0-9a-f)"
}
account() {
  eval "$1_code=$(post register "" UUID "attack-uuid-$1" | tail -c 12 | tr -cd 0-9)"
  signin "$1"
}
account a
account b
[ -n "$a_token" ] && [ -n "$b_token" ] || { echo "attacks: no login" >&2; exit 1; }
post file/upload "$b_token" Owner "$b_code" Name master.dat Data "b's own" >/dev/null
post store/listen "$b_token" Key rb >/dev/null

# what | path | as | fields | the answer holds
while IFS='|' read -r what path as args answer; do
  [ -n "$what" ] || continue
  token=$(eval echo "\$${as}_token")
  eval "set -- $args"
  reply=$(post "$path" "$token" "$@" | tr -d '\000-\010\016-\037')
  case "$reply" in
    *"$answer"*) ;;
    *) fail "$what: \"$reply\" where \"$answer\" belongs" ;;
  esac
done <<EOF
upload as another|file/upload|a|Owner $b_code Name master.dat Data forged|OTHER_CLIENT
upload a common file|file/upload|a|Owner '' Name master.dat Data forged|OTHER_CLIENT
download another's|file/download|a|Owner $b_code Name master.dat|OTHER_CLIENT
another's matching|store/matching|a|Key rb|OTHER_CLIENT
another's notices|store/pop|a|Friend-Code $b_code|OTHER_CLIENT
a quoted id|file/download|a|Owner "x' OR '1'='1" Name master.dat|USER_NOT_EXIST
a win claimed at once|custom/corvane/startaibattle|a||
 then its record|custom/corvane/recordairesult|a|Battle-Result 1|INVALID_DATA
the owner's file kept|file/download|b|Owner $b_code Name master.dat|b's own
the owner's listener kept|store/listen|b|Key rb|Text
EOF

# --- matching and nonces ---
# A nonce flood for B from four other addresses, each on one kept connection (thousands a
# second; 200,000 nonces and 30 s at most), lands nonces between each of B's nonces and its
# login: B signs in 40 times of 40.
fields Friend-Code "$b_code" >"$work/flood.body"
yes "url = \"$url/nonce\"" | head -n 200000 >"$work/flood.urls"
floods=""
for from in 127.0.0.2 127.0.0.3 127.0.0.4 127.0.0.5; do
  timeout 30 curl -s --max-time 5 --interface "$from" --cacert "$cert" -H "X-Client-Key: $key" \
    -H "X-Client-Secret: $secret" -H "X-Interface-Version: $version" --data-binary @"$work/flood.body" \
    -K "$work/flood.urls" -o /dev/null -w '%{stderr}%{http_code}\n' 2>"$work/flood.$from" >/dev/null &
  floods="$floods $!"
done
holders="$floods"
sleep 0.3
refused=0
for _ in $(seq 40); do
  b_token=""
  nonce_wait=0.02 signin b
  [ -n "$b_token" ] || refused=$((refused + 1))
done
for flood in $floods; do kill -0 "$flood" 2>/dev/null || fail "a nonce flood ended before B's sign-ins did"; done
kill $floods 2>/dev/null
wait $floods 2>/dev/null
holders=""
landed=$(cat "$work"/flood.127.* | grep -c '^200$')
[ "$refused" -eq 0 ] || fail "$refused of B's 40 sign-ins refused during a nonce flood from four addresses"
[ "$landed" -ge 400 ] || fail "the nonce flood landed only $landed nonces, too few to tell"
# One live search an account: a new one ends the last. A request id seen on the way lets
# nobody else hear of its match.
account c
rival() { post custom/corvane/requestrival "$1" Type 1 Display-Friend-Code "" Expand-Search 0 Time-Out 30 \
  Battle-Name duel | tail -c 33; }
first=$(rival "$a_token")
for _ in $(seq 20); do last=$(rival "$a_token"); done
case "$(post custom/corvane/getmatchingid "$a_token" Request-Id "$first")" in
  *INVALID_DATA*) ;;
  *) fail "an account's replaced search still answered" ;;
esac
post store/listen "$a_token" Key "$last" >/dev/null
post store/listen "$b_token" Key "$last" >/dev/null
rival "$c_token" >/dev/null
case "$(post store/matching "$a_token" Key "$last")" in
  *'"m'*) ;;
  *) fail "the searching player's listener heard nothing of the match" ;;
esac
case "$(post store/matching "$b_token" Key "$last")" in
  *'"m'*) fail "another player's listener on the request id heard the match" ;;
esac
# --- end matching and nonces ---

# hold ADDRESS [slow]: a connection from ADDRESS, silent for 8 s, or sending a byte every 0.2 s.
hold() {
  perl -MIO::Socket::INET -e '
    my ($port, $from, $slow) = @ARGV;
    my $s = IO::Socket::INET->new(PeerAddr => "127.0.0.1", PeerPort => $port, LocalAddr => $from) or exit 1;
    if ($slow) { for (1 .. 40) { print $s "\x16"; select(undef, undef, undef, 0.2); } } else { sleep 8; }' \
    "$port" "$1" "${2:-}" 2>/dev/null
}
# 64 silent and slow connections of two other addresses: a normal request is still answered
# within a second.
for n in $(seq 32); do
  hold 127.0.0.7 &
  holders="$holders $!"
  hold 127.0.0.8 slow &
  holders="$holders $!"
done
sleep 0.5
start=$(date +%s%N)
case "$(post store/pop "$a_token" Friend-Code "$a_code" | tr -d '\000-\037')" in
  *Error*) fail "a request beside 64 held connections: refused" ;;
esac
[ $(( ($(date +%s%N) - start) / 1000000 )) -lt 1000 ] || fail "a request beside 64 held connections took a second or more"
kill $holders 2>/dev/null
holders=""

# Headers far larger than any request: refused at the head's bound (8 KiB), never served.
head -c 6000000 /dev/zero | tr '\0' 'h' | fold -w 7000 | sed 's/^/X-Filler: /' >"$work/headers"
code=$(curl -s -o /dev/null -w '%{http_code}' --max-time 10 --cacert "$cert" -H @"$work/headers" \
  --data-binary x "$url/register")
case "$code" in 431 | 000) ;; *) fail "6 MB of headers answered $code" ;; esac
# 32 connections of one address sending header lines of 5 bytes, again and again for 5 s: each
# is refused at its head's bound of lines, so the service's memory stays under its ceiling
# (448 MiB) and it serves on.
title=$(setting title_code)
flood_end=$((SECONDS + 5))
floods=""
for n in $(seq 32); do
  (while [ "$SECONDS" -lt "$flood_end" ]; do
    { printf 'POST /%s/register HTTP/1.1\r\nHost: 127.0.0.1\r\n' "$title"; yes $'a:b\r' | head -n 1000000; } |
      timeout 5 openssl s_client -quiet -bind 127.0.0.9:0 -connect "127.0.0.1:$port" -CAfile "$cert" >/dev/null 2>&1
  done) &
  floods="$floods $!"
done
holders="$floods"
sleep 2.5
case "$(post nonce "" Friend-Code "$a_code" | tr -d '\000-\037')" in
  *Nonce*) ;;
  *) fail "a request during a flood of header lines: not answered" ;;
esac
wait $floods 2>/dev/null
holders=""
peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status")
echo "attacks: the service's peak resident memory after a flood of header lines: $((peak / 1024)) MiB"
[ -n "${ATTACKS_MEMORY_REPORT_ONLY:-}" ] || [ "$((peak / 1024))" -lt 448 ] ||
  fail "a flood of header lines took the service's memory to $((peak / 1024)) MiB, past its 448 MiB"
kill -0 "$pid" 2>/dev/null || fail "the service ended under a flood of header lines"
# TLS below 1.2 is refused; 1.2 is served.
curl -s -o /dev/null --max-time 5 --cacert "$cert" --tls-max 1.1 "$url/register" && fail "TLS 1.1 served"
curl -s -o /dev/null --max-time 5 --cacert "$cert" --tlsv1.2 --tls-max 1.2 "$url/register" || fail "TLS 1.2 refused"
# A second service on the same port is refused, not given half the connections.
mkdir -p "$work/cert2"
timeout 3 "$service" --settings "$work/service.conf" --folder "$work/cert2" --port "$port" >"$work/second.out" 2>&1
grep -q "not bound" "$work/second.out" || fail "a second service on port $port: $(cat "$work/second.out")"
# --- results and bounds per account and address ---
# from ADDRESS PATH TOKEN NAME VALUE ...: post as a peer on another loopback address.
from() {
  local address="$1" path="$2" token="$3" body="$work/body.$BASHPID"
  shift 3
  fields "$@" >"$body"
  curl -s --max-time 5 --interface "$address" --cacert "$cert" -H "X-Client-Key: $key" -H "X-Client-Secret: $secret" \
    -H "X-Interface-Version: $version" ${token:+-H "Authorization: Bearer $token"} \
    --data-binary @"$body" "$url/$path" | tr -d '\000-\037'
}
# New accounts from one address stop at the minute's figure (100, and 100 a minute after it);
# another address goes on.
made=0
refused=""
began=$(date +%s)
for n in $(seq 130); do
  reply=$(from 127.0.0.5 register "" UUID "attack-burst-$n")
  case "$reply" in
    *Friend-Code*) made=$((made + 1)) ;;
    *MAINTENANCE_MODE*) refused=1; break ;;
  esac
done
took=$(($(date +%s) - began + 1))
[ -n "$refused" ] && [ "$made" -ge 100 ] && [ "$made" -le $((100 + 2 * took)) ] ||
  fail "one address made $made accounts in $took s before a refusal (${refused:-none})"
case "$(from 127.0.0.6 register "" UUID "attack-burst-other")" in *Friend-Code*) ;; *) fail "another address made no account" ;; esac
# A ranked match of NAME1 and NAME2: sets match to its matching id.
ranked() {
  local wish="Type 2 Display-Friend-Code '' Expand-Search 0 Time-Out 30 Battle-Name attack"
  eval "set -- $1 $2 $wish"
  local first="$1" second="$2" request
  shift 2
  post custom/corvane/requestrival "$(eval echo "\$${first}_token")" "$@" >/dev/null
  request=$(post custom/corvane/requestrival "$(eval echo "\$${second}_token")" "$@" | tr -d '\000-\037' |
    grep -ao 'r[0-9a-f]\{32\}')
  match=$(post custom/corvane/getmatchingid "$(eval echo "\$${second}_token")" Request-Id "$request" |
    tr -d '\000-\037' | grep -ao '"m[0-9]*"' | tr -d '"')
}
# answer NAME RESULT: the change of points and the points after it that the service answers
# NAME's record of the match with. record NAME RESULT: the change alone.
answer() {
  post custom/corvane/recordresult "$(eval echo "\$${1}_token")" Matching-Id "$match" Battle-Result "$2" AI 2 |
    tr -d '\000-\037' | sed -n 's/.*Change-Point\(-*[0-9]*\)Stage-Point\(-*[0-9]*\).*/\1 \2/p' |
    awk '{ print $1, $1 + $2 }'
}
record() { answer "$1" "$2" | cut -d' ' -f1; }
# computer NAME: a battle against the computer won after the shortest battle; the change.
computer() {
  post custom/corvane/startaibattle "$(eval echo "\$${1}_token")" >/dev/null
  sleep 2.1
  echo "$(post custom/corvane/recordairesult "$(eval echo "\$${1}_token")" Battle-Result 1 | tr -d '\000-\037' |
    sed -n 's/.*Change-Point\(-*[0-9]*\)Stage-Point.*/\1/p')"
}
# duel WINNER LOSER CLAIM: a ranked match of the two fought for the shortest duel, the winner
# claiming a win and the loser CLAIM; WINNER's change goes to $work/WINNER.change.
duel() {
  ranked "$1" "$2"
  sleep 2.1
  record "$1" 1 >"$work/$1.change" &
  local claim=$!
  sleep 0.05
  record "$2" "$3" >"$work/$2.change"
  wait "$claim"
}
for n in p q r s h w l t1 t2 t3 t4 t5; do account "$n"; done
ranked p q
[ -n "$match" ] || fail "no ranked match of p and q"
record p 1 >"$work/p.change" &
claim=$!
[ "$(record q 1)" -le 0 ] || fail "a claimed win against a claimed win gained"
wait "$claim"
[ "$(cat "$work/p.change")" -le 0 ] || fail "a claimed win against a claimed win gained"
# Points against the computer: no win sooner than the shortest battle (the table above), and
# five wins a day at most; r, s, h, w and l each win one (the attacker's w and l one more each)
# in the meantime.
battles=""
for n in r s h w l; do
  computer "$n" >"$work/$n.computer" &
  battles="$battles $!"
done
wait $battles
for n in r s h w l; do [ "$(cat "$work/$n.computer")" = 30 ] || fail "$n's win against the computer moved $(cat "$work/$n.computer")"; done
# h wins five more (the sixth of the day earns nothing), the attacker's l four more.
(for n in 1 2 3 4; do computer l >>"$work/l.computer"; done) &
battles=$!
for n in 1 2 3 4 5; do computer h >>"$work/h.computer"; done
wait $battles
[ "$(tail -n 5 "$work/h.computer" | tr '\n' ' ')" = "30 30 30 30 0 " ] ||
  fail "six wins against the computer in a day moved $(tr '\n' ' ' <"$work/h.computer")"
ranked r s
[ -n "$match" ] || fail "no ranked match of r and s"
record r 1 >"$work/r.change" &
claim=$!
[ "$(record s 2)" = 0 ] || fail "a loss recorded as soon as the match was made moved points"
wait "$claim"
[ "$(cat "$work/r.change")" = 0 ] || fail "a win recorded as soon as the match was made moved $(cat "$work/r.change")"
duel r s 2
[ "$(cat "$work/r.change")" = 30 ] && [ "$(cat "$work/s.change")" = -30 ] ||
  fail "an honest win moved $(cat "$work/r.change") and $(cat "$work/s.change") points, not 30 and -30"
# Two accounts of one attacker (w at 30 points, l at 150, from the computer) match each other
# for 20 s, recording as soon as the match is made or after the shortest duel, taking turns:
# the winner's points end at 60 or fewer.
(
  w_points=30
  began=$(date +%s)
  n=0
  while [ $(($(date +%s) - began)) -lt 20 ]; do
    n=$((n + 1))
    ranked w l
    [ $((n % 2)) = 0 ] && sleep 2.1
    answer w 1 >"$work/w.answer" &
    claim=$!
    sleep 0.05
    record l 2 >/dev/null
    wait "$claim"
    w_points=$(cut -d' ' -f2 "$work/w.answer")
  done
  echo "$n ${w_points:-none}" >"$work/w.points"
)
set -- $(cat "$work/w.points")
[ "${2:-none}" != none ] && [ "$2" -le 60 ] ||
  fail "two accounts of one attacker matching each other for 20 s ($1 matches): the winner at ${2:-none} points"
echo "attacks: two accounts of one attacker, $1 matches in 20 s: the winner at $2 points"
# Five throwaways at 0 each claim the win against h, an honest winner of 150 points at stake:
# h loses nothing.
for n in t1 t2 t3 t4 t5; do
  duel h "$n" 1
  [ "$(cat "$work/h.change")" -ge 0 ] || fail "throwaway $n at 0 took $(cat "$work/h.change") of an honest winner's points"
done
ranked h t1
answer h 2 >"$work/h.answer"
[ "$(cut -d' ' -f2 "$work/h.answer")" = 150 ] || fail "an honest winner's points after five throwaways: $(cut -d' ' -f2 "$work/h.answer")"
# An account's saved games (4) and achievements (64) are bounded; past them, refused.
for n in 1 2 3 4 5; do
  reply=$(post custom/games/savedata/write "$p_token" Name "save-$n" Description d Data x Cover "" | tr -d '\000-\037')
  case "$n:$reply" in
    5:*INVALID_DATA*) ;;
    5:*) fail "a fifth saved game kept" ;;
    *INVALID_DATA*) fail "saved game $n refused" ;;
  esac
done
for n in $(seq 65); do
  reply=$(post custom/games/achievement/unlock "$p_token" Id "attack-$n" | tr -d '\000-\037')
  case "$n:$reply" in
    65:*INVALID_DATA*) ;;
    65:*) fail "a 65th achievement kept" ;;
    *INVALID_DATA*) fail "achievement $n refused" ;;
  esac
done
# --- end results and bounds per account and address ---

# --- the gate: bodies past the bound, and a crowd of large bodies ---
# A body announced past the bound is refused at once, unread; one of no told length too.
# what | extra header | the status
while IFS='|' read -r what header answer; do
  start=$(date +%s%N)
  code=$(curl -s -o /dev/null -w '%{http_code}' --max-time 5 --cacert "$cert" -H "$header" --data-binary x "$url/probe")
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  [ "$code" = "$answer" ] && [ "$ms" -lt 500 ] || fail "$what: $code after $ms ms where $answer at once belongs"
done <<EOF
a body announced at 100 MB|Content-Length: 100000000|413
a body of no told length|Transfer-Encoding: chunked|411
EOF
# One that asks to go on first is refused at once, never told to go on.
head -c 5000000 /dev/zero >"$work/past"
sent=$(curl -sv -o /dev/null -w 'status %{http_code}\n' --max-time 5 --cacert "$cert" -H "Expect: 100-continue" \
  --data-binary @"$work/past" "$url/probe" 2>&1 | grep -o '^< HTTP/1.1 100\|^status .*' | tr '\n' ' ')
[ "$sent" = "status 413 " ] || fail "a body of 5 MB that asked to go on first: \"$sent\" where \"status 413\" alone belongs"
# 120 peers from four addresses send 4 MB bodies at once, slowly (two seconds each), so that
# all are in flight together: the service's memory stays under its ceiling (448 MiB, Gate.h;
# some are refused as busy meanwhile) and a player of one of those addresses is answered
# within a second.
head -c 4000000 /dev/zero >"$work/large"
crowd=""
for n in $(seq 120); do
  curl -s -o /dev/null --max-time 30 --limit-rate 2M --interface "127.0.0.$((1 + n % 4))" --cacert "$cert" -H "X-Client-Key: $key" \
    -H "X-Client-Secret: $secret" -H "X-Interface-Version: $version" --data-binary @"$work/large" "$url/probe" &
  crowd="$crowd $!"
done
slow=0
for _ in $(seq 10); do
  start=$(date +%s%N)
  post store/pop "$a_token" Friend-Code "$a_code" >/dev/null
  [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 1000 ] || slow=$((slow + 1))
  sleep 0.1
done
wait $crowd
[ "$slow" -eq 0 ] || fail "$slow of 10 requests beside 120 large bodies took a second or more"
peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status")
echo "attacks: the service's peak resident memory: $((peak / 1024)) MiB"
[ -n "${ATTACKS_MEMORY_REPORT_ONLY:-}" ] || [ "$((peak / 1024))" -lt 448 ] ||
  fail "the service's memory peaked at $((peak / 1024)) MiB, past its 448 MiB"
# --- end the gate ---
kill -0 "$pid" 2>/dev/null || fail "the service ended"

# --- the disk budget ---
# A second service whose budget is 1 MiB: one player's files, each within every bound, fill it;
# past it (its log counted with its pages) a write is refused as maintenance, while the player
# still signs in and reads.
mkdir -p "$work/small"
{ cat "$settings"; echo "disk_budget_mib = 1"; } >"$work/small.conf"
"$service" --settings "$work/small.conf" --folder "$work/small" >"$work/small.out" 2>"$work/small.err" &
small=$!
holders="$small"
tries=0
while ! grep -q '^certificate ' "$work/small.out" 2>/dev/null && [ "$tries" -lt 100 ]; do tries=$((tries + 1)); sleep 0.1; done
url=$(sed -n 's/^url //p' "$work/small.out")
cert=$(sed -n 's/^certificate //p' "$work/small.out")
if [ -z "$url" ]; then
  fail "a service with a 1 MiB disk budget did not start: $(cat "$work/small.err")"
else
  account d
  head -c 200000 /dev/zero | tr '\0' 'd' >"$work/disk.data"
  refusal=""
  for n in $(seq 12); do
    fields Owner "$d_code" Name "f$n" >"$work/disk.body"
    length 4 >>"$work/disk.body"; printf Data >>"$work/disk.body"
    length 200000 >>"$work/disk.body"; cat "$work/disk.data" >>"$work/disk.body"
    reply=$(curl -s --max-time 5 --cacert "$cert" -H "X-Client-Key: $key" -H "X-Client-Secret: $secret" \
      -H "X-Interface-Version: $version" -H "Authorization: Bearer $d_token" --data-binary @"$work/disk.body" \
      "$url/file/upload" | tr -d '\000-\037')
    case "$reply" in *MAINTENANCE_MODE*) refusal=$n; break ;; esac
    sleep 0.1
  done
  [ -n "$refusal" ] && [ "$refusal" -ge 2 ] || fail "200 kB files past a 1 MiB budget: refused at ${refusal:-none of 12}"
  d_token=""
  signin d
  [ -n "$d_token" ] || fail "no sign-in past the disk budget"
  case "$(post file/download "$d_token" Owner "$d_code" Name f1 | tr -d '\000-\037')" in
    *ddddd*) ;;
    *) fail "a stored file not read past the disk budget" ;;
  esac
  kill -0 "$small" 2>/dev/null || fail "the service past its disk budget ended"
fi
kill "$small" 2>/dev/null
wait "$small" 2>/dev/null
holders=""
# --- end the disk budget ---
[ "$failures" -eq 0 ] || exit 1
echo "attacks: all refused, the service serving"
