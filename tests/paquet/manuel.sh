#!/usr/bin/env bash
# manuel.sh PROGRAM PAGE: the manual page PAGE renders without a warning, and
# its OPTIONS section and PROGRAM --help name the same long options, so that
# neither can gain or lose one without the other.
set -euo pipefail
source "$(dirname "$0")/../desktop/outils.sh"
exiger_outils man groff
programme=$1
page=$2
export MANPAGER=cat PAGER=cat

# Warnings of man (at a few widths, since some come from filling lines) and of
# groff's own checks.
avertissements=$(groff -man -ww -z "$page" 2>&1)
for largeur in 60 80 120; do
  sortie=$(MANWIDTH=$largeur man --warnings -l "$page" 2>&1 >/dev/null) ||
    { echo "man cannot show $page: $sortie"; exit 1; }
  [ -z "$sortie" ] || avertissements+=$'\n'"at $largeur columns: $sortie"
done
if [ -n "$avertissements" ]; then
  echo "$page renders with warnings:"
  echo "$avertissements"
  exit 1
fi

# The page as text, in plain ASCII and wide enough that no option is cut.
texte=$(LC_ALL=C MANWIDTH=200 man -l "$page")
options_page=$(awk '/^OPTIONS$/ { dans = 1; next } /^[A-Z][A-Z ]*$/ { dans = 0 } dans' <<<"$texte" |
  grep -oE -- '--[a-z][a-z-]*' | sort -u)
options_aide=$("$programme" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
if [ -z "$options_aide" ]; then
  echo "$programme --help names no option"
  exit 1
fi
manquent=$(comm -23 <(echo "$options_aide") <(echo "$options_page"))
en_trop=$(comm -13 <(echo "$options_aide") <(echo "$options_page"))
[ -z "$manquent" ] || echo "in --help, not in the OPTIONS of $(basename "$page"):" $manquent
[ -z "$en_trop" ] || echo "in the OPTIONS of $(basename "$page"), not in --help:" $en_trop
[ -z "$manquent$en_trop" ] || exit 1
echo "$(basename "$page"): renders cleanly and documents" $options_aide
