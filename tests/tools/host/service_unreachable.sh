#!/bin/sh
# A host whose online service cannot be reached (nothing listens on the loopback's port 9):
# one line on the error stream saying so and where; the client's own texts go to the trace.
# Usage: service_unreachable.sh HOST DATA WORK SETTINGS
host="$1"
data="$2"
work="$3"
settings="$4"
rm -rf "$work"
mkdir -p "$work"
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout "$work/key.pem" \
  -out "$work/cert.pem" >/dev/null 2>&1 || { echo "no certificate made" >&2; exit 1; }
url=https://127.0.0.1:9/20261229
# Past the first title screen the title logs in and asks for its notices: each request fails.
"$host" --data "$data" --save "$work/save" --frames 400 --seed 1 --input "$(dirname "$0")/newgame_input.txt" \
  --service "$url" --service-certificate "$work/cert.pem" --service-settings "$settings" \
  >"$work/host.out" 2>"$work/host.err" ||
  { cat "$work/host.out" "$work/host.err" >&2; exit 1; }
fail() {
  echo "$1; the error stream:" >&2
  cat "$work/host.err" >&2
  exit 1
}
[ "$(grep -c . "$work/host.err")" -eq 1 ] || fail "not one line"
grep -qF "the online service at $url could not be reached" "$work/host.err" || fail "no line naming $url"
grep -q 'Qen: a request failed without a service code' "$work/host.out" || fail "the client's text is not in the trace"
# The trace read alone tells it as well; where both streams reach one place it is said once.
grep -qF "error: corvane: the online service at $url could not be reached" "$work/host.out" \
  || fail "the trace does not tell it"
"$host" --data "$data" --save "$work/save2" --frames 400 --seed 1 --input "$(dirname "$0")/newgame_input.txt" \
  --service "$url" --service-certificate "$work/cert.pem" --service-settings "$settings" >"$work/both.out" 2>&1 ||
  { cat "$work/both.out" >&2; exit 1; }
told=$(grep -c "could not be reached" "$work/both.out")
[ "$told" -eq 1 ] || { cat "$work/both.out" >&2; echo "said $told times with both streams in one file" >&2; exit 1; }
rm -rf "$work"
echo "service unreachable: one line naming $url"
