#!/usr/bin/env bash
# The main job: builds everything, then loads the Kelvara2 bundle into the headless host, starts
# it up, prints what it registered and shuts it down.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
"$here/build/bin/kelvara-host" info "$@"
