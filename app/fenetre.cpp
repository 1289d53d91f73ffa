/*
 * Holds the program's one main window pointer, null until set.
 */
#include "app/fenetre.h"

Fenetre* Form1 = nullptr;
