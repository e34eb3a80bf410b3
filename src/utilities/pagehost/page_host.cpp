#include "utilities/pagehost/page_host.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/core/files.h"
#include "platform/core/gbk.h"
#include "platform/core/paths.h"
#include "platform/draw/canvas.h"
#include "platform/net/download.h"
#include "platform/registry/registry.h"

namespace pagehost {
namespace {

using namespace com;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      const int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// The local path of a file:// address; "" when it names another host.
std::string PathOfFileAddress(std::string_view address) {
  std::string_view rest = address.substr(7);
  if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
  if (rest.empty() || rest.front() != '/') return {};
  return PercentDecoded(rest);
}

LoadedPage LoadFailure(std::string error) {
  LoadedPage page;
  page.error = std::move(error);
  return page;
}

LoadedPage LoadLocalPage(const std::string& path) {
  const std::string absolute = core::AbsolutePath(path);
  LoadedPage page;
  if (!core::FileExists(absolute) || !core::ReadFile(absolute, page.bytes, kMaxPageBytes + 1))
    return LoadFailure("不能读取网页 " + path);
  if (page.bytes.size() > kMaxPageBytes) return LoadFailure("网页太大: " + path);
  page.ok = true;
  page.address = LocalPageAddress(absolute);
  return page;
}

LoadedPage DownloadPage(const std::string& address) {
  const std::string& dir = core::PrivateTempDir();
  if (dir.empty()) return LoadFailure("不能建立临时文件");
  std::string native = core::ToNativePath(core::JoinPath(dir, "page-XXXXXX"));
  const int fd = mkstemp(native.data());
  if (fd < 0) return LoadFailure("不能建立临时文件");
  close(fd);
  const std::string file = core::FromNativePath(native);
  net::Download download;
  download.maxBytes = static_cast<int64_t>(kMaxPageBytes);
  const net::DownloadResult got = download.Get(address, native, {});
  LoadedPage page;
  if (got.status == net::DownloadStatus::ok && core::ReadFile(file, page.bytes)) {
    page.ok = true;
    page.address = got.address;  // where a redirection led: the page's folder is there
  } else {
    page = LoadFailure("网络连接失败: " + address + (got.error.empty() ? std::string() : " (" + got.error + ")"));
  }
  core::RemoveFile(file);
  return page;
}

std::string ClassKey(const GUID& classId) { return "HKEY_CLASSES_ROOT\\CLSID\\" + FormatGuid(classId); }

// A class as messages name it.
std::string ClassText(const GUID& classId) { return FormatGuid(classId); }

constexpr int kMargin = 8;
constexpr int kTextHeight = 20;
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 120;
// What the screen keeps besides the window's inside: its frame, title bar and the desktop's panel.
constexpr int kScreenRoom = 96;
// The breadth of a scroll bar.
constexpr int kScrollBarRoom = 20;

}  // namespace

std::string LocalPageAddress(const std::string& absolutePath) {
  std::string out = "file://";
  for (size_t i = 0; i < absolutePath.size();) {
    const size_t n = core::GbkCharLength(absolutePath, i);
    if (n == 1 && absolutePath[i] == ' ') {
      out += "%20";
    } else {
      out.append(absolutePath, i, n);
    }
    i += n;
  }
  return out;
}

LoadedPage LoadPage(const std::string& target) {
  if (StartsWithNoCase(target, "http:") || StartsWithNoCase(target, "https:")) return DownloadPage(target);
  if (StartsWithNoCase(target, "file://")) {
    const std::string path = PathOfFileAddress(target);
    if (path.empty()) return LoadFailure("不能读取网页 " + target);
    return LoadLocalPage(path);
  }
  return LoadLocalPage(target);
}

bool ClassHasCategory(const GUID& classId, const GUID& category) {
  return registry::KeyExists(ClassKey(classId) + "\\Implemented Categories\\" + FormatGuid(category));
}

CreatedObject CreateObject(const GUID& classId) {
  CreatedObject out;
  const std::optional<std::string> library = registry::ReadValue(ClassKey(classId) + "\\InprocServer32", "");
  if (!library || library->empty()) {
    out.error = "控件 " + ClassText(classId) + " 没有注册";
    return out;
  }
  // Kept loaded for the life of the program: its objects' code lives there.
  void* handle = dlopen(core::ToNativePath(*library).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    out.error = "不能载入控件 " + *library;
    return out;
  }
  auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(handle, "DllGetClassObject"));
  if (getClassObject == nullptr) {
    out.error = "控件 " + *library + " 没有 DllGetClassObject";
    return out;
  }
  TComPtr<IClassFactory> factory;
  HRESULT hr = getClassObject(classId, IClassFactory::kIid, factory.PutVoid());
  if (Failed(hr) || !factory) {
    out.error = "控件 " + ClassText(classId) + " 不能创建";
    return out;
  }
  hr = factory->CreateInstance(nullptr, IUnknown::kIid, out.object.PutVoid());
  if (Failed(hr) || !out.object) {
    out.object.Reset();
    out.error = "控件 " + ClassText(classId) + " 不能创建";
  }
  return out;
}

