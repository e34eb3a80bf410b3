// Text is drawn through Qt's font engine, which needs a QGuiApplication. A fuzz entry point that
// draws calls StartGui at each input (the first call makes the application, offscreen unless
// QT_QPA_PLATFORM says otherwise) and StopGui from its TavoFuzzerCleanup, so that the application
// goes when the driver is done, before the libraries' own statics.
#pragma once

#include <QGuiApplication>
#include <memory>

namespace fuzz_support {

inline std::unique_ptr<QGuiApplication>& GuiApplication() {
  static std::unique_ptr<QGuiApplication> app;
  return app;
}

// `program` names the fuzzer; it must live as long as the program.
inline void StartGui(char* program) {
  static int argc = 1;
  static char* argv[] = {program, nullptr};
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  GuiApplication() = std::make_unique<QGuiApplication>(argc, argv);
}

inline void StopGui() { GuiApplication().reset(); }

}  // namespace fuzz_support
