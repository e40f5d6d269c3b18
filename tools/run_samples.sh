#!/usr/bin/env bash
# Translates every bundled sample drawing to each of the other native formats in a scratch
# directory, and shows what the translator said and what it wrote.
set -u
bin=${1:-build/orfiles}
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d "${TMPDIR:-/tmp}/orfiles-samples-XXXXXX")
status=0
for f in "$here"/samples/*.odw "$here"/samples/*.qf2 "$here"/samples/*.qf3; do
    [ -e "$f" ] || continue
    from=${f##*.}
    for to in odw qf2 qf3; do
        [ "$to" = "$from" ] && continue
        echo "== orfiles convert --from $from --to $to $(basename "$f")"
        "$bin" convert --from "$from" --to "$to" "$f" -d "$out" || status=1
    done
done
echo
echo "Written to $out:"
ls -l "$out"
exit $status
