#!/usr/bin/env bash
# Takes the screenshots of every game's stages into a folder, for a reviewer to look at side by side.
#   tools/screens.sh [OUTPUT_DIR] [POMBO_BINARY]     (defaults: screens/ and build/dev/app/pombo)
# Each run starts from a fresh data folder, so first-play cards show. The scripts are in tools/screens/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mkdir -p "${1:-screens}" && cd "${1:-screens}" && pwd)"
pombo="${2:-$here/../build/dev/app/pombo}"
[[ -x "$pombo" ]] || { echo "no pombo binary at $pombo (build it first, or pass its path)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

declare -A start=(
    [menu]=""
    [volcano]="--scene Assets/Scenes/Chemistry/Volcan.vexa"
    [slime]="--scene Assets/Scenes/Chemistry/Slime.vexa"
    [lavalamp]="--scene Assets/Scenes/Chemistry/LavaLamp.vexa"
    [marker]="--scene Assets/Scenes/RezazaVezaz.vexa"
    [nails]="--scene Assets/Scenes/VIRA.vexa"
    [shooter]="--scene Assets/Scenes/DoziVazi/ToyScenes/RezIzivLoader.vexa"
)
status=0
for game in menu volcano slime lavalamp marker nails shooter; do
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
