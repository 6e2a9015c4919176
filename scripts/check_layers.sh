#!/usr/bin/env bash
# Checks that the areas of src/ are one-way layers: a file includes only headers of its own area
# and of areas earlier in LAYERS, and only files in a gui/ folder (and the program in app/)
# include window code (a gui/ header or a generated ui_*.h). Prints each offending include as
# file:line and exits 1 when there is one.
#
#   bash scripts/check_layers.sh [source-root]     (default: the repository's src/)
set -euo pipefail

# The order of the areas, lowest first; docs/ARCHITECTURE.md explains it.
LAYERS=(model link shell editors overview monitor trend app)

root="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
[ -d "$root" ] || { echo "check_layers: no folder $root" >&2; exit 2; }

declare -A RANK=()
for i in "${!LAYERS[@]}"; do RANK[${LAYERS[$i]}]=$i; done

status=0
while IFS= read -r -d '' file; do
    rel="${file#"$root"/}"
    area="${rel%%/*}"
    own=${RANK[$area]:--1}
    if [ "$own" -lt 0 ]; then
        echo "$root/$rel: the area '$area' is not in the layer order (scripts/check_layers.sh)"
        status=1
        continue
    fi
    in_gui=0
    case "/$rel" in */gui/*) in_gui=1 ;; esac
    [ "$area" = app ] && in_gui=1
    while IFS=: read -r line header; do
        target="${header%%/*}"
        if [ "$target" != "$header" ]; then
            other=${RANK[$target]:--1}
            if [ "$other" -gt "$own" ]; then
                echo "$root/$rel:$line: includes \"$header\": area '$target' is above '$area'"
                status=1
            fi
        fi
        if [ "$in_gui" = 0 ]; then
            case "$header" in
            */gui/* | ui_*.h)
                echo "$root/$rel:$line: includes \"$header\": window code outside a gui/ folder"
                status=1
                ;;
            esac
        fi
    done < <(awk '/^[ \t]*#[ \t]*include[ \t]*"/ {
                     h = $0; sub(/^[^"]*"/, "", h); sub(/".*$/, "", h); print FNR ":" h
                 }' "$file")
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$status" = 0 ]; then
    echo "check_layers: every include of $root follows the layer order (${LAYERS[*]})"
fi
exit "$status"
