// The window at scale factor 2, as the headless runner captures it: the
// scene's dots and lines become exact 2 x 2 blocks, while its texts (axis
// letters, view captions) are drawn at the screen's full resolution like the
// controls' texts.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <string>

#include "processus.h"

namespace {

const QRgb gris = qRgb(100, 100, 100);

QImage Capture(const char* facteur, const std::string& fichier) {
  setenv("QT_SCALE_FACTOR", facteur, 1);
  const Resultat r = Lancer({VORLANE_HEADLESS}, "tick\npng " + fichier + "\n");
  unsetenv("QT_SCALE_FACTOR");
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  return QImage(QString::fromStdString(fichier)).convertToFormat(QImage::Format_RGB32);
}

// The left end of the 3D view's X axis: the first grey run of 250 pixels.
QPoint Origine(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    int debut = -1;
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != gris) {
        debut = -1;
      } else if (debut < 0) {
        debut = x;
      } else if (x - debut >= 250) {
        return {debut, y};
      }
    }
  }
  return {-1, -1};
}

// 2 x 2 blocks, aligned on the origin, whose four pixels are not all equal.
int BlocsNonUniformes(const QImage& image, QRect zone) {
  int n = 0;
  for (int y = zone.top(); y < zone.bottom(); y += 2) {
    for (int x = zone.left(); x < zone.right(); x += 2) {
      const QRgb p = image.pixel(x, y);
      if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
          image.pixel(x + 1, y + 1) != p)
        ++n;
    }
  }
  return n;
}

TEST(HauteResolution, TextesNetsEtPointsEnBlocsAuFacteur2) {
  const std::string fichier = testing::TempDir() + "vorlane-facteur2.png";
  const QImage image = Capture("2", fichier);
  std::remove(fichier.c_str());
  ASSERT_FALSE(image.isNull());
  ASSERT_GT(image.width(), 2 * 1100);
  const QPoint o = Origine(image);
  ASSERT_GE(o.x(), 0) << "no X axis";
  // The axis: two device rows of grey between black rows, right of the Y
  // axis (two device columns).
  for (int x = o.x() + 2; x < o.x() + 250; ++x) {
    ASSERT_EQ(image.pixel(x, o.y() + 1), gris) << x;
    ASSERT_EQ(image.pixel(x, o.y() - 1), qRgb(0, 0, 0)) << x;
    ASSERT_EQ(image.pixel(x, o.y() + 2), qRgb(0, 0, 0)) << x;
  }
  EXPECT_EQ(BlocsNonUniformes(image, QRect(o.x() - 40, o.y() + 8, 300, 300)), 0);
  // "Vue 3D", 15 pixels left of the origin and 190 above, and the letter X
  // at the axis's end: drawn at full resolution, not as 2 x 2 blocks.
  EXPECT_GT(BlocsNonUniformes(image, QRect(o.x() - 30, o.y() - 380, 90, 26)), 10);
  EXPECT_GT(BlocsNonUniformes(image, QRect(o.x() + 300, o.y(), 20, 26)), 3);
}

}  // namespace
