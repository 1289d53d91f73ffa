#!/usr/bin/env bash
# lintian.sh CPACK CPACK_CONFIG INSTRUMENTED: builds the Debian package into a
# folder of its own (the build tree keeps no package of the test's) and passes
# it through lintian, which must report no error and no warning.
# Informational tags are printed, not counted. The changelog's version must be
# the package's. INSTRUMENTED is ON for a build made with the sanitizers,
# whose programs are not packaged.
set -euo pipefail
source "$(dirname "$0")/../desktop/outils.sh"
cpack=$1
config=$2
if [ "$3" = ON ]; then
  echo "skipped: this build is instrumented with the sanitizers; the package is made from a Release build"
  exit 77
fi
exiger_outils lintian dpkg-deb dpkg-shlibdeps dpkg-parsechangelog
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT

# Under the strictest usual umask: the package's folders and files must have
# their standard modes whatever the umask of whoever builds it.
umask 077
if ! "$cpack" -G DEB --config "$config" -B "$dossier" >"$dossier/cpack.log" 2>&1; then
  cat "$dossier/cpack.log"
  exit 1
fi
paquets=("$dossier"/*.deb)
[ ${#paquets[@]} -eq 1 ] && [ -f "${paquets[0]}" ] || { echo "cpack made no package"; exit 1; }
paquet=${paquets[0]}
echo "$(basename "$paquet"): $(stat -c %s "$paquet") bytes"

mkdir "$dossier/contenu"
dpkg-deb -x "$paquet" "$dossier/contenu"
version=$(dpkg-deb -f "$paquet" Version)
gzip -dc "$dossier/contenu/usr/share/doc/vorlane/changelog.gz" >"$dossier/changelog"
version_changelog=$(dpkg-parsechangelog -l "$dossier/changelog" -S Version)
if [ "$version" != "$version_changelog" ]; then
  echo "the package is version $version, its changelog's last entry $version_changelog:"
  echo "add an entry to data/paquet/changelog"
  exit 1
fi

# lintian warns when run as root (as CI does, in a container): it says so on
# its own, with no tag; --allow-root is its way to be told that this is meant.
options=(--display-info --fail-on error,warning)
[ "$(id -u)" -ne 0 ] || options+=(--allow-root)
statut=0
rapport=$(lintian "${options[@]}" "$paquet" 2>&1) || statut=$?
[ -z "$rapport" ] || echo "$rapport"
if [ $statut -ne 0 ] || grep -qE '^[EW]: ' <<<"$rapport"; then
  echo "lintian: errors or warnings (status $statut)"
  exit 1
fi
echo "lintian: no error, no warning"
