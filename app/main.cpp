#include <QApplication>

#include "app/TForm1.h"

int main(int argc, char** argv) {
  // The program writes nothing: Qt's diagnostics are dropped.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.vorlane.Vorlane"));
  TForm1 form;
  form.show();
  return application.exec();
}
