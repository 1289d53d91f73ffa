#!/usr/bin/env bash
# economiseur.sh VORLANE XML DTD: the display mode's description for the X11
# screensaver's settings program. The DTD is its documented format (the
# README beside Debian's descriptions); every description Debian installs
# must follow it, which shows it is that format, and so must XML. The XML
# names the options animation, views, speed, zoom, cycle, seed, axes and
# sound (off unless set: the screensaver is silent by default), and
# every command line it can make is one vorlane accepts.
set -euo pipefail
source "$(dirname "$0")/../desktop/outils.sh"
exiger_outils xmllint
programme=$1 xml=$2 dtd=$3

dossier=/usr/share/xscreensaver/config
n=0
if [[ -d $dossier ]]; then
  for f in "$dossier"/*.xml; do
    [[ -e $f ]] || continue
    xmllint --noout --dtdvalid "$dtd" "$f" || { echo "$f does not follow $dtd"; exit 1; }
    n=$((n + 1))
  done
fi
echo "economiseur: $n descriptions in $dossier follow the format"
xmllint --noout --dtdvalid "$dtd" "$xml"

valeurs() { xmllint --xpath "$1" "$xml" | sed -n 's/^ *[a-z-]*="\(.*\)"$/\1/p'; }
ids=$(valeurs '//@id' | sort | tr '\n' ' ')
for id in animation views speed zoom cycle seed axes sound; do
  [[ " $ids " == *" $id "* ]] || { echo "no option $id in $xml (ids: $ids)"; exit 1; }
done
[[ $(valeurs '//command/@arg') == --root ]] || { echo "the command is not --root"; exit 1; }
[[ $(valeurs '//boolean[@id="sound"]/@arg-set') == --sound ]] ||
  { echo "the sound is not an option set only when asked for (arg-set=\"--sound\")"; exit 1; }
# Without a step the settings program steps a spin button by a share of its
# range: the seed goes one by one.
[[ $(valeurs "//number[@id='seed']/@step") == 1 ]] || { echo "the seed's spin button does not step by 1"; exit 1; }
# Without --zoom the scene is zoomed for a large screen: an item leaves it off.
sans_zoom=$(valeurs "//select[@id='zoom']/option[not(@arg-set)]/@id" 2>/dev/null || true)
[[ -n $sans_zoom ]] || { echo "no zoom item leaves --zoom off (the zoom for the screen)"; exit 1; }

# Each piece of a command line the settings can make, then the whole line of
# every piece: vorlane reads it (--version ends the line after it).
accepte() {
  local statut=0 sortie
  # shellcheck disable=SC2086
  sortie=$("$programme" --root $1 --version 2>&1) || statut=$?
  ((statut == 0)) || { echo "vorlane refuses '--root $1': $sortie"; exit 1; }
}
morceaux=()
while read -r a; do morceaux+=("$a"); done < <(valeurs '//@arg-set | //@arg-unset')
for numero in $(seq "$(xmllint --xpath 'count(//number)' "$xml")"); do
  arg=$(valeurs "(//number)[$numero]/@arg")
  defaut=$(valeurs "(//number)[$numero]/@default")
  # The default value is left off the line.
  for borne in low high; do
    v=$(valeurs "(//number)[$numero]/@$borne")
    [[ $v == "$defaut" ]] || morceaux+=("${arg/\%/$v}")
  done
done
for m in "${morceaux[@]}"; do accepte "$m"; done
accepte "${morceaux[*]}"
printf -v liste '%s, ' "${morceaux[@]}"
echo "economiseur: vorlane accepts each of ${#morceaux[@]} arguments and all of them: ${liste%, }"
