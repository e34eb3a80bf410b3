#include "utilities/pagehost/page_host.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/core/files.h"
#include "platform/core/gbk.h"
#include "platform/core/paths.h"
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
  if (!core::FileExists(absolute) || !core::ReadFile(absolute, page.bytes)) return LoadFailure("不能读取网页 " + path);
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

TPageForm::TPageForm(forms::TComponent* owner, Page page, std::string address)
    : forms::TForm(owner), page_(std::move(page)), address_(std::move(address)) {
  Name = "PageForm";
  Caption = page_.title.empty() ? address_ : page_.title;
  Color = draw::clWhite;
  for (const std::string& text : page_.texts) {
    auto* label = new forms::TLabel(this);
    label->SetParent(this);
    label->Caption = text;
    label->AutoSize = false;
    label->WordWrap = true;
    Texts.push_back(label);
  }
  for (size_t i = 0; i < page_.objects.size(); ++i) {
    auto* panel = new forms::TPanel(this);
    panel->SetParent(this);
    panel->Name = "Site" + std::to_string(i + 1);
    panel->Flat = true;
    panel->TabStop = false;
    Sites.push_back(panel);
  }
  Note = new forms::TLabel(this);
  Note->SetParent(this);
  Note->AutoSize = false;
  Note->WordWrap = true;
  Note->Font.Color = draw::clRed;
  controls_.resize(page_.objects.size());
  OnClose = [this](forms::TObject*, forms::TCloseAction&) { ReleaseControls(); };
  Layout();
}

TPageForm::~TPageForm() { ReleaseControls(); }

// Texts and sites from the top down in page order, the note last.
void TPageForm::Layout() {
  int width = kMinWidth;
  for (const PageObject& o : page_.objects) width = std::max(width, o.width + 2 * kMargin);
  const int inner = width - 2 * kMargin;
  int y = kMargin;
  size_t next = 0;
  auto placeObjectsBefore = [&](size_t texts) {
    for (; next < page_.objects.size() && page_.objects[next].textsBefore <= texts; ++next) {
      Sites[next]->SetBounds(kMargin, y, page_.objects[next].width, page_.objects[next].height);
      y += page_.objects[next].height + kMargin;
    }
  };
  for (size_t i = 0; i < Texts.size(); ++i) {
    placeObjectsBefore(i);
    Texts[i]->SetBounds(kMargin, y, inner, kTextHeight);
    y += kTextHeight + kMargin;
  }
  placeObjectsBefore(Texts.size());
  const int lines = Note->Caption.empty() ? 0 : 1 + static_cast<int>(std::count(Note->Caption.begin(), Note->Caption.end(), '\n'));
  Note->SetBounds(kMargin, y, inner, lines * kTextHeight);
  y += lines * kTextHeight + kMargin;
  ClientWidth = width;
  ClientHeight = y;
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

void TPageForm::StartControl(size_t index, const WindowOfPanel& windowOf) {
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
    site.activation->SetSite(windowOf ? windowOf(*Sites[index]) : 0, address.c_str());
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

void TPageForm::StartControls(const WindowOfPanel& windowOf) {
  for (size_t i = 0; i < page_.objects.size(); ++i) StartControl(i, windowOf);
  std::vector<bool> refused(page_.objects.size(), false);
  const std::u16string address = core::GbkToUtf16(address_);
  for (const ScriptAssignment& a : page_.assignments) {
    for (size_t i = 0; i < page_.objects.size(); ++i) {
      if (page_.objects[i].id != a.target || !controls_[i].object) continue;
      if (!controls_[i].scriptable) {
        // Nothing of the script reaches a control that is not safe for scripting.
        if (!refused[i]) AddNote("控件 " + ClassText(*page_.objects[i].classId) + " 没有标记为脚本安全，网页的脚本没有运行");
        refused[i] = true;
        continue;
      }
      if (!controls_[i].dispatch) continue;
      const std::u16string value = a.pageAddress ? address : core::GbkToUtf16(a.text);
      Put(*controls_[i].dispatch.Get(), a.property, value);
      break;
    }
  }
}

void TPageForm::PageDeactivated() {
  for (Site& site : controls_)
    if (site.activation) site.activation->Deactivate();
}

void TPageForm::ControlLostFocus(size_t index) {
  if (index < controls_.size() && controls_[index].activation) controls_[index].activation->Deactivate();
}

void TPageForm::ReleaseControls() {
  for (Site& site : controls_) {
    site.dispatch.Reset();
    site.activation.Reset();
    site.object.Reset();
  }
}

}  // namespace pagehost