PutOutcome PutProperty(IDispatch& object, const std::string& name, std::u16string_view value) {
  PutOutcome out;
  const std::u16string wideName = core::GbkToUtf16(name);
  const char16_t* names[] = {wideName.c_str()};
  DISPID id = DISPID_UNKNOWN;
  out.result = object.GetIDsOfNames(GUID_NULL, names, 1, 0, &id);
  if (Failed(out.result)) return out;
  VARIANT arg = VariantBstr(value);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&arg, &named, 1, 1};
  EXCEPINFO exception{};
  uint32_t argErr = 0;
  out.result = object.Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, &exception, &argErr);
  if (out.result == DISP_E_EXCEPTION) out.description = GbkFromBstr(exception.bstrDescription);
  ClearExcepInfo(&exception);
  VariantClear(&arg);
  return out;
}

// ---- The page's window ---------------------------------------------------------------------------

TPageForm::TPageForm(forms::TComponent* owner, std::string target) : forms::TForm(owner), address_(std::move(target)) {
  Name = "PageForm";
  Caption = address_;
  Color = draw::clWhite;
  Content = new forms::TScrollBox(this);
  Content->SetParent(this);
  Content->Name = "Content";
  Content->Align = forms::alClient;
  Content->Color = draw::clWhite;
  Content->TabStop = false;
  Waiting = new forms::TLabel(this);
  Waiting->SetParent(Content);
  Waiting->AutoSize = false;
  Waiting->Caption = "正在打开网页 " + address_ + " ...";
  Note = new forms::TLabel(this);
  Note->SetParent(Content);
  Note->AutoSize = false;
  Note->WordWrap = true;
  Note->Font.Color = draw::clRed;
  Steps = new forms::TTimer(this);
  Steps->Name = "Steps";
  Steps->SetEnabled(false);
  Steps->SetInterval(1);  // the next turn of the event loop
  Steps->OnTimer = [this](forms::TObject*) { Step(); };
  OnClose = [this](forms::TObject*, forms::TCloseAction&) { ReleaseControls(); };
  Layout();
}

TPageForm::TPageForm(forms::TComponent* owner, Page page, std::string address) : TPageForm(owner, address) {
  ShowPage(std::move(page), std::move(address));
}

TPageForm::~TPageForm() { ReleaseControls(); }

// The texts and the sites of the hosted objects take the waiting line's place.
void TPageForm::ShowPage(Page page, std::string address) {
  page_ = std::move(page);
  address_ = std::move(address);
  Caption = page_.title.empty() ? address_ : page_.title;
  Waiting->Visible = false;
  if (page_.refused) AddNote("网页太复杂，不能显示");
  const size_t shown = std::min(page_.texts.size(), kMaxTexts);
  for (size_t i = 0; i < shown; ++i) {
    auto* label = new forms::TLabel(this);
    label->SetParent(Content);
    label->Caption = page_.texts[i];
    label->AutoSize = false;
    label->WordWrap = true;
    Texts.push_back(label);
  }
  const size_t hosted = std::min(page_.objects.size(), kMaxControls);
  for (size_t i = 0; i < hosted; ++i) {
    auto* panel = new forms::TPanel(this);
    panel->SetParent(Content);
    panel->Name = "Site" + std::to_string(i + 1);
    panel->Flat = true;
    panel->TabStop = false;
    Sites.push_back(panel);
  }
  controls_.resize(hosted);
  if (page_.texts.size() > shown)
    AddNote("网页上有 " + std::to_string(page_.texts.size()) + " 段文字，只显示了前 " + std::to_string(shown) + " 段");
  if (page_.objects.size() > hosted)
    AddNote("网页上有 " + std::to_string(page_.objects.size()) + " 个控件，只显示了前 " + std::to_string(hosted) + " 个");
  Layout();
}

