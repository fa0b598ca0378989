#!/usr/bin/env bash
# The main job: builds everything, then plays the Round Fillet example in the headless host. The
# real Kelvara2 bundle is loaded and started, examples/roundfillet/corners.svg is opened, the
# session examples/roundfillet/round.session rounds and notches its corners with Round Fillet and
# Reverse Round Fillet, and the drawing is saved as SVG (open it in any browser). The host's
# folders and preferences go to a temporary root, so the run leaves nothing behind but the output.
#   OUT=path.svg   where to write the drawing (default build/examples/roundfillet/corners-rounded.svg)
#   any arguments  are passed on to kelvara-host run (--build CS6|CC|CC2019|CC2020, say)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
out=${OUT:-${BUILD_DIR:-$here/build}/examples/roundfillet/corners-rounded.svg}
mkdir -p "$(dirname "$out")"
root=$(mktemp -d "${TMPDIR:-/tmp}/kelvara-host.XXXXXX")
trap 'rm -rf "$root"' EXIT
status=0
"${BUILD_DIR:-$here/build}/bin/kelvara-host" run --in "$here/examples/roundfillet/corners.svg" \
  --session "$here/examples/roundfillet/round.session" --out "$out" --root "$root" "$@" || status=$?
if [ "$status" -eq 0 ]; then
  echo "The rounded drawing is in $out"
else
  echo "kelvara-host run ended with exit code $status; what it saved is in $out" >&2
fi
exit "$status"
