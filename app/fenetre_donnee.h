#pragma once

#include <QAbstractNativeEventFilter>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWindow;

// Another program's X11 window that the show draws into (a screensaver's, or
// the root window): the program does not map a window of its own on the
// desktop but puts its scene in a child of this one, at its size. It hears of
// the window's size changes and of its end through the X server's structure
// events on it, which the event loop hands to nativeEventFilter. It grabs
// nothing: the child takes no input, which goes to the window below it.
class FenetreDonnee : public QAbstractNativeEventFilter {
 public:
  ~FenetreDonnee() override;
  FenetreDonnee(const FenetreDonnee&) = delete;
  FenetreDonnee& operator=(const FenetreDonnee&) = delete;

  // The window id on the application's X11 display, or with racine the
  // screensaver's window (XSCREENSAVER_WINDOW) or else the root window. Null,
  // with erreur set to one line, when there is none such.
  static std::unique_ptr<FenetreDonnee> Ouvrir(bool racine, std::uint32_t id, std::string& erreur);

  QWindow* Fenetre() const { return fenetre_; }
  QSize Taille() const { return taille_; }

  // Called with the window's new size, and when it has been destroyed.
  std::function<void(QSize)> redimensionnee;
  std::function<void()> detruite;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* resultat) override;

 private:
  FenetreDonnee() = default;

  std::uint32_t id_ = 0;
  QWindow* fenetre_ = nullptr;
  QSize taille_;
};
