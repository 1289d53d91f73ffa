// Looks at the screen as a person would, for the desktop tests:
//   vorlane-examen capture FILE.png   the whole screen (X11) as a PNG
//   vorlane-examen origine FILE.png   where the 3D view's axes meet
//   vorlane-examen tornade FILE.png   how many pixels a tornado's specks light
//   vorlane-examen etendue FILE.png   the box of the coloured pixels
//   vorlane-examen couleur FILE.png RRGGBB X Y W H
//                                     how many pixels of that colour the box
//                                     holds (a focus ring's)
//   vorlane-examen zone FILE.png X Y W H
//                                     what that rectangle of the capture shows
//   vorlane-examen vues FILE.png X Y W H
//                                     the four views in the window there, each
//                                     with its axes and caption in its quarter
//   vorlane-examen fenetre X Y W H    a window of another program to draw into
// zone prints "couleurs N clairs N fond N axes X Y": the pixels of a colour
// (not grey: the particles'), the light grey ones (a control's face), the
// pixels of fenetre's own magenta background, and where the 3D view's axes
// meet in the rectangle (the row and the column with the most axis grey:
// specks drawn over an axis hide only a few of its pixels), or "axes - -".
// fenetre maps an X11 window of that place and size filled with magenta,
// prints its ID, then reads commands from standard input: "taille W H"
// resizes it, "detruire" destroys it; at the end of its input it ends.
// origine prints "origine X Y scene X Y": the screen point where the grey X
// and Y axes start, then the top-left corner of the black scene around it
// (the first lit pixels left of the origin and above it, away from the
// controls). Exit status 1 when no axes are found.
#include <unistd.h>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QRasterWindow>
#include <QScreen>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const QRgb gris = qRgb(100, 100, 100);
const QRgb noir = qRgb(0, 0, 0);
constexpr int longueur = 100;  // of the axes' runs looked for (they are 150 long)

bool Gris(const QImage& image, int x, int y) {
  return image.valid(x, y) && (image.pixel(x, y) & 0xffffff) == (gris & 0xffffff);
}
bool Noir(const QImage& image, int x, int y) {
  return image.valid(x, y) && (image.pixel(x, y) & 0xffffff) == (noir & 0xffffff);
}

// The origin: a grey pixel that starts a grey run rightwards (X axis) and
// upwards (Y axis).
bool Origine(const QImage& image, QPoint& origine) {
  for (int y = longueur; y < image.height(); ++y) {
    for (int x = 0; x + longueur < image.width(); ++x) {
      if (!Gris(image, x, y) || Gris(image, x - 1, y) || Gris(image, x, y + 1)) continue;
      int i = 1;
      while (i < longueur && Gris(image, x + i, y) && Gris(image, x, y - i)) ++i;
      if (i == longueur) {
        origine = QPoint(x, y);
        return true;
      }
    }
  }
  return false;
}

int Capture(const char* fichier) {
  QScreen* ecran = QGuiApplication::primaryScreen();
  if (!ecran || !ecran->grabWindow(0).save(QString::fromLocal8Bit(fichier))) {
    std::fprintf(stderr, "vorlane-examen: cannot capture the screen into %s\n", fichier);
    return 1;
  }
  return 0;
}

int Examiner(const char* fichier) {
  const QImage image =
      QImage(QString::fromLocal8Bit(fichier)).convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) {
    std::fprintf(stderr, "vorlane-examen: cannot read %s\n", fichier);
    return 1;
  }
  QPoint o;
  if (!Origine(image, o)) {
    std::fprintf(stderr, "vorlane-examen: no axes in %s\n", fichier);
    return 1;
  }
  int gauche = o.x();
  while (Noir(image, gauche - 1, o.y())) --gauche;
  // 300 pixels right of the origin the scene is black up to its top edge.
  int haut = o.y();
  while (Noir(image, o.x() + 300, haut - 1)) --haut;
  std::printf("origine %d %d scene %d %d\n", o.x(), o.y(), gauche, haut);
  return 0;
}

