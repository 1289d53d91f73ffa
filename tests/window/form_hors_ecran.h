#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "app/TForm1.h"

// A fresh main window off screen, shown as the headless runner shows it.
class FormHorsEcran : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>(TForm1::Mode::hors_ecran);
    form->show();
    QApplication::processEvents();
  }
  void TearDown() override { form.reset(); }

  std::unique_ptr<TForm1> form;
};
