// Where the main window stands on the desktop: the window manager's frame is
// known only once the window is on screen, so the stored outer size and place
// are applied then, and the view origins follow the outer size whenever it
// changes.
#include "app/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "app/TForm1.h"

namespace {

constexpr int bord_cache = 4;

// Wayland compositors place the windows themselves.
bool PlaceParLeCompositeur() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

QPoint PositionDuCadre(const QRect& libre, const QMargins& cadre) {
  const int bord = std::clamp(cadre.left(), 0, bord_cache);
  return libre.topLeft() - QPoint(bord, bord);
}

QMargins TForm1::Cadre() const {
  const QWindow* fenetre = windowHandle();
  return fenetre ? fenetre->frameMargins() : QMargins();
}

QSize TForm1::Exterieur() const {
  return size().grownBy(Cadre());
}

QSize TForm1::TailleDesVues() const {
  // In full screen the scene is the whole window, and the views are laid out
  // in it as in a window of that outer size. Zoomed, they are laid out in
  // 1/zoom of it.
  const QSize taille = plein_ecran_ ? size() : Exterieur();
  return {taille.width() / zoom_, taille.height() / zoom_};
}

void TForm1::SuivreCadre() {
  if (!cree_ || !isVisible() || isMinimized()) return;
  const QMargins cadre = Cadre();
  if (cadre != cadre_) {
    cadre_ = cadre;
    if (!place_ && !cadre.isNull() && !isMaximized() && !isFullScreen()) {
      place_ = true;
      TailleExterieure(largeur_stockee, hauteur_stockee);
      if (!PlaceParLeCompositeur() && screen())
        windowHandle()->setFramePosition(PositionDuCadre(screen()->availableGeometry(), cadre));
    }
  }
  // The world lays the views out in the outer size it was last given.
  if (TailleDesVues() != QSize(monde_.largeur, monde_.hauteur)) FormResize();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  SuivreCadre();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  SuivreCadre();
}
