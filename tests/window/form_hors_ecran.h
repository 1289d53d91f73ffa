#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "app/TForm1.h"
#include "core/globaux.h"

// A fresh main window off screen, shown as the headless runner shows it,
// with the program's globals started afresh.
class FormHorsEcran : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobauxAuDemarrage();
    form = std::make_unique<TForm1>(TForm1::Mode::hors_ecran);
    form->show();
    QApplication::processEvents();
  }
  void TearDown() override { form.reset(); }

  std::unique_ptr<TForm1> form;
};
