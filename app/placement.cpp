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

// How long after it is first placed the window is placed again for a frame
// that turns out otherwise.
constexpr Cadence::Mur duree_installation = std::chrono::seconds(2);

// Wayland compositors place the windows themselves.
bool PlaceParLeCompositeur() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

bool CadreConnu(const QMargins& cadre) {
  return !cadre.isNull() && cadre.left() >= 0 && cadre.top() >= 0 && cadre.right() >= 0 &&
         cadre.bottom() >= 0;
}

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
  if (cadre != cadre_ && CadreConnu(cadre)) {
    cadre_ = cadre;
    // Placed for the first frame known. While the window manager takes the
    // window in, the window system can report a frame of its own measuring
    // before the window manager's: another frame in the moments after places
    // the window again. Later changes (maximized, then restored) are the
    // window manager's or the user's, and the window stays where they put it.
    const bool installation = !place_le_ || horloge_() - *place_le_ < duree_installation;
    if (installation && !isMaximized() && !isFullScreen()) Placer(cadre);
  }
  // The world lays the views out in the outer size it was last given.
  if (TailleDesVues() != QSize(monde_.largeur, monde_.hauteur)) FormResize();
}

void TForm1::Placer(const QMargins& cadre) {
  const QSize interieur = QSize(largeur_stockee, hauteur_stockee).shrunkBy(cadre);
  if (!place_le_) place_le_ = horloge_();
  if (PlaceParLeCompositeur() || !screen()) return resize(interieur);
  // Place and size in one request, made with both: a move alone is sent with
  // the size the platform window last reported, which can be older than the
  // size just asked for, and the window system may answer in between.
  const QPoint coin = PositionDuCadre(screen()->availableGeometry(), cadre);
  windowHandle()->setGeometry(QRect(coin + QPoint(cadre.left(), cadre.top()), interieur));
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  SuivreCadre();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  SuivreCadre();
}
