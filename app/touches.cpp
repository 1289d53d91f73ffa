/*
 * Two stateless tables: one gives the Qt sequences for a key of the show, the other the action
 * name for a command that has no menu item.
 */
#include "app/touches.h"

QList<QKeySequence> Raccourcis(Touche touche) {
  constexpr auto ctrl = Qt::ControlModifier;
  constexpr auto pave = Qt::KeypadModifier;
  switch (touche) {
    case Touche::F1:
      return {Qt::Key_F1};
    case Touche::F2:
      return {Qt::Key_F2};
    case Touche::F3:
      return {Qt::Key_F3};
    case Touche::F4:
      return {Qt::Key_F4};
    case Touche::F9:
      return {Qt::Key_F9};
    case Touche::F10:
      return {Qt::Key_F10};
    case Touche::F11:
      return {Qt::Key_F11};
    case Touche::F12:
      return {Qt::Key_F12};
    case Touche::espace:
      return {Qt::Key_Space};
    case Touche::point:
      // Qt marks a keypad press with KeypadModifier, so the same character needs a second sequence
      // there.
      return {Qt::Key_Period, pave | Qt::Key_Period};
    case Touche::plus:
      return {Qt::Key_Plus, pave | Qt::Key_Plus};
    case Touche::moins:
      return {Qt::Key_Minus, pave | Qt::Key_Minus};
    case Touche::ctrl_plus:
      // Where plus is the shifted equal key, Ctrl with that key and no Shift arrives as
      // Ctrl+Equal.
      return {ctrl | Qt::Key_Plus, ctrl | Qt::Key_Equal, ctrl | pave | Qt::Key_Plus};
    case Touche::ctrl_moins:
      return {ctrl | Qt::Key_Minus, ctrl | pave | Qt::Key_Minus};
    case Touche::ctrl_0:
      return {ctrl | Qt::Key_0, ctrl | pave | Qt::Key_0};
    case Touche::echap:
      return {Qt::Key_Escape};
    case Touche::m:
      return {Qt::Key_M};
  }
  // Reached only by a value outside the cases above: no shortcut.
  return {};
}

// The names are string literals, so the caller frees nothing.
const char* NomDeLAction(Commande commande) {
  switch (commande) {
    case Commande::plein_ecran:
      return "plein_ecran";
    case Commande::quitter_plein_ecran:
      return "quitter_plein_ecran";
    case Commande::pause:
      return "pause";
    case Commande::pas:
      return "pas";
    case Commande::plus_vite:
      return "plus_vite";
    case Commande::moins_vite:
      return "moins_vite";
    case Commande::zoom_plus:
      return "zoom_plus";
    case Commande::zoom_moins:
      return "zoom_moins";
    case Commande::zoom_un:
      // The one name that differs from its enumerator.
      return "zoom_1";
    default:
      return nullptr;  // a menu item's
  }
}
