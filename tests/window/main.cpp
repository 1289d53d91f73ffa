// The window tests share one QApplication on the off-screen platform. A
// warning, critical or fatal message from Qt fails the test that caused it,
// unless the off-screen platform always prints it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <iostream>

namespace {

bool Attendu(const QString& message) {
  // The off-screen platform cannot pass a window's size hints on, nor raise
  // a window or grab the keyboard for an open menu, and outside a desktop
  // session (as in CI) Qt says where it keeps its runtime files: all are
  // said whatever the test does.
  static const char* const attendus[] = {
      "This plugin does not support propagateSizeHints()",
      "This plugin does not support raise()",
      "This plugin does not support grabbing the keyboard",
      "QStandardPaths: XDG_RUNTIME_DIR not set",
  };
  for (const char* a : attendus) {
    if (message.contains(QLatin1String(a))) return true;
  }
  return false;
}

void Message(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || Attendu(message)) return;
  std::cerr << "Qt: " << message.toStdString() << '\n';
  ADD_FAILURE() << "unexpected message from Qt: " << message.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(Message);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
