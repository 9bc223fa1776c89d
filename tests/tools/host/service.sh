#!/bin/sh
# Two hosts on one running online service, one host with a service of its own, and the
# mistakes one plain line each.
# Usage: service.sh HOST SERVICE DATA WORK SETTINGS
host="$1"
service="$2"
data="$3"
work="$4"
settings="$5"
rm -rf "$work"
mkdir -p "$work/cert"
"$service" --settings "$settings" --folder "$work/cert" >"$work/service.out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
tries=0
while ! grep -q '^certificate ' "$work/service.out" 2>/dev/null; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "the service did not start:" >&2
    cat "$work/service.out" >&2
    exit 1
  fi
  sleep 0.1
done
url=$(sed -n 's/^url //p' "$work/service.out")
cert=$(sed -n 's/^certificate //p' "$work/service.out")
for n in 1 2; do
  "$host" --data "$data" --save "$work/save$n" --frames 2 --seed 1 --service "$url" --service-certificate "$cert" \
    >"$work/host$n.out" 2>&1 || { cat "$work/host$n.out" >&2; exit 1; }
  grep -q "service: $url (running), certificate $cert" "$work/host$n.out" || { cat "$work/host$n.out" >&2; exit 1; }
done
"$host" --data "$data" --save "$work/save3" --frames 2 --seed 1 --service start --service-settings "$settings" \
  >"$work/host3.out" 2>&1 || { cat "$work/host3.out" >&2; exit 1; }
grep -q "service: https://127.0.0.1:[0-9]*/20261229 (started here)" "$work/host3.out" || { cat "$work/host3.out" >&2; exit 1; }
expect() {
  if "$host" --data "$data" --save "$work/save4" --frames 2 "$@" >"$work/bad.out" 2>&1; then
    echo "accepted: $*" >&2
    exit 1
  fi
  grep -qF -- "$last" "$work/bad.out" || { echo "for $*:" >&2; cat "$work/bad.out" >&2; exit 1; }
}
last='--service wants start or an https:// URL, not "ftp://x"'; expect --service ftp://x
last="needs --service-certificate with the service's PEM file"; expect --service "$url"
last="--service-certificate $work/none.pem: not found (the service's PEM file)"
expect --service "$url" --service-certificate "$work/none.pem"
last="--service-certificate $work: not a file (the service's PEM file)"
expect --service "$url" --service-certificate "$work"
last="$work/none.conf: not readable"; expect --service start --service-settings "$work/none.conf"
echo "service: two hosts on $url, one of its own"
