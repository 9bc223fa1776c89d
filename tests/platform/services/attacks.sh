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

# A nonce flood for B leaves B's login working.
for _ in $(seq 30); do post nonce "" Friend-Code "$b_code" >/dev/null; done &
flood=$!
for n in 1 2 3; do
  b_token=""
  signin b
  [ -n "$b_token" ] || fail "login $n of B during a nonce flood refused"
done
wait "$flood"

# 64 silent and slow connections: a normal request is still answered within a second.
for n in $(seq 32); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port" && sleep 8) 2>/dev/null &
  holders="$holders $!"
  (exec 3<>"/dev/tcp/127.0.0.1/$port" && for _ in $(seq 40); do printf '\026' >&3; sleep 0.2; done) 2>/dev/null &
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

# Headers far larger than any request: the connection is cut, nothing answered.
head -c 6000000 /dev/zero | tr '\0' 'h' | fold -w 7000 | sed 's/^/X-Filler: /' >"$work/headers"
code=$(curl -s -o /dev/null -w '%{http_code}' --max-time 10 --cacert "$cert" -H @"$work/headers" \
  --data-binary x "$url/register")
[ "$code" = 000 ] || fail "6 MB of headers answered $code"
# TLS below 1.2 is refused; 1.2 is served.
curl -s -o /dev/null --max-time 5 --cacert "$cert" --tls-max 1.1 "$url/register" && fail "TLS 1.1 served"
curl -s -o /dev/null --max-time 5 --cacert "$cert" --tlsv1.2 --tls-max 1.2 "$url/register" || fail "TLS 1.2 refused"
# A second service on the same port is refused, not given half the connections.
mkdir -p "$work/cert2"
timeout 3 "$service" --settings "$work/service.conf" --folder "$work/cert2" --port "$port" >"$work/second.out" 2>&1
grep -q "not bound" "$work/second.out" || fail "a second service on port $port: $(cat "$work/second.out")"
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
[ "$((peak / 1024))" -lt 448 ] || fail "the service's memory peaked at $((peak / 1024)) MiB, past its 448 MiB"
# --- end the gate ---
kill -0 "$pid" 2>/dev/null || fail "the service ended"
[ "$failures" -eq 0 ] || exit 1
echo "attacks: all refused, the service serving"
