#!/usr/bin/env bash
# How far draft decoding moves the pictures: builds one gallery twice with fotoplex-cli, with
# DraftDecode=false (the exact build) and DraftDecode=true, from the camera photographs and two
# synthetic 4000 x 3000 JPEGs (ImageMagick plasma), resized to 640 x 480 and 120 x 120 with
# Lanczos3, and prints the PSNR of every draft image and thumbnail against the exact one, then
# the minimum and mean for the images and for the thumbnails apart. Not a test: it judges
# nothing, it measures.
#
# Usage: bench/draft-quality.sh [BUILD_DIR]   (default build; the camera photographs of
# ../shared/photos/camera are left out when absent)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
cli="$build/src/cli/fotoplex-cli"
camera="$root/../shared/photos/camera"
[[ -x "$cli" ]] || { echo "build fotoplex-cli first"; exit 1; }
command -v compare >/dev/null || { echo "ImageMagick's compare is missing: skipped"; exit 0; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"

if [[ -d "$camera" ]]; then
  cp "$camera"/*.jpg "$work/src/"
else
  echo "no camera photographs at $camera: only the synthetic pictures"
fi
for i in 1 2; do
  convert -size 4000x3000 "plasma:fractal" -seed "$i" -quality 90 "$work/src/synthetic-$i.jpg"
done
args=()
for f in "$work"/src/*.jpg; do args+=(--add "$f"); done
echo "sources: $((${#args[@]} / 2)) JPEGs"
# build NAME DRAFT: one gallery into $work/NAME.
build() {
  "$cli" project new "$work/$1.hgp" TargetDir="$work/$1" ResizeImages=true ImgWidth=640 \
    ImgHeight=480 ImgResizeMethod=5 ThumbWidth=120 ThumbHeight=120 ThumbResizeMethod=5 \
    DraftDecode="$2" "${args[@]}" >/dev/null
  "$cli" build "$work/$1.hgp" --yes --quiet --no-open
}
build exact false
build draft true

# psnr EXACT DRAFT: the PSNR in dB, or "identical" when the pixels are the same.
psnr() {
  if cmp -s "$1" "$2"; then
    echo identical
    return
  fi
  local value
  # compare prints the metric on standard error and exits 1 when the pictures differ.
  value=$(compare -metric PSNR "$1" "$2" null: 2>&1 || true)
  case "$value" in
  inf* | 0 | 0.0*) echo identical ;;
  *) echo "$value" ;;
  esac
}

# report KIND FOLDER: one line a picture, then the minimum and mean of those that differ.
report() {
  local kind="$1" folder="$2" file value min="" sum=0 count=0 same=0
  echo
  echo "$kind"
  for file in "$work/exact/$folder"/*.jpg; do
    local name="${file##*/}"
    if [[ ! -f "$work/draft/$folder/$name" ]]; then
      printf '  %-40s missing in the draft build\n' "$name"
      continue
    fi
    value=$(psnr "$file" "$work/draft/$folder/$name")
    if [[ "$value" == identical ]]; then
      printf '  %-40s identical\n' "$name"
      same=$((same + 1))
      continue
    fi
    printf '  %-40s %8.2f dB\n' "$name" "$value"
    sum=$(echo "$sum + $value" | bc -l)
    count=$((count + 1))
    if [[ -z "$min" ]] || (($(echo "$value < $min" | bc -l))); then
      min="$value"
    fi
  done
  if ((count == 0)); then
    echo "  $kind: all $same identical"
  else
    printf '  %s: minimum %.2f dB, mean %.2f dB over %d that differ; %d identical\n' \
      "$kind" "$min" "$(echo "$sum / $count" | bc -l)" "$count" "$same"
  fi
}
report images img
report thumbnails thumbs