// The tornado's specks are pale yellow: full red and green, blue from 200
// to 254. Nothing else on screen has that colour.
int Tornade(const char* fichier) {
  const QImage image =
      QImage(QString::fromLocal8Bit(fichier)).convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) {
    std::fprintf(stderr, "vorlane-examen: cannot read %s\n", fichier);
    return 1;
  }
  long long n = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = ligne[x];
      n += qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) >= 200 && qBlue(p) < 255;
    }
  }
  std::printf("%lld\n", n);
  return 0;
}

int Couleur(const char* fichier, const char* couleur, const QRect& boite) {
  const QImage image =
      QImage(QString::fromLocal8Bit(fichier)).convertToFormat(QImage::Format_RGB32);
  bool lu = false;
  const QRgb cherchee = QString::fromLatin1(couleur).toUInt(&lu, 16) & 0xffffff;
  if (image.isNull() || !lu) {
    std::fprintf(stderr, "vorlane-examen: cannot read %s or %s\n", fichier, couleur);
    return 1;
  }
  const QRect zone = boite.intersected(image.rect());
  long long n = 0;
  for (int y = zone.top(); y <= zone.bottom(); ++y) {
    for (int x = zone.left(); x <= zone.right(); ++x)
      n += (image.pixel(x, y) & 0xffffff) == cherchee;
  }
  std::printf("%lld\n", n);
  return 0;
}

int Zone(const char* fichier, const QRect& zone) {
  const QImage image =
      QImage(QString::fromLocal8Bit(fichier)).convertToFormat(QImage::Format_RGB32).copy(zone);
  if (image.isNull()) {
    std::fprintf(stderr, "vorlane-examen: cannot read %s\n", fichier);
    return 1;
  }
  long long couleurs = 0, clairs = 0, fond = 0;
  std::vector<int> lignes(image.height()), colonnes(image.width());
  for (int y = 0; y < image.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int r = qRed(ligne[x]), v = qGreen(ligne[x]), b = qBlue(ligne[x]);
      const int ecart = std::max({r, v, b}) - std::min({r, v, b});
      if (r == 255 && v == 0 && b == 255) {
        ++fond;
      } else if (ecart >= 60) {
        ++couleurs;
      } else if (ecart <= 16 && r >= 180) {
        ++clairs;
      }
      if ((ligne[x] & 0xffffff) == (gris & 0xffffff)) {
        ++lignes[y];
        ++colonnes[x];
      }
    }
  }
  const auto ligne = std::max_element(lignes.begin(), lignes.end());
  const auto colonne = std::max_element(colonnes.begin(), colonnes.end());
  std::printf("couleurs %lld clairs %lld fond %lld axes ", couleurs, clairs, fond);
  if (ligne != lignes.end() && *ligne >= longueur && colonne != colonnes.end() &&
      *colonne >= longueur) {
    std::printf("%d %d\n", static_cast<int>(colonne - colonnes.begin()),
                static_cast<int>(ligne - lignes.begin()));
  } else {
    std::printf("- -\n");
  }
  return 0;
}

