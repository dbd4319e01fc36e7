#!/bin/sh
# Extracts the translatable texts of the sources into quiverly.pot and merges them into the
# language catalogues, which keep their translations (new texts arrive untranslated, to be
# translated by hand). Run from anywhere: po/update_catalogues.sh
set -eu
po=$(cd "$(dirname "$0")" && pwd)
sh "$po/extract_texts.sh" "$po/quiverly.pot"
for lang in $(cat "$po/LINGUAS"); do
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --sort-by-file --no-wrap \
    "$po/$lang.po" "$po/quiverly.pot"
done
