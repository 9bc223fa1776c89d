# Checks on a host run's trace, sourced by the host test scripts; the caller defines fail().
# in_order TRACE TEXT...: each TEXT is found in TRACE, each after the line the one before it was
# found in.
in_order() {
  rest=$1
  shift
  for want in "$@"; do
    line=$(printf '%s\n' "$rest" | grep -n -F -- "$want" | head -n 1 | cut -d: -f1)
    [ -n "$line" ] || fail "missing from the trace, in order: $want"
    rest=$(printf '%s\n' "$rest" | tail -n "+$((line + 1))")
  done
}
