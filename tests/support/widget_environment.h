// The control library embeds its window in the page's widgets, which needs a QApplication (not
// only a QGuiApplication). Including this header in a test program gives it one for the whole run
// (offscreen, as CTest sets QT_QPA_PLATFORM).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace tavo_test {

class WidgetEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[8] = "tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kWidgetEnvironment = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

}  // namespace tavo_test
