# Sourced by the desktop tests: exiger_outils TOOL... ends the test as
# skipped (status 77, which CTest reports as "Not Run") when one of the
# display servers or tools it needs is not installed.
exiger_outils() {
  local outil
  for outil in "$@"; do
    if ! command -v "$outil" >/dev/null 2>&1; then
      echo "skipped: $outil is not installed (tools/setup.sh installs it)"
      exit 77
    fi
  done
}
