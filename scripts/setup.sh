#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test Quiverly.
# Idempotent: when everything is present it only checks and returns.
#
#   QUIVERLY_MODEL=/path/to/yolov8-lite-s-face.onnx   the face model (else ../shared/models)
#   QUIVERLY_DEPS=/path                               where ONNX Runtime is kept (else .deps)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps=${QUIVERLY_DEPS:-$root/.deps}
ort_version=1.30.0
ort_sha256=ffb75a925ba05e47b235bb66e3e3911714a80b328a9c9425539feb204aa32a23
model_sha256=640f020667635bb2cf6b80e81ac40e09f7b0434a89172a476624ac3c1daeb527

packages=(
  build-essential cmake pkg-config ninja-build libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev wx-common wx3.2-i18n libgtk-3-dev libx11-dev libopencv-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg
  libcurl4-openssl-dev gettext xvfb xauth x11-apps x11-utils xdotool openbox imagemagick
  librsvg2-common librsvg2-bin fonts-dejavu-core opencv-doc python3-onnx
  openssl ca-certificates dpkg-dev
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  # npm only fetches the ONNX Runtime package; any npm on PATH will do.
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Headers only, from trixie's libonnxruntime-dev; the package itself is never installed
# (its library needs a newer glibc). A private apt configuration keeps the system's lists alone.
fetch_ort_headers() {
  local inc=$deps/onnxruntime/include
  [ -f "$inc/onnxruntime_c_api.h" ] && return
  local work=$deps/apt-trixie
  rm -rf "$work"
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/deb"
  local uri
  uri=$(grep -rhoE 'https?://[^ ]*debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d 2>/dev/null |
        grep -v security | head -n 1 | tr -d ' ') || true
  uri=${uri:-http://deb.debian.org/debian}
  echo "deb [trusted=yes] $uri trixie main" >"$work/sources.list"
  local opts=(-o "Dir::Etc::sourcelist=$work/sources.list" -o "Dir::Etc::sourceparts=-"
              -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache"
              -o "APT::Get::List-Cleanup=0" -o "Debug::NoLocking=1")
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chown -R _apt "$work"; fi
  apt-get "${opts[@]}" -qq update
  (cd "$work/deb" && apt-get "${opts[@]}" -qq download libonnxruntime-dev)
  dpkg-deb -x "$work"/deb/libonnxruntime-dev_*.deb "$work/x"
  local hdr
  hdr=$(dirname "$(find "$work/x" -name onnxruntime_c_api.h | head -n 1)")
  mkdir -p "$inc"
  cp "$hdr"/*.h "$inc/"
  rm -rf "$work"
}

# The library, from the npm package's Linux x64 build, pinned by its checksum.
fetch_ort_library() {
  local lib=$deps/onnxruntime/lib/libonnxruntime.so.1
  if [ -f "$lib" ] && echo "$ort_sha256  $lib" | sha256sum -c --status; then return; fi
  local work=$deps/npm
  rm -rf "$work"
  mkdir -p "$work" "$(dirname "$lib")"
  (cd "$work" && npm pack --silent --ignore-scripts "onnxruntime-node@$ort_version" >/dev/null)
  tar -xzf "$work"/onnxruntime-node-*.tgz -C "$work" package/bin/napi-v6/linux/x64/libonnxruntime.so.1
  local so=$work/package/bin/napi-v6/linux/x64/libonnxruntime.so.1
  if ! echo "$ort_sha256  $so" | sha256sum -c --status; then
    echo "setup: libonnxruntime.so.1 does not match its pinned checksum" >&2
    exit 1
  fi
  mv "$so" "$lib"
  rm -rf "$work"
}

# The face network is third-party weights: never committed, taken from the shared models
# folder or from QUIVERLY_MODEL.
fetch_model() {
  local dst=$deps/model/data6l.dat
  if [ -f "$dst" ] && echo "$model_sha256  $dst" | sha256sum -c --status; then return; fi
  local src=${QUIVERLY_MODEL:-}
  if [ -z "$src" ]; then
    for c in "$root/../shared/models/yolov8-lite-s-face.onnx" "$root/../../shared/models/yolov8-lite-s-face.onnx"; do
      [ -f "$c" ] && { src=$c; break; }
    done
  fi
  if [ -z "$src" ] || [ ! -f "$src" ]; then
    echo "setup: face model not found; set QUIVERLY_MODEL to yolov8-lite-s-face.onnx (see README)" >&2
    exit 1
  fi
  mkdir -p "$(dirname "$dst")"
  cp "$src" "$dst"
  local small
  small="$(dirname "$src")/yolov8-lite-t-face.onnx"
  [ -f "$small" ] && cp "$small" "$deps/model/yolov8-lite-t-face.onnx"
  return 0
}

install_packages
fetch_ort_headers
fetch_ort_library
fetch_model
