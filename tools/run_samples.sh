#!/usr/bin/env bash
# `make run`: on a terminal, the menu program started among the bundled samples; without one,
# every sample translated to the other native formats with the convert command.
set -u
bin=$(cd "$(dirname "${1:-build/orfiles}")" && pwd)/$(basename "${1:-build/orfiles}")
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -t 0 ] && [ -t 1 ]; then
    cd "$here/samples" && exec "$bin"
fi
out=$(mktemp -d "${TMPDIR:-/tmp}/orfiles-samples-XXXXXX")
status=0
for f in "$here"/samples/*.odw "$here"/samples/*.qf2 "$here"/samples/*.qf3 "$here"/samples/*.dxf; do
    [ -e "$f" ] || continue
    from=${f##*.}
    for to in odw qf2 qf3 dxf; do
        [ "$to" = "$from" ] && continue
        echo "== orfiles convert --from $from --to $to $(basename "$f")"
        "$bin" convert --from "$from" --to "$to" "$f" -d "$out" || status=1
    done
done
echo
echo "Written to $out:"
ls -l "$out"
exit $status
