# The figures of several soaks (their --json summaries, read with jq -s)
# added up: the counts summed, the sizes and memory readings as their
# extremes; printed as the soak prints its own.
def somme(f): map(f) | add;
def fusion(f): map(f | to_entries) | add | group_by(.key)
               | map("\(.[0].key) \(map(.value) | add)") | join(", ");
"-- all of them:",
"scripts \(somme(.scripts)), ticks \(somme(.ticks)), feux ticks \(somme(.ticks_feux)), commands \(somme(.commandes)), particles checked \(somme(.particules))",
"commands by kind: \(fusion(.par_commande))",
"keys and controls: \(fusion(.par_nom))",
"steps by state: \(fusion(.par_etat))",
"sizes asked: width \(map(.largeur[0]) | min)..\(map(.largeur[1]) | max), height \(map(.hauteur[0]) | min)..\(map(.hauteur[1]) | max)",
"memory (kB, worst script): VmRSS \(map(.rss_premier) | max) after the first phase, \(map(.rss_dernier) | max) after the last (growth \(map(.croissance) | max)); VmHWM \(map(.hwm_premier) | max) after the first phase, \(map(.hwm_fin) | max) at the end"
