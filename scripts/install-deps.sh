#!/usr/bin/env bash
# Installs everything Kelvarin needs to build, run and test on Debian 12: the Debian packages
# and the web UI's npm packages from the lockfile.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config git ca-certificates
  libwebkit2gtk-4.1-dev libgtk-3-dev libsoup-3.0-dev
  libasio-dev libssl-dev libcurl4-openssl-dev nlohmann-json3-dev libsimdjson-dev
  libbrotli-dev libx11-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-common x11-utils xvfb xauth webkit2gtk-driver imagemagick fonts-dejavu-core
  fonts-noto-color-emoji
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
node_major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
if [ "$node_major" -lt 18 ]; then missing+=(nodejs npm); fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing Debian packages: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# One clean install of the web UI's packages, exactly as locked.
if [ ! -f ui/node_modules/.package-lock.json ] || ! cmp -s ui/package-lock.json ui/node_modules/.kelvarin-lock; then
  scripts/install-ui-packages.sh
fi
