#!/bin/sh
# Writes the translatable texts of the program's sources (under src/) into the template given
# as the only argument. Used by update_catalogues.sh and by the catalogue test.
set -eu
[ $# -eq 1 ] || { echo "usage: $0 OUTPUT.pot" >&2; exit 2; }
output=$1
case $output in /*) ;; *) output=$(pwd)/$output ;; esac
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
list=$(mktemp)
trap 'rm -f "$list"' EXIT
find src -type f \( -name '*.cpp' -o -name '*.c' -o -name '*.h' \) | LC_ALL=C sort > "$list"
xgettext --from-code=UTF-8 --language=C++ --keyword=_ --keyword=wxTRANSLATE \
  --keyword=wxGetTranslation --keyword=wxPLURAL:1,2 --add-comments=TRANSLATORS: \
  --package-name=Quiverly --package-version=2.0.3 \
  --msgid-bugs-address=translations@quiverly.example \
  --sort-by-file --no-wrap --files-from="$list" --output="$output"
