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
# build NAME DRAFT [SETTINGS...]: one gallery into $work/NAME.
build() {
  local name="$1" draft="$2"
  shift 2
  "$cli" project new "$work/$name.hgp" TargetDir="$work/$name" ResizeImages=true ImgWidth=640 \
    ImgHeight=480 ImgResizeMethod=5 ThumbWidth=120 ThumbHeight=120 ThumbResizeMethod=5 \
    DraftDecode="$draft" "$@" "${args[@]}" >/dev/null
  "$cli" build "$work/$name.hgp" --yes --quiet --no-open
}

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

# report KIND FOLDER EXACT DRAFT: one line a picture, then the minimum and mean of those that differ.
report() {
  local kind="$1" folder="$2" file value min="" sum=0 count=0 same=0
  echo
  echo "$kind"
  for file in "$work/$3/$folder"/*.jpg; do
    local name="${file##*/}"
    if [[ ! -f "$work/$4/$folder/$name" ]]; then
      printf '  %-40s missing in the draft build\n' "$name"
      continue
    fi
    value=$(psnr "$file" "$work/$4/$folder/$name")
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
# At the default JPEG qualities (85 and 75): the files as a user gets them.
build exact false
build draft true
echo
echo "== JPEG quality 85 (images) and 75 (thumbnails)"
report images img exact draft
report thumbnails thumbs exact draft

# At quality 100 the encoder hardly rounds, so this shows what the reduced read itself changes;
# at lower qualities a small change of a block can round it to other coefficients.
build exact100 false JPEGQuality=100 ThumbQuality=100
build draft100 true JPEGQuality=100 ThumbQuality=100
echo
echo "== JPEG quality 100"
report images img exact100 draft100
report thumbnails thumbs exact100 draft100