namespace {

// A canvas that measures text in `font`.
draw::TCanvas& MeasuringCanvas(const draw::TFont& font) {
  static draw::TBitmap scratch(1, 1);
  draw::TCanvas& canvas = scratch.Canvas();
  canvas.Font = font;
  return canvas;
}

int LineHeight(const draw::TFont& font) { return MeasuringCanvas(font).TextHeight("中"); }

// How many lines `gbk` takes when it is wrapped to `width` pixels in `font`, as a label wraps it:
// at blanks, and between any two Chinese characters; a word wider than the line has it to itself
// and more. At most kMaxTextLines.
int WrappedLines(const draw::TFont& font, std::string_view gbk, int width) {
  constexpr int kMaxTextLines = 2000;
  draw::TCanvas& canvas = MeasuringCanvas(font);
  width = std::max(1, width);
  const int blank = canvas.TextWidth(" ");
  int lines = 1;
  int used = 0;
  for (size_t i = 0; i < gbk.size() && lines < kMaxTextLines;) {
    if (gbk[i] == ' ') {
      used += blank;
      ++i;
      continue;
    }
    // One unit: a Chinese character, or a run of other characters up to a blank or a Chinese one.
    size_t end = i + core::GbkCharLength(gbk, i);
    if (end - i == 1)
      while (end < gbk.size() && gbk[end] != ' ' && core::GbkCharLength(gbk, end) == 1) ++end;
    const int unit = canvas.TextWidth(gbk.substr(i, end - i));
    if (used > 0 && used + unit > width) {
      ++lines;
      used = 0;
    }
    used += unit;
    for (; used > width && lines < kMaxTextLines; used -= width) ++lines;  // a unit wider than a line
    i = end;
  }
  return std::min(lines, kMaxTextLines);
}

}  // namespace

// The waiting line, then texts and sites from the top down in page order, the note last. The
// window takes the page's size, at most the screen's less room for the window's frame: the rest
// scrolls.
void TPageForm::Layout() {
  int width = kMinWidth;
  for (size_t i = 0; i < Sites.size(); ++i) width = std::max(width, page_.objects[i].width + 2 * kMargin);
  const int inner = width - 2 * kMargin;
  int y = kMargin;
  if (Waiting->Visible) {
    Waiting->SetBounds(kMargin, y, inner, kTextHeight);
    y += kTextHeight + kMargin;
  }
  size_t next = 0;
  auto placeObjectsBefore = [&](size_t texts) {
    for (; next < Sites.size() && page_.objects[next].textsBefore <= texts; ++next) {
      Sites[next]->SetBounds(kMargin, y, page_.objects[next].width, page_.objects[next].height);
      y += page_.objects[next].height + kMargin;
    }
  };
  for (size_t i = 0; i < Texts.size(); ++i) {
    placeObjectsBefore(i);
    // A little room is kept at the right: the label's own wrap may break a line a little earlier.
    const int lines = WrappedLines(Texts[i]->Font, Texts[i]->Caption, inner - 8);
    const int height = kTextHeight + (lines - 1) * LineHeight(Texts[i]->Font);
    Texts[i]->SetBounds(kMargin, y, inner, height);
    y += height + kMargin;
  }
  placeObjectsBefore(page_.texts.size());  // those after the last text shown as well
  const int lines = Note->Caption.empty() ? 0 : 1 + static_cast<int>(std::count(Note->Caption.begin(), Note->Caption.end(), '\n'));
  Note->SetBounds(kMargin, y, inner, lines * kTextHeight);
  y += lines * kTextHeight + kMargin;

  const int most = kScreenRoom + kScrollBarRoom;
  int clientWidth = std::min(width, std::max(kMinWidth, forms::Screen->Width() - most));
  int clientHeight = std::min(y, std::max(kMinHeight, forms::Screen->Height() - most));
  // A scroll bar takes room from the other side.
  if (clientHeight < y) clientWidth += kScrollBarRoom;
  if (clientWidth < width) clientHeight += kScrollBarRoom;
  ClientWidth = clientWidth;
  ClientHeight = clientHeight;
  AlignControls();
}

void TPageForm::AddNote(const std::string& line) {
  if (!Note->Caption.empty()) Note->Caption += "\n";
  Note->Caption += line;
  Layout();
}

void TPageForm::Put(IDispatch& object, const std::string& name, std::u16string_view value) {
  const PutOutcome outcome = PutProperty(object, name, value);
  if (outcome.result == DISP_E_EXCEPTION)
    forms::Application->MessageBox(outcome.description, Caption, forms::MB_OK | forms::MB_ICONERROR);
}

void TPageForm::Open(const WindowOfPanel& windowOf) { Run(Stage::load, windowOf); }

void TPageForm::StartControls(const WindowOfPanel& windowOf) { Run(Stage::controls, windowOf); }

void TPageForm::Run(Stage stage, const WindowOfPanel& windowOf) {
  windowOf_ = windowOf;
  stage_ = stage;
  next_ = 0;
  Steps->SetEnabled(true);
}

