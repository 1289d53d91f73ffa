# Installs Debian packages for the project's scripts: source it, then call
#   installer_paquets SCRIPT PACKAGE...
# which installs, with apt-get, the packages that are not installed yet (as
# root, or through sudo), and does nothing when they all are. SCRIPT names
# the caller in its messages. Without apt-get, or without root and sudo, it
# lists the missing packages and fails.

# As root, or through sudo: a command that changes the system.
en_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "${paquets_script:-setup}: run this as root to run: $*" >&2
    exit 1
  fi
}

installer_paquets() {
  paquets_script=$1
  shift
  local manquants=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      manquants+=("$p")
    fi
  done
  [ ${#manquants[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "$paquets_script: apt-get was not found: install these packages (or your system's equivalents) and run again:" >&2
    echo "  ${manquants[*]}" >&2
    exit 1
  fi
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "$paquets_script: these packages are missing and sudo is not installed:" >&2
    echo "  ${manquants[*]}" >&2
    echo "Run this script as root (for example: su -c 'bash tools/$paquets_script.sh'), or ask your" >&2
    echo "administrator to run: apt-get install --no-install-recommends ${manquants[*]}" >&2
    exit 1
  fi
  echo "Installing: ${manquants[*]}"
  # sudo resets the environment: env sets the front end for apt-get as root.
  en_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  en_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${manquants[@]}"
}
