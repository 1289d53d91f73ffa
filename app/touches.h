#pragma once

#include <QKeySequence>
#include <QList>

#include "monde/representation.h"

// The Qt keys of a key of the show: the main keyboard's first, then the
// keypad's. The window's menu items and shortcuts are made from them.
QList<QKeySequence> Raccourcis(Touche touche);

// The window's own name of the action of a show key that no menu item
// carries ("pause", "zoom_plus", ...), or null for a menu item's command.
const char* NomDeLAction(Commande commande);