// The four views in the window whose client area is zone: the scene is the
// rows there that are mostly not a control's light grey (the menu bar and the
// status bar are); the views' dividers are its longest grey row and column.
// In each quarter, the axes' origin, the top of its Y axis, and the caption's
// pixels (greys darker than a control's, not black, not the axes' grey) in
// the box where the caption stands
// above that top (from 50 to 15 pixels above it, from 30 left of the axis to
// 80 right): "vues" then, per quarter, "origine X Y haut Y legende N", and
// status 0 when every quarter has its axes and a caption of at least 15
// pixels inside it, 1 otherwise. Then "panneaux N": the status bar's panels
// below the scene.
int Vues(const char* fichier, const QRect& zone) {
  const QImage image =
      QImage(QString::fromLocal8Bit(fichier)).convertToFormat(QImage::Format_RGB32).copy(zone);
  if (image.isNull()) {
    std::fprintf(stderr, "vorlane-examen: cannot read %s\n", fichier);
    return 1;
  }
  auto clair = [&](int x, int y) {
    const QRgb p = image.pixel(x, y);
    const int r = qRed(p), v = qGreen(p), b = qBlue(p);
    return std::max({r, v, b}) - std::min({r, v, b}) <= 16 && r >= 180;
  };
  int haut = -1, bas = -1;
  for (int y = 0; y < image.height(); ++y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += clair(x, y);
    if (n * 2 < image.width()) {
      if (haut < 0) haut = y;
      bas = y;
    } else if (haut >= 0) {
      break;
    }
  }
  if (haut < 0) {
    std::printf("vues: no scene\n");
    return 1;
  }
  std::vector<int> lignes(image.height()), colonnes(image.width());
  for (int y = haut; y <= bas; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Gris(image, x, y)) ++lignes[y], ++colonnes[x];
    }
  }
  const int my = static_cast<int>(std::max_element(lignes.begin(), lignes.end()) - lignes.begin());
  const int mx =
      static_cast<int>(std::max_element(colonnes.begin(), colonnes.end()) - colonnes.begin());
  std::printf("vues: scene rows %d to %d, dividers at %d %d\n", haut, bas, mx, my);
  bool bien = lignes[my] * 10 >= image.width() * 9;
  const QRect quarts[] = {QRect(QPoint(0, haut), QPoint(mx - 1, my - 1)),
                          QRect(QPoint(mx + 1, haut), QPoint(image.width() - 1, my - 1)),
                          QRect(QPoint(0, my + 1), QPoint(mx - 1, bas)),
                          QRect(QPoint(mx + 1, my + 1), QPoint(image.width() - 1, bas))};
  for (const QRect& q : quarts) {
    QPoint o(-1, -1);
    for (int y = q.top() + longueur; y <= q.bottom() && o.x() < 0; ++y) {
      for (int x = q.left(); x + longueur <= q.right(); ++x) {
        if (!Gris(image, x, y) || Gris(image, x - 1, y) || Gris(image, x, y + 1)) continue;
        int i = 1;
        while (i < longueur && Gris(image, x + i, y) && Gris(image, x, y - i)) ++i;
        if (i == longueur) {
          o = QPoint(x, y);
          break;
        }
      }
    }
    if (o.x() < 0) {
      std::printf("origine - - haut - legende 0\n");
      bien = false;
      continue;
    }
    int sommet = o.y();
    while (sommet - 1 >= q.top() && Gris(image, o.x(), sommet - 1)) --sommet;
    const QRect boite(QPoint(o.x() - 30, sommet - 50), QPoint(o.x() + 80, sommet - 15));
    int legende = 0;
    for (int y = boite.top(); y <= boite.bottom(); ++y) {
      for (int x = boite.left(); x <= boite.right(); ++x) {
        if (!q.contains(x, y) || Noir(image, x, y) || Gris(image, x, y)) continue;
        // The caption's grey, or its edges' darker greys: no control's face.
        const QRgb p = image.pixel(x, y);
        const int r = qRed(p), v = qGreen(p), b = qBlue(p);
        legende += std::max({r, v, b}) - std::min({r, v, b}) <= 16 && r <= 130;
      }
    }
    std::printf("origine %d %d haut %d legende %d\n", o.x(), o.y(), sommet, legende);
    bien = bien && q.contains(boite) && legende >= 15;
  }
  // Below the scene, the status bar: its panels are the runs of a sunken
  // border's darker grey, 12 pixels or more, along the row that has most.
  int panneaux = 0;
  for (int y = bas + 1; y < image.height(); ++y) {
    int n = 0, long_ = 0;
    for (int x = 0; x <= image.width(); ++x) {
      const QRgb p = x < image.width() ? image.pixel(x, y) : qRgb(255, 255, 255);
      const int r = qRed(p), v = qGreen(p), b = qBlue(p);
      if (std::max({r, v, b}) - std::min({r, v, b}) <= 16 && r >= 60 && r <= 200) {
        ++long_;
      } else {
        n += long_ >= 12;
        long_ = 0;
      }
    }
    panneaux = std::max(panneaux, n);
  }
  std::printf("panneaux %d\n", panneaux);
  return bien ? 0 : 1;
}

