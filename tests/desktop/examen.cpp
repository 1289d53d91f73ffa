// Looks at the screen as a person would, for the desktop tests:
//   vorlane-examen capture FILE.png   the whole screen (X11) as a PNG
//   vorlane-examen origine FILE.png   where the 3D view's axes meet
//   vorlane-examen tornade FILE.png   how many pixels a tornado's specks light
//   vorlane-examen couleur FILE.png RRGGBB X Y W H
//                                     how many pixels of that colour the box
//                                     holds (a focus ring's)
// origine prints "origine X Y scene X Y": the screen point where the grey X
// and Y axes start, then the top-left corner of the black scene around it
// (the first lit pixels left of the origin and above it, away from the
// controls). Exit status 1 when no axes are found.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 8 && std::strcmp(argv[1], "couleur") == 0) {
    return Couleur(
        argv[2], argv[3],
        QRect(std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])));
  }
  if (argc != 3 || (std::strcmp(argv[1], "capture") != 0 && std::strcmp(argv[1], "origine") != 0 &&
                    std::strcmp(argv[1], "tornade") != 0)) {
    std::fprintf(stderr,
                 "usage: vorlane-examen capture|origine|tornade FILE.png\n"
                 "       vorlane-examen couleur FILE.png RRGGBB X Y W H\n");
    return 2;
  }
  if (std::strcmp(argv[1], "tornade") == 0) return Tornade(argv[2]);
  if (std::strcmp(argv[1], "capture") == 0) {
    QGuiApplication application(argc, argv);
    return Capture(argv[2]);
  }
  return Examiner(argv[2]);
}
