#!/usr/bin/env bash
# How fast vorlane-headless records, and how large a minute of recording is,
# in each of its formats, on the busiest show: the tornado in four views, its
# specks in flight (after 200 ticks), one minute of it (1,200 ticks). For
# each format: the seconds the recording took, its frames a second (each a
# tick, the window grabbed and encoded) against the show's own 20 a second,
# and the file's size for that minute. First, the same 1,200 ticks with no
# recording, which every recording includes.
#
#   bash tools/bench-video.sh [FORMAT...]     (default: webp gif mp4 webm mkv)
#
# Builds the runner (Release, build/release) first. The recordings are
# written into a temporary folder, removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

formats=("$@")
[[ ${#formats[@]} -gt 0 ]] || formats=(webp gif mp4 webm mkv)

bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vorlane-headless
runner=$PWD/build/release/vorlane-headless

dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
debut_du_spectacle=$'press F4\npress F11\ntick 200\n'
ticks=1200

# Runs the script in the temporary folder; prints the seconds it took.
chronometrer() {
  local debut fin
  debut=$(date +%s.%N)
  (cd "$dossier" && "$runner" -) <<<"$1" 2>/dev/null
  fin=$(date +%s.%N)
  awk -v d="$debut" -v f="$fin" 'BEGIN { printf "%.2f", f - d }'
}

echo "vorlane-headless, the tornado in four views, $ticks ticks (one minute of show), on $(nproc) cores:"
depart=$(chronometrer "$debut_du_spectacle")
seules=$(chronometrer "${debut_du_spectacle}tick $ticks")
awk -v s="$seules" -v d="$depart" -v n="$ticks" 'BEGIN {
  printf "  %-6s %8.2f s  %7.0f ticks/s\n", "ticks", s - d, n / (s - d) }'
printf '  %-6s %10s  %13s  %10s  %12s\n' format time "frames/s" "x real time" "MB a minute"
for format in "${formats[@]}"; do
  secondes=$(chronometrer "${debut_du_spectacle}record r.$format $ticks")
  octets=$(stat -c %s "$dossier/r.$format")
  rm -f "$dossier/r.$format"
  awk -v s="$secondes" -v d="$depart" -v n="$ticks" -v o="$octets" -v f="$format" 'BEGIN {
    t = s - d
    printf "  %-6s %8.2f s  %13.1f  %10.2f  %12.1f\n", f, t, n / t, n / t / 20, o / 1e6 }'
done
