#!/usr/bin/env bash
# Replaces a part of README.md that a script makes: the lines between the marker comments
#   <!-- NAME: begin -->  and  <!-- NAME: end -->
# become the contents of FILE; everything else stays as it is. The README is replaced as a whole
# (a new file renamed over it), so that a reader never sees half of it.
# Usage: scripts/readme-part.sh NAME FILE
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: scripts/readme-part.sh NAME FILE" >&2; exit 2; }
name=$1
part=$2
readme=README.md
begin="<!-- $name: begin -->"
end="<!-- $name: end -->"
if [ "$(grep -cxF -- "$begin" "$readme")" != 1 ] || [ "$(grep -cxF -- "$end" "$readme")" != 1 ]; then
  echo "readme-part: $readme has no single '$begin' ... '$end' pair; left as it is" >&2
  exit 1
fi
new=$(mktemp "$readme.XXXXXX")
trap 'rm -f "$new"' EXIT
awk -v begin="$begin" -v end="$end" -v part="$part" '
  $0 == end { inside = 0 }
  !inside { print }
  $0 == begin {
    inside = 1
    while ((getline line < part) > 0) print line
    close(part)
  }
' "$readme" >"$new"
chmod --reference="$readme" "$new"
mv "$new" "$readme"
trap - EXIT