// The box of the capture's coloured pixels (as zone counts them: the
// particles'): "etendue X Y W H", or "etendue - - 0 0" when there are none.
int Etendue(const char* fichier) {
  const QImage image =
      QImage(QString::fromLocal8Bit(fichier)).convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) {
    std::fprintf(stderr, "vorlane-examen: cannot read %s\n", fichier);
    return 1;
  }
  QRect boite;
  for (int y = 0; y < image.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int r = qRed(ligne[x]), v = qGreen(ligne[x]), b = qBlue(ligne[x]);
      if (std::max({r, v, b}) - std::min({r, v, b}) >= 60) boite |= QRect(x, y, 1, 1);
    }
  }
  if (boite.isEmpty()) {
    std::printf("etendue - - 0 0\n");
  } else {
    std::printf("etendue %d %d %d %d\n", boite.x(), boite.y(), boite.width(), boite.height());
  }
  return 0;
}

int Fenetre(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  QRasterWindow fenetre;
  fenetre.setFlag(Qt::X11BypassWindowManagerHint);
  fenetre.setGeometry(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]));
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(255, 0, 255));
  QGuiApplication::setPalette(palette);
  fenetre.show();
  std::printf("%llu\n", static_cast<unsigned long long>(fenetre.winId()));
  std::fflush(stdout);
  QSocketNotifier entree(0, QSocketNotifier::Read);
  QObject::connect(&entree, &QSocketNotifier::activated, [&] {
    char texte[100];
    const ssize_t n = ::read(0, texte, sizeof texte - 1);
    if (n <= 0) {
      QCoreApplication::quit();
      return;
    }
    texte[n] = '\0';
    int largeur = 0, hauteur = 0;
    if (std::sscanf(texte, "taille %d %d", &largeur, &hauteur) == 2) {
      fenetre.resize(largeur, hauteur);
    } else if (std::strncmp(texte, "detruire", 8) == 0) {
      fenetre.destroy();
    }
    QGuiApplication::sync();
  });
  return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 7 && std::strcmp(argv[1], "zone") == 0) {
    return Zone(argv[2], QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                               std::atoi(argv[6])));
  }
  if (argc == 7 && std::strcmp(argv[1], "vues") == 0) {
    return Vues(argv[2], QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                               std::atoi(argv[6])));
  }
  if (argc == 6 && std::strcmp(argv[1], "fenetre") == 0) return Fenetre(argc, argv);
  if (argc == 8 && std::strcmp(argv[1], "couleur") == 0) {
    return Couleur(
        argv[2], argv[3],
        QRect(std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])));
  }
  if (argc != 3 || (std::strcmp(argv[1], "capture") != 0 && std::strcmp(argv[1], "origine") != 0 &&
                    std::strcmp(argv[1], "tornade") != 0 && std::strcmp(argv[1], "etendue") != 0)) {
    std::fprintf(stderr,
                 "usage: vorlane-examen capture|origine|tornade|etendue FILE.png\n"
                 "       vorlane-examen couleur FILE.png RRGGBB X Y W H\n"
                 "       vorlane-examen zone FILE.png X Y W H\n"
                 "       vorlane-examen vues FILE.png X Y W H\n"
                 "       vorlane-examen fenetre X Y W H\n");
    return 2;
  }
  if (std::strcmp(argv[1], "tornade") == 0) return Tornade(argv[2]);
  if (std::strcmp(argv[1], "etendue") == 0) return Etendue(argv[2]);
  if (std::strcmp(argv[1], "capture") == 0) {
    QGuiApplication application(argc, argv);
    return Capture(argv[2]);
  }
  return Examiner(argv[2]);
}
