/*
 * Wraps an X11 window that already exists in a QWindow and follows its size and its end. Ouvrir
 * settles which ID to use, asks for the window's structure events, reads its size and then
 * installs the object as a native event filter; on failure it returns null with the reason in
 * erreur. From then on nativeEventFilter keeps taille_ current and calls redimensionnee and
 * detruite when they are set.
 */
#include "app/fenetre_donnee.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "script/options.h"

namespace {

xcb_connection_t* Connexion() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

std::string Hexa(std::uint32_t id) {
  // The longest result, 0xffffffff, takes 11 bytes with its final zero.
  char texte[16];
  std::snprintf(texte, sizeof texte, "0x%x", static_cast<unsigned>(id));
  return texte;
}

// The size of the window id, or nothing when the display has no such window.
std::optional<QSize> Geometrie(xcb_connection_t* c, std::uint32_t id) {
  xcb_generic_error_t* erreur = nullptr;
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), &erreur);
  // xcb allocates the reply or the error with malloc and leaves both to the caller; freeing a null
  // error does nothing.
  std::free(erreur);
  if (!g) return std::nullopt;
  const QSize taille(g->width, g->height);
  std::free(g);
  return taille;
}

}  // namespace

FenetreDonnee::~FenetreDonnee() {
  if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
  delete fenetre_;
}

std::unique_ptr<FenetreDonnee> FenetreDonnee::Ouvrir(bool racine, std::uint32_t id,
                                                     std::string& erreur) {
  xcb_connection_t* c = Connexion();
  if (!c) {
    erreur = "vorlane: drawing into another window needs an X11 display, and this one is " +
             QGuiApplication::platformName().toStdString() +
             " (Wayland has no way to draw into another program's window)";
    return nullptr;
  }
  std::string source;
  if (racine) {
    // The screensaver names the window it shows, as its hacks expect.
    const QByteArray variable = qgetenv("XSCREENSAVER_WINDOW");
    if (!variable.isEmpty()) {
      source = " (XSCREENSAVER_WINDOW)";
      const std::string texte = variable.trimmed().toStdString();
      const char* argv[] = {"vorlane", "--window-id", texte.c_str()};
      // The variable goes through the parser of --window-id, so both accept the same forms of ID.
      const LigneDeCommande ligne = AnalyserLigneDeCommande(Programme::vorlane, 3, argv);
      if (ligne.fin || !ligne.options.fenetre_donnee) {
        erreur = "vorlane: XSCREENSAVER_WINDOW is not a window's ID: '" + texte + "'";
        return nullptr;
      }
      id = *ligne.options.fenetre_donnee;
    } else {
      // The screen the display's name asks for (":0.1"), else the first.
      const QByteArray affichage = qgetenv("DISPLAY");
      const qsizetype point = affichage.lastIndexOf('.'), deux_points = affichage.lastIndexOf(':');
      // A dot counts only after the last colon: ":0.1" gives screen 1, while ":0" and a host name
      // with dots before ":0" give 0.
      const int ecran = point > deux_points ? affichage.mid(point + 1).toInt() : 0;
      xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
      for (int i = 0; i < ecran && it.rem; ++i) xcb_screen_next(&it);
      id = it.data->root;
    }
  }
  std::unique_ptr<FenetreDonnee> f(new FenetreDonnee);
  f->id_ = id;
  // Its structure events for this program too, besides those it already
  // asked for (Qt's own, on the root window).
  xcb_get_window_attributes_reply_t* attributs =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
  if (attributs) {
    // Setting the mask replaces this client's whole selection on the window, so the events already
    // selected are put back with the new one.
    const std::uint32_t masque = attributs->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::free(attributs);
    xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &masque);
  }
  // Asked after the events: a window gone before that is not found here, one
  // gone after is told by its DestroyNotify.
  const std::optional<QSize> taille = attributs ? Geometrie(c, id) : std::nullopt;
  if (!taille) {
    erreur = "vorlane: no window " + Hexa(id) + source + " on this display";
    return nullptr;
  }
  f->taille_ = *taille;
  f->fenetre_ = QWindow::fromWinId(id);
  qGuiApp->installNativeEventFilter(f.get());
  return f;
}

bool FenetreDonnee::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* evenement = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client: 0x96 and 0x16 are both ConfigureNotify.
  switch (evenement->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY: {
      const auto* e = static_cast<const xcb_configure_notify_event_t*>(message);
      if (e->window != id_) return false;
      const QSize taille(e->width, e->height);
      // A ConfigureNotify also comes when the window only moves or is restacked, which must not
      // count as a resize.
      if (taille != taille_) {
        taille_ = taille;
        if (redimensionnee) redimensionnee(taille);
      }
      // False lets Qt handle the event as well; the true returned for the window's destruction
      // keeps that one from Qt.
      return false;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto* e = static_cast<const xcb_destroy_notify_event_t*>(message);
      if (e->window != id_) return false;
      if (detruite) detruite();
      return true;
    }
    default:
      return false;
  }
}
