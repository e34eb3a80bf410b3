// regsvr32: registers or unregisters a control by calling its own entry. The program loads the
// library named on its command line and calls DllRegisterServer (or DllUnregisterServer with /u),
// both `int32_t (*)()` returning a result code (0 success, negative failure), then says how it went
// in a message box unless /s asks for silence; where there is no display, it says it on standard
// error instead. The exit status tells the outcome apart.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace regsvr32 {

enum ExitStatus : int {
  kSucceeded = 0,
  kBadArguments = 1,  // an unknown option, no library or more than one
  kCannotLoad = 2,    // the library cannot be loaded
  kNoEntry = 3,       // the library has no such entry
  kEntryFailed = 4,   // the entry returned a failure code
};

// What the command line asks for. Options are "/u" and "/s" in either case; any other argument
// is the library (a path, so "/usr/lib/x.ocx" is a library, but "/x" is an unknown option).
struct Request {
  bool unregister = false;
  bool silent = false;
  std::string library;  // GBK
};

// The request, or the message that says what is wrong with the arguments (GBK). `silent` is set
// whenever /s was given, even when the arguments are wrong.
struct ParsedArguments {
  Request request;
  std::optional<std::string> error;
};
ParsedArguments ParseArguments(const std::vector<std::string>& args);

struct Outcome {
  ExitStatus status = kSucceeded;
  std::string message;  // GBK, naming the library and the entry
};

// Loads the library (RTLD_NOW | RTLD_LOCAL; a relative path is taken from the current folder, never
// searched for) and calls the entry the request names.
Outcome CallServer(const Request& request);

// Where the outcome is told when /s is not given.
enum class Report {
  messageBox,     // through the application's host
  standardError,  // one line "regsvr32: " and the message, in UTF-8
};

// Whether a window can be shown: Qt is given a platform (QT_QPA_PLATFORM) or an X or Wayland display
// is named (DISPLAY, WAYLAND_DISPLAY). Without one, making the application object would end the
// program.
bool DisplayAvailable();

// The whole program on its arguments (GBK, without the program's name): parses them, calls the
// entry, tells the outcome as `report` says unless /s was given, and returns the exit status.
int Run(const std::vector<std::string>& args, Report report = Report::messageBox);

}  // namespace regsvr32
