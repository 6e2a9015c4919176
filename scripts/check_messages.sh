#!/usr/bin/env bash
# Checks that every message constant of the program has a name of its own. The message headers of
# all areas put their texts into the one namespace voradi::msg as inline variables; two headers
# defining one name (even with the same text) would leave it to the linker which text is shown.
# Prints each name defined more than once with its places and exits 1 when there is one.
#
#   bash scripts/check_messages.sh [source-root]     (default: the repository's src/)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
[ -d "$root" ] || { echo "check_messages: no folder $root" >&2; exit 2; }

defs=$(grep -rnE --include='*.h' '^[[:space:]]*inline[[:space:]]+constexpr[^=(]*[[:space:]*]k[A-Za-z0-9_]+[[:space:]]*(\[\])?[[:space:]]*=' "$root" |
       sed -E 's/^([^:]+:[0-9]+):.*[[:space:]*](k[A-Za-z0-9_]+)[[:space:]]*(\[\])?[[:space:]]*=.*/\2 \1/' || true)
dups=$(printf '%s\n' "$defs" | awk 'NF==2 {print $1}' | sort | uniq -d)
if [ -n "$dups" ]; then
    for name in $dups; do
        echo "check_messages: $name is defined more than once:"
        printf '%s\n' "$defs" | awk -v n="$name" '$1 == n {print "    " $2}'
    done
    exit 1
fi
echo "check_messages: every constant name under $root is defined once"
