/*
 * Loads one control library into this process and calls its registration or unregistration entry.
 * Run parses the arguments and passes the request to CallServer when they hold no error; either
 * way an Outcome with an exit status and a message results, which is then shown, printed or
 * dropped. Messages are built in GBK and converted to UTF-8 on the way to standard error.
 * ParseArguments has no side effects, so a caller may parse the same arguments beforehand, for
 * example to learn whether silence is asked for.
 */
#include "utilities/regsvr32/server_registration.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/gbk.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"

namespace regsvr32 {

namespace {

constexpr const char* kCaption = "regsvr32";

constexpr const char* kUsage =
    "用法：regsvr32 [/u] [/s] 控件库文件\n\n"
    "/u  注销控件（调用 DllUnregisterServer）\n"
    "/s  安静模式，不显示消息框";

using ServerEntry = int32_t (*)();

// "/u" or "/s" (any case) as the letter; 0 for anything that is not a two-character option.
char OptionLetter(const std::string& arg) {
  // The length test separates options from paths: "/usr/x.ocx" gives 0 and is taken as a library,
  // while "/x" gives 'x' and is refused by ParseArguments.
  if (arg.size() != 2 || arg[0] != '/') return 0;
  const char c = arg[1];
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Hex(int32_t code) {
  // "0x", eight digits and the terminator need 11 bytes. A code of -2147467259 prints as
  // 0x80004005.
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(static_cast<uint32_t>(code)));
  return text;
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
  ParsedArguments parsed;
  Request& request = parsed.request;
  bool haveLibrary = false;
  // The loop runs on after an error, so that a /s standing behind the bad argument is still
  // noticed; the first error message is the one kept.
  for (const std::string& arg : args) {
    const char letter = OptionLetter(arg);
    if (letter == 'u') {
      request.unregister = true;
    } else if (letter == 's') {
      request.silent = true;
    } else if (letter != 0) {
      if (!parsed.error) parsed.error = "无法识别的选项 " + arg + "。\n\n" + kUsage;
    } else if (haveLibrary) {
      if (!parsed.error) parsed.error = std::string("只能指定一个控件库文件。\n\n") + kUsage;
    } else {
      request.library = arg;
      haveLibrary = true;
    }
  }
  if (!haveLibrary && !parsed.error) parsed.error = std::string("没有指定控件库文件。\n\n") + kUsage;
  return parsed;
}

Outcome CallServer(const Request& request) {
  const char* entry = request.unregister ? "DllUnregisterServer" : "DllRegisterServer";
  const std::string& library = request.library;
  // The library's own file: a relative name is made absolute so that dlopen never searches the
  // library folders for it.
  void* handle = dlopen(core::ToNativePath(core::AbsolutePath(library)).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // Read at once, because a later dl call would replace the text; dlerror may also return null.
    const char* reason = dlerror();
    return {kCannotLoad, "无法载入控件库 " + library + "。\n" + (reason ? core::FromNativePath(reason) : std::string())};
  }
  // The library stays loaded: whatever its entry set up lives until the program ends.
  dlerror();
  // Nothing checks the entry's signature: the cast takes it to be a function without parameters
  // that returns int32_t.
  const auto call = reinterpret_cast<ServerEntry>(dlsym(handle, entry));
  if (!call) {
    return {kNoEntry, "已载入控件库 " + library + "，但其中找不到入口 " + entry + "。\n它可能不是可以注册的控件。"};
  }
  const int32_t result = call();
  // The sign decides, so a positive code such as 1 counts as success just like 0.
  if (result < 0) {
    return {kEntryFailed, "控件库 " + library + " 中的 " + entry + " 调用失败，返回代码 " + Hex(result) + "。"};
  }
  return {kSucceeded, "控件库 " + library + " 中的 " + entry + " 调用成功。"};
}

bool DisplayAvailable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    // A variable that is set but empty counts as not set.
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

int Run(const std::vector<std::string>& args, Report report) {
  const ParsedArguments parsed = ParseArguments(args);
  Outcome outcome;
  if (parsed.error) {
    outcome = {kBadArguments, *parsed.error};
  } else {
    outcome = CallServer(parsed.request);
  }
  // Silence covers bad arguments too: the caller then learns of them from the exit status alone.
  if (parsed.request.silent) return outcome.status;
  if (report == Report::standardError) {
    std::fprintf(stderr, "%s: %s\n", kCaption, core::GbkToUtf8(outcome.message).c_str());
  } else {
    forms::Application->MessageBox(outcome.message, kCaption,
                                   outcome.status == kSucceeded ? forms::MB_ICONINFORMATION : forms::MB_ICONERROR);
  }
  return outcome.status;
}

}  // namespace regsvr32
