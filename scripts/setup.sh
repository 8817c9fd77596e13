#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Idempotent: does nothing when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libglm-dev nlohmann-json3-dev libcli11-dev
  libcurl4-openssl-dev libsqlite3-dev libspng-dev libjpeg-dev
  libbox2d-dev libbullet-dev librecast-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  libopencv-features2d-dev libopencv-calib3d-dev libopencv-imgproc-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libmosquitto-dev mosquitto
  clang libclang-rt-14-dev
  xvfb xdotool x11-utils
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libepoxy-dev
  libtinygltf-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "setup: missing packages: ${missing[*]}" >&2
  echo "setup: run as root, or install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
