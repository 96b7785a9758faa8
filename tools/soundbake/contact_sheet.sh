#!/usr/bin/env bash
# A contact sheet of spectrograms of the baked sounds, for a person to look at:
#   tools/soundbake/contact_sheet.sh [BAKED_SOUNDS_DIR] [OUT.png] [SECONDS]
# Defaults: build/content/sounds, build/sound_contact_sheet.png, the first 0.6 s of each sound
# (shots' fronts and blasts, the start of their tails, whole clicks). Needs sox and rsvg-convert.
set -euo pipefail

dir=${1:-build/content/sounds}
out=${2:-build/sound_contact_sheet.png}
seconds=${3:-0.6}
cols=4
w=400 ys=129

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mapfile -t files < <(cd "$dir" && find . -name '*.wav' | sed 's|^\./||' | sort)
if [ ${#files[@]} -eq 0 ]; then
    echo "contact_sheet: no WAV files under $dir" >&2
    exit 1
fi

# One spectrogram a sound, titled with its name, 0..24 kHz, 90 dB range.
i=0
for f in "${files[@]}"; do
    sox "$dir/$f" -n trim 0 "$seconds" rate 48k spectrogram -x $w -y $ys -z 90 -t "${f%.wav}" -o "$tmp/$i.png" 2>/dev/null ||
        sox "$dir/$f" -n spectrogram -x $w -y $ys -z 90 -t "${f%.wav}" -o "$tmp/$i.png"
    i=$((i + 1))
done

# Lay them out on one SVG page and render it.
cell_w=$((w + 144)) cell_h=$((ys + 98))  # sox's axes and title around the plot
rows=$(((i + cols - 1) / cols))
{
    echo "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
    echo "     width='$((cols * cell_w))' height='$((rows * cell_h))'>"
    echo "<rect width='100%' height='100%' fill='white'/>"
    for ((k = 0; k < i; k++)); do
        x=$(((k % cols) * cell_w)) y=$(((k / cols) * cell_h))
        echo "<image x='$x' y='$y' width='$cell_w' height='$cell_h' xlink:href='data:image/png;base64,$(base64 -w0 "$tmp/$k.png")'/>"
    done
    echo "</svg>"
} >"$tmp/sheet.svg"
rsvg-convert -f png -o "$out" "$tmp/sheet.svg"
echo "contact_sheet: ${#files[@]} sounds, first ${seconds} s each -> $out"
