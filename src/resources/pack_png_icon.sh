#!/bin/sh
# Packs one PNG picture into an icon file (one entry, PNG-compressed).
# ImageMagick's icon writer stops at 256 pixels; an entry of 0 x 0 in the directory stands for
# "256 or more", and readers take the real size from the PNG itself.
#   pack_png_icon.sh picture.png icon.ico
set -eu
size=$(wc -c <"$1")
le32() {
  for shift in 0 8 16 24; do
    printf "\\$(printf %03o $(( ($1 >> shift) & 255 )))"
  done
}
{
  printf '\000\000\001\000\001\000'          # reserved, type 1 (icon), one entry
  printf '\000\000\000\000\001\000\040\000'  # 0 x 0, no palette, 1 plane, 32 bits
  le32 "$size"                               # bytes of the picture
  le32 22                                    # offset of the picture: after this header
  cat "$1"
} >"$2.tmp"
mv "$2.tmp" "$2"
