#!/bin/sh
# Extracts the translatable texts of the program's sources into quiverly.pot and merges them
# into the language catalogues, which keep their translations (new texts arrive untranslated).
# Run from anywhere: po/update_catalogues.sh
set -eu
po=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$po")
cd "$root"
git ls-files 'src/*.cpp' 'src/*.c' 'src/*.h' | LC_ALL=C sort > "$po/sources.tmp"
xgettext --from-code=UTF-8 --language=C++ --keyword=_ --keyword=wxTRANSLATE \
  --keyword=wxGetTranslation --keyword=wxPLURAL:1,2 --add-comments=TRANSLATORS: \
  --package-name=Quiverly --package-version=2.0.3 --msgid-bugs-address=translations@quiverly.example \
  --sort-by-file --no-wrap --files-from="$po/sources.tmp" --output="$po/quiverly.pot"
rm -f "$po/sources.tmp"
for lang in $(cat "$po/LINGUAS"); do
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --sort-by-file --no-wrap \
    "$po/$lang.po" "$po/quiverly.pot"
done
