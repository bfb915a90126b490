#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with. Safe to run again:
# packages already present are skipped, and apt is only touched when one is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libepoxy-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-dejavu-core fonts-wqy-microhei
  libstb-dev libglm-dev libbullet-dev nlohmann-json3-dev
  libcurl4-openssl-dev libspdlog-dev libcli11-dev
  libegl-mesa0 libgl1-mesa-dri
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
