#include "app/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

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

QMargins Placement::Cadre() const {
  const QWindow* fenetre = fenetre_.windowHandle();
  return fenetre ? fenetre->frameMargins() : QMargins();
}

QSize Placement::Exterieur() const {
  return fenetre_.size().grownBy(Cadre());
}

void Placement::SuivreCadre() {
  if (!fenetre_.isVisible() || fenetre_.isMinimized()) return;
  // A window maximized or put in full screen has been taken over by the user
  // or the window manager: restored, it goes back where they had it.
  if (fenetre_.isMaximized() || fenetre_.isFullScreen()) repris_ = true;
  const QMargins cadre = Cadre();
  if (cadre == cadre_ || !CadreConnu(cadre)) return;
  cadre_ = cadre;
  // Placed for the first frame known. While the window manager takes the
  // window in, the window system can report a frame of its own measuring
  // before the window manager's: another frame in the moments after places
  // the window again. Later changes (maximized, then restored) are the
  // window manager's or the user's, and the window stays where they put it,
  // even when they come in those moments.
  const bool installation =
      !repris_ && (!place_le_ || horloge_() - *place_le_ < duree_installation);
  if (installation) Placer(cadre);
}

QSize TailleDansLEcran(QSize exterieur, const QRect& libre) {
  return libre.isEmpty() ? exterieur : exterieur.boundedTo(libre.size());
}

void Placement::Placer(const QMargins& cadre) {
  const QRect libre = fenetre_.screen() ? fenetre_.screen()->availableGeometry() : QRect();
  const QSize interieur =
      TailleDansLEcran(QSize(largeur_fenetre, hauteur_fenetre), libre).shrunkBy(cadre);
  if (!place_le_) place_le_ = horloge_();
  if (PlaceParLeCompositeur() || !fenetre_.screen()) return fenetre_.resize(interieur);
  // Place and size in one request, made with both: a move alone is sent with
  // the size the platform window last reported, which can be older than the
  // size just asked for, and the window system may answer in between.
  const QPoint coin = PositionDuCadre(libre, cadre);
  fenetre_.windowHandle()->setGeometry(QRect(coin + QPoint(cadre.left(), cadre.top()), interieur));
}