bool TPageForm::Busy() const { return stage_ != Stage::idle; }

// One step. The timer is off meanwhile: a step may wait in a nested event loop (a download), and no
// step runs inside another.
void TPageForm::Step() {
  Steps->SetEnabled(false);
  switch (stage_) {
    case Stage::idle:
      return;
    case Stage::load:
      Load();
      break;
    case Stage::read:
      if (reading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
      ShowPage(reading_.get(), address_);
      stage_ = Stage::controls;
      next_ = 0;
      break;
    case Stage::controls:
      if (next_ < Sites.size()) StartControl(next_++);
      if (next_ >= Sites.size()) {
        stage_ = Stage::script;
        next_ = 0;
      }
      break;
    case Stage::script:
      // Assignments that reach no control take no turn of their own.
      while (next_ < page_.assignments.size() && !RunAssignment(page_.assignments[next_++])) {
      }
      if (next_ >= page_.assignments.size()) stage_ = Stage::idle;
      break;
  }
  if (stage_ != Stage::idle) Steps->SetEnabled(true);
}

// Loads the page and sets its reading going on a thread of its own.
void TPageForm::Load() {
  LoadedPage loaded = LoadPage(address_);
  if (stage_ != Stage::load) return;  // the window was closed while the download waited
  if (!loaded.ok) {
    stage_ = Stage::idle;
    failed_ = true;
    Waiting->Caption = loaded.error;
    forms::Application->MessageBox(loaded.error, forms::Application->Title, forms::MB_OK | forms::MB_ICONERROR);
    Close();
    return;
  }
  address_ = std::move(loaded.address);
  reading_ = std::async(std::launch::async, [bytes = std::move(loaded.bytes)] { return ReadPage(bytes); });
  stage_ = Stage::read;
}

void TPageForm::StartControl(size_t index) {
  const PageObject& object = page_.objects[index];
  if (!object.classId) {
    AddNote("对象 " + object.id + " 没有可用的 classid");
    return;
  }
  CreatedObject created = CreateObject(*object.classId);
  if (!created.object) {
    AddNote(created.error);
    return;
  }
  Site& site = controls_[index];
  site.object = created.object;
  site.activation = site.object.As<IInPlaceActivation>();
  site.dispatch = site.object.As<IDispatch>();
  site.scriptable = ClassHasCategory(*object.classId, kCatidSafeForScripting);
  if (site.activation) {
    const std::u16string address = core::GbkToUtf16(address_);
    site.activation->SetSite(windowOf_ ? windowOf_(*Sites[index]) : 0, address.c_str());
  }
  if (!object.params.empty()) {
    if (!ClassHasCategory(*object.classId, kCatidSafeForInitializing)) {
      AddNote("控件 " + ClassText(*object.classId) + " 没有标记为初始化安全，网页的参数没有使用");
    } else if (site.dispatch) {
      for (const PageParam& param : object.params) Put(*site.dispatch.Get(), param.name, core::GbkToUtf16(param.value));
    }
  }
  if (site.activation) {
    site.activation->Activate();
    site.activation->SetSize(object.width, object.height);
  }
}

// One assignment of the script, to the first hosted object of its target that has a control.
// Returns whether it reached a control (a put, or the refusal noted).
bool TPageForm::RunAssignment(const ScriptAssignment& a) {
  bool reached = false;
  for (size_t i = 0; i < controls_.size(); ++i) {
    Site& site = controls_[i];
    if (page_.objects[i].id != a.target || !site.object) continue;
    if (!site.scriptable) {
      // Nothing of the script reaches a control that is not safe for scripting.
      if (!site.refused) {
        AddNote("控件 " + ClassText(*page_.objects[i].classId) + " 没有标记为脚本安全，网页的脚本没有运行");
        site.refused = reached = true;
      }
      continue;
    }
    if (!site.dispatch) continue;
    const std::u16string value = core::GbkToUtf16(a.pageAddress ? address_ : a.text);
    Put(*site.dispatch.Get(), a.property, value);
    return true;
  }
  return reached;
}

void TPageForm::PageDeactivated() {
  for (Site& site : controls_)
    if (site.activation) site.activation->Deactivate();
}

void TPageForm::ControlLostFocus(size_t index) {
  if (index < controls_.size() && controls_[index].activation) controls_[index].activation->Deactivate();
}

void TPageForm::ReleaseControls() {
  stage_ = Stage::idle;
  Steps->SetEnabled(false);
  for (Site& site : controls_) {
    site.dispatch.Reset();
    site.activation.Reset();
    site.object.Reset();
  }
}

}  // namespace pagehost
