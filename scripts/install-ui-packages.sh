#!/usr/bin/env bash
# Installs the web UI's npm packages exactly as locked, then stamps node_modules with a copy of
# the lockfile it came from: the build compares times with it, install-deps.sh its content.
set -euo pipefail
cd "$(dirname "$0")/../ui"
npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json node_modules/.kelvarin-lock
