#!/usr/bin/env bash
# Takes the screenshots of every game's stages into a folder, for a reviewer to look at side by side.
#   tools/screens.sh [OUTPUT_DIR] [POMBO_BINARY]     (defaults: screens/ and build/dev/app/pombo)
#   GAMES="shooter pets" tools/screens.sh ...        (only those games)
# Each run starts from a fresh data folder, so first-play cards show. The scripts are in tools/screens/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mkdir -p "${1:-screens}" && cd "${1:-screens}" && pwd)"
pombo="${2:-$here/../build/dev/app/pombo}"
[[ -x "$pombo" ]] || { echo "no pombo binary at $pombo (build it first, or pass its path)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The pets' AR view sees a printed card lying in a room (with ImageMagick; else the bare card, which
# fills the whole picture and is not found).
card="$(dirname "$pombo")/../content/RuvadAdas/Tracking/TarjetaEstrella.png"
if command -v convert >/dev/null; then
    convert -size 640x480 -seed 7 plasma:fractal \( "$card" -resize x300 \) -gravity center -composite "$work/camera.png"
else
    cp "$card" "$work/camera.png"
fi

declare -A start=(
    [menu]=""
    [volcano]="--scene Assets/Scenes/Chemistry/Volcan.vexa"
    [slime]="--scene Assets/Scenes/Chemistry/Slime.vexa"
    [lavalamp]="--scene Assets/Scenes/Chemistry/LavaLamp.vexa"
    [marker]="--scene Assets/Scenes/RezazaVezaz.vexa"
    [nails]="--scene Assets/Scenes/VIRA.vexa"
    [shooter]="--scene Assets/Scenes/DoziVazi/ToyScenes/RezIzivLoader.vexa"
    [pets]="--scene Assets/Scenes/RuvadAdas/RuvadAdaIntro.vexa --camera $work/camera.png"
)
status=0
for game in ${GAMES:-menu volcano slime lavalamp marker nails shooter pets}; do
    # Screenshot paths are written into the script: the script language has no variables.
    sed "s#OUT#$out#g" "$here/screens/$game.pombo" > "$work/$game.pombo"
    # shellcheck disable=SC2086  # the start options are words on purpose
    if "$pombo" --headless --script "$work/$game.pombo" --data-dir "$work/data-$game" --consents pipl \
        --log "$work/$game.log" ${start[$game]}; then
        echo "$game: $(ls "$out" | grep -c "^$game-") screenshots"
    else
        echo "$game: the script stopped, see below" >&2
        tail -n 5 "$work/$game.log" >&2
        status=1
    fi
done
echo "screenshots in $out"
exit $status
