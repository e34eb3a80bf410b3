// The control library Tavo3dProj1.ocx as a page host uses it: loaded with dlopen from the program
// folder, its object made through DllGetClassObject and driven through its interfaces; its
// registration read back from the registry. A few checks reach the window of an object made in
// this program from the same code (ControlWindow), where only the window shows the outcome.
#include <elf.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../platform/com/control_client.h"
#include "../platform/com/expected_properties.h"
#include "../support/documents.h"
#include "../support/event_loop.h"
#include "../support/logged_figure.h"
#include "../support/temp_folder.h"
#include "../support/widget_environment.h"
#include "model/lookup.h"
#include "platform/com/font.h"
#include "platform/core/files.h"
#include "platform/core/gbk.h"
#include "platform/registry/registry.h"
#include "player/player_form.h"
#include "webplayer/control.h"
#include "webplayer/control_library.h"
#include "webplayer/webplayer_form.h"

using namespace com;
using namespace comtest;

extern char** environ;

namespace {

const std::string kOcx = std::string(TAVO_APP_DIR) + "/Tavo3dProj1.ocx";
const std::string kClassKey = "HKEY_CLASSES_ROOT\\CLSID\\{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}";
const std::string kProgIdKey = "HKEY_CLASSES_ROOT\\Tavo3dProj1.Tavo3dX";
const std::string kTypeLibKey = "HKEY_CLASSES_ROOT\\TypeLib\\{8B74C2EA-5A2E-4C61-9D3B-7E18F40A62C5}";

// The names of the symbols a shared library defines in its dynamic symbol table.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  std::set<std::string> names;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return names;
  struct stat st {};
  fstat(fd, &st);
  void* map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (map == MAP_FAILED) return names;
  const auto* base = static_cast<const char*>(map);
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(base);
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(base + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    const char* strings = base + sections[sections[i].sh_link].sh_offset;
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(base + sections[i].sh_offset);
    for (size_t k = 0; k < sections[i].sh_size / sizeof(Elf64_Sym); ++k) {
      const unsigned bind = ELF64_ST_BIND(symbols[k].st_info);
      if (symbols[k].st_shndx != SHN_UNDEF && (bind == STB_GLOBAL || bind == STB_WEAK))
        names.insert(strings + symbols[k].st_name);
    }
  }
  munmap(map, static_cast<size_t>(st.st_size));
  return names;
}

// Runs a program of the program folder with the test's environment; its exit status.
int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::u16string Wide(const std::string& gbk) { return core::GbkToUtf16(gbk); }

// The library's deferred work runs on timers.
using test_support::Turn;
using test_support::TurnUntil;

class ControlLibraryTest : public ControlClient {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    setenv("XDG_DATA_HOME", (temp_.Root() + "/data").c_str(), 1);
    Load(kOcx.c_str());
  }

  // A courseware with points along the x axis, written into the temporary folder; its path.
  std::string Courseware(const std::vector<std::string>& points) {
    auto e = test_support::NewEngine();
    model::testing::LoggedFigure fig(*e);
    float x = 1;
    for (const std::string& name : points) fig.Point(name, x++, 2, 3);
    const std::string path = temp_.Root() + "/course.qv3";
    EXPECT_TRUE(core::WriteFileReplacing(path, test_support::DocumentOf(*e).Text()));
    return path;
  }

  template <class Entry>
  Entry Entry_(const char* name) {
    return reinterpret_cast<Entry>(dlsym(library_, name));
  }

  test_support::TempFolder temp_{"ocx"};
};

TEST_F(ControlLibraryTest, ExportsItsEntryPointsAndIdentifiersOnly) {
  EXPECT_EQ(DefinedDynamicSymbols(kOcx),
            (std::set<std::string>{"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer",
                                   "DllUnregisterServer", "LIBID_Tavo3dProj1", "IID_ITavo3dX",
                                   "DIID_ITavo3dXEvents", "CLSID_Tavo3dX"}));
  struct Case {
    const char* symbol;
    GUID id;
  };
  for (const Case& c : {Case{"LIBID_Tavo3dProj1", LIBID_Tavo3dProj1}, Case{"IID_ITavo3dX", IID_ITavo3dX},
                        Case{"DIID_ITavo3dXEvents", DIID_ITavo3dXEvents}, Case{"CLSID_Tavo3dX", CLSID_Tavo3dX}}) {
    const auto* exported = static_cast<const GUID*>(dlsym(library_, c.symbol));
    ASSERT_NE(exported, nullptr) << c.symbol;
    EXPECT_EQ(FormatGuid(*exported), FormatGuid(c.id)) << c.symbol;
  }
}

// The rows self-registration writes under the class key and the program identifier.
struct Row {
  std::string key, name, data;
};
std::vector<Row> ExpectedRows() {
  const std::string path = core::FromNativePath(kOcx);
  return {
      {kClassKey, "", "Tavo3dX Control"},
      {kClassKey + "\\InprocServer32", "", path},
      {kClassKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {kClassKey + "\\ProgID", "", "Tavo3dProj1.Tavo3dX"},
      {kClassKey + "\\Version", "", "1.0"},
      {kClassKey + "\\Typelib", "", "{8B74C2EA-5A2E-4C61-9D3B-7E18F40A62C5}"},
      {kClassKey + "\\MiscStatus", "", "0"},
      {kClassKey + "\\MiscStatus\\1", "", "131473"},
      {kClassKey + "\\ToolboxBitmap32", "", path + ",1"},
      {kClassKey + "\\Control", "", ""},
      {kClassKey + "\\Verb", "", ""},
      {kClassKey + "\\Verb\\0", "", "Properties,0,2"},
      {kProgIdKey, "", "Tavo3dX Control"},
      {kProgIdKey + "\\CLSID", "", "{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}"},
  };
}

void ExpectRegistered() {
  for (const Row& r : ExpectedRows())
    EXPECT_EQ(registry::ReadValue(r.key, r.name), r.data) << r.key << " " << r.name;
  // Nothing more under the class key than those rows.
  EXPECT_EQ(registry::Subkeys(kClassKey),
            (std::vector<std::string>{"Control", "InprocServer32", "MiscStatus", "ProgID", "ToolboxBitmap32",
                                      "Typelib", "Verb", "Version"}));
  EXPECT_EQ(registry::Subkeys(kProgIdKey), std::vector<std::string>{"CLSID"});
  EXPECT_EQ(registry::ReadValue(kTypeLibKey + "\\1.0", ""), "Tavo3dProj1 Library");
}

TEST_F(ControlLibraryTest, RegistersItsRowsAndUnregistersAllButTheTypeLibrary) {
  ASSERT_EQ(Entry_<DllRegisterServerFunction>("DllRegisterServer")(), S_OK);
  ExpectRegistered();
  // Registering again changes nothing.
  ASSERT_EQ(Entry_<DllRegisterServerFunction>("DllRegisterServer")(), S_OK);
  ExpectRegistered();

  ASSERT_EQ(Entry_<DllUnregisterServerFunction>("DllUnregisterServer")(), S_OK);
  EXPECT_FALSE(registry::KeyExists(kClassKey));
  EXPECT_FALSE(registry::KeyExists(kProgIdKey));
  EXPECT_TRUE(registry::KeyExists(kTypeLibKey));
  EXPECT_EQ(registry::ReadValue(kTypeLibKey + "\\1.0", ""), "Tavo3dProj1 Library");
}

TEST_F(ControlLibraryTest, Regsvr32RegistersTheBuiltLibrary) {
  EXPECT_EQ(RunProgram({std::string(TAVO_APP_DIR) + "/regsvr32", "/s", kOcx}), 0);
  ExpectRegistered();
  EXPECT_EQ(RunProgram({std::string(TAVO_APP_DIR) + "/regsvr32", "/u", "/s", kOcx}), 0);
  EXPECT_FALSE(registry::KeyExists(kClassKey));
}

TEST_F(ControlLibraryTest, NamesTheTwentyPropertiesWithTheirIdsAndAccess) {
  TComPtr<ITypeInfo> info;
  ASSERT_EQ(control_->GetTypeInfo(0, 0, info.Put()), S_OK);
  for (const ExpectedProperty& p : kExpectedProperties) {
    const std::u16string name(p.name);
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    // Names match without regard to case.
    std::u16string lower = name;
    for (char16_t& c : lower)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    const char16_t* asked = lower.c_str();
    DISPID id = 0;
    ASSERT_EQ(control_->GetIDsOfNames(GUID_NULL, &asked, 1, 0, &id), S_OK);
    EXPECT_EQ(id, p.dispid);
    // A read-only property refuses a put; every property gives a value.
    Var value;
    EXPECT_EQ(Get(id, &value), S_OK);
    if (std::string(p.accessors).find('p') == std::string::npos) {
      EXPECT_EQ(Put(id, VariantBool(true)), DISP_E_MEMBERNOTFOUND);
    }
  }
  const char16_t* unknown = u"Url";
  DISPID id = 0;
  EXPECT_EQ(control_->GetIDsOfNames(GUID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(ControlLibraryTest, FailedFileNamePutCarriesTheMessageAndSource) {
  const std::string missing = temp_.Root() + "/none.qv3";
  EXCEPINFO exception{};
  Var name(VariantBstr(Wide(missing)));
  EXPECT_EQ(Put(webplayer::dispid::FileName, name.v, &exception), DISP_E_EXCEPTION);
  EXPECT_EQ(BstrView(exception.bstrSource), u"Tavo3dProj1.Tavo3dX");
  EXPECT_EQ(BstrView(exception.bstrDescription), Wide(player::kOpenFailed));
  ClearExcepInfo(&exception);

  TComPtr<IErrorInfo> error;
  ASSERT_EQ(control_.As<ISupportErrorInfo>()->TakeErrorInfo(error.Put()), S_OK);
  GUID iid{};
  BSTR source = nullptr, description = nullptr;
  error->GetGUID(&iid);
  error->GetSource(&source);
  error->GetDescription(&description);
  EXPECT_EQ(FormatGuid(iid), FormatGuid(IID_ITavo3dX));
  EXPECT_EQ(BstrView(source), u"Tavo3dProj1.Tavo3dX");
  EXPECT_EQ(BstrView(description), Wide(player::kOpenFailed));
  SysFreeString(source);
  SysFreeString(description);

  // FileName reads back empty whatever was put.
  Var read;
  EXPECT_EQ(Get(webplayer::dispid::FileName, &read), S_OK);
  EXPECT_EQ(read.v.vt, VT_BSTR);
  EXPECT_EQ(BstrView(read.v.bstrVal), u"");
}

TEST_F(ControlLibraryTest, PutsAskTheSinksAndTellThemExceptFileNames) {
  auto* sink = new TNotifySink;
  TComPtr<IUnknown> held = TComPtr<IUnknown>::Adopt(sink);
  uint32_t cookie = 0;
  ASSERT_EQ(PointOf(IPropertyNotifySink::kIid)->Advise(sink, &cookie), S_OK);

  // A refused put changes nothing.
  sink->refuse = webplayer::dispid::Color;
  EXPECT_EQ(Put(webplayer::dispid::Color, VariantI4(0x123456)), S_FALSE);
  Var color;
  ASSERT_EQ(Get(webplayer::dispid::Color, &color), S_OK);
  EXPECT_NE(color.v.lVal, 0x123456);
  EXPECT_TRUE(sink->changed.empty());

  // An allowed one changes the value and is told afterwards; the caption goes through GBK.
  Var caption(VariantBstr(u"file:///tmp/课件/page.htm"));
  EXPECT_EQ(Put(webplayer::dispid::Caption, caption.v), S_OK);
  Var read;
  ASSERT_EQ(Get(webplayer::dispid::Caption, &read), S_OK);
  EXPECT_EQ(BstrView(read.v.bstrVal), u"file:///tmp/课件/page.htm");
  EXPECT_EQ(sink->changed, std::vector<DISPID>{webplayer::dispid::Caption});

  // FileName asks nobody and tells nobody.
  sink->asked.clear();
  Var name(VariantBstr(u"none.qv3"));
  Put(webplayer::dispid::FileName, name.v);
  EXPECT_TRUE(sink->asked.empty());
  EXPECT_EQ(sink->changed, std::vector<DISPID>{webplayer::dispid::Caption});
  EXPECT_EQ(PointOf(IPropertyNotifySink::kIid)->Unadvise(cookie), S_OK);
}

// Every put but FileName's asks the property-change sinks first (a refusal changes nothing) and
// tells them afterwards: the window's properties, the font (put, put by reference, and a change
// made through the font object) alike.
TEST_F(ControlLibraryTest, EveryPutButFileNamesAsksTheSinksAndTellsThem) {
  auto* sink = new TNotifySink;
  TComPtr<IUnknown> held = TComPtr<IUnknown>::Adopt(sink);
  uint32_t cookie = 0;
  ASSERT_EQ(PointOf(IPropertyNotifySink::kIid)->Advise(sink, &cookie), S_OK);
  auto expectTold = [&](DISPID id, HRESULT hr) {
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(sink->asked, std::vector<DISPID>{id});
    EXPECT_EQ(sink->changed, std::vector<DISPID>{id});
    sink->asked.clear();
    sink->changed.clear();
  };
  for (const ExpectedProperty& p : kExpectedProperties) {
    if (std::string(p.accessors).find('p') == std::string::npos || p.dispid == webplayer::dispid::FileName) continue;
    const std::u16string name(p.name);
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    Var value;
    ASSERT_EQ(Get(p.dispid, &value), S_OK);
    expectTold(p.dispid, Put(p.dispid, value.v));
    sink->refuse = p.dispid;
    EXPECT_EQ(Put(p.dispid, value.v), S_FALSE);
    EXPECT_TRUE(sink->changed.empty());
    sink->refuse = 0x7fffffff;
    sink->asked.clear();
  }

  Var font;
  ASSERT_EQ(Get(webplayer::dispid::Font, &font), S_OK);
  ASSERT_EQ(font.v.vt, VT_DISPATCH);
  VARIANT arg = font.v;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&arg, &named, 1, 1};
  expectTold(webplayer::dispid::Font, control_->Invoke(webplayer::dispid::Font, GUID_NULL, 0, DISPATCH_PROPERTYPUTREF,
                                                       &params, nullptr, nullptr, nullptr));
  const char16_t* bold = u"Bold";
  DISPID boldId = 0;
  ASSERT_EQ(font.v.pdispVal->GetIDsOfNames(GUID_NULL, &bold, 1, 0, &boldId), S_OK);
  VARIANT yes = VariantBool(true);
  DISPPARAMS boldParams{&yes, &named, 1, 1};
  expectTold(webplayer::dispid::Font, font.v.pdispVal->Invoke(boldId, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &boldParams,
                                                              nullptr, nullptr, nullptr));
  sink->refuse = webplayer::dispid::Font;
  VARIANT no = VariantBool(false);
  DISPPARAMS refusedParams{&no, &named, 1, 1};
  EXPECT_EQ(font.v.pdispVal->Invoke(boldId, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &refusedParams, nullptr, nullptr, nullptr),
            S_FALSE);
  Var stillBold;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ASSERT_EQ(font.v.pdispVal->Invoke(boldId, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &stillBold.v, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(stillBold.v.boolVal, VARIANT_TRUE);
  EXPECT_EQ(PointOf(IPropertyNotifySink::kIid)->Unadvise(cookie), S_OK);
}

TEST_F(ControlLibraryTest, TakesFiveEventSinksAtMost) {
  std::vector<TComPtr<IUnknown>> sinks;
  const TComPtr<IConnectionPoint> point = PointOf(DIID_ITavo3dXEvents);
  for (int i = 0; i < 6; ++i) {
    auto* sink = new TEventSink;
    sinks.push_back(TComPtr<IUnknown>::Adopt(sink));
    uint32_t cookie = 0;
    EXPECT_EQ(point->Advise(sink, &cookie), i < 5 ? S_OK : CONNECT_E_ADVISELIMIT) << i;
  }
}

TEST_F(ControlLibraryTest, StaysLoadedWhileAnObjectLives) {
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  control_.Reset();
  EXPECT_EQ(canUnloadNow_(), S_OK);
}

// ---- objects made in this program, where the window shows the outcome ---------------------------

class ControlObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    setenv("XDG_DATA_HOME", (temp_.Root() + "/data").c_str(), 1);
    TComPtr<IClassFactory> factory;
    ASSERT_EQ(webplayer::GetControlClassObject(CLSID_Tavo3dX, IClassFactory::kIid, factory.PutVoid()), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::kIid, control_.PutVoid()), S_OK);
    window_ = webplayer::ControlWindow(control_.Get());
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { control_.Reset(); }

  HRESULT Put(DISPID id, const VARIANT& value) {
    VARIANT arg = value;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, &named, 1, 1};
    return control_->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
  }

  HRESULT Get(DISPID id, Var* result) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    return control_->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result->v, nullptr, nullptr);
  }
  int32_t GetNumber(DISPID id) {
    Var v;
    EXPECT_EQ(Get(id, &v), S_OK);
    return v.v.vt == VT_BOOL ? v.v.boolVal : v.v.vt == VT_I2 ? v.v.iVal : v.v.lVal;
  }

  // The control activated in a shown page window, in a site of the given size.
  void ActivateInPage(int width, int height) {
    page_ = std::make_unique<QWidget>();
    page_->resize(1200, 900);
    page_->show();
    auto activation = control_.As<IInPlaceActivation>();
    ASSERT_EQ(activation->SetSite(reinterpret_cast<uintptr_t>(page_.get()), u"file:///tmp/page.htm"), S_OK);
    ASSERT_EQ(activation->Activate(), S_OK);
    ASSERT_EQ(activation->SetSize(width, height), S_OK);
  }
  // The control's window in the page, and a picture of it.
  QWidget* Window() const { return page_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0); }
  QImage Shot() const { return Window()->grab().toImage(); }

  TEventSink* Connect() {
    auto* sink = new TEventSink;
    sinks_.push_back(TComPtr<IUnknown>::Adopt(sink));
    TComPtr<IConnectionPoint> point;
    EXPECT_EQ(control_.As<IConnectionPointContainer>()->FindConnectionPoint(DIID_ITavo3dXEvents, point.Put()), S_OK);
    uint32_t cookie = 0;
    EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
    return sink;
  }

  test_support::TempFolder temp_{"ocx"};
  std::vector<TComPtr<IUnknown>> sinks_;
  std::unique_ptr<QWidget> page_;
  TComPtr<IDispatch> control_;
  webplayer::TTavo3dX* window_ = nullptr;
};

TEST_F(ControlObjectTest, FileNamePutLoadsALocalCourseware) {
  auto e = test_support::NewEngine();
  model::testing::LoggedFigure fig(*e);
  fig.Point("A", 1, 2, 3);
  fig.Point("B", 2, 2, 3);
  const std::string path = temp_.Root() + "/course.qv3";
  ASSERT_TRUE(core::WriteFileReplacing(path, test_support::DocumentOf(*e).Text()));

  Var name(VariantBstr(Wide(path)));
  ASSERT_EQ(Put(webplayer::dispid::FileName, name.v), S_OK);
  EXPECT_GE(model::FindDot(*window_, "A"), 0);
  EXPECT_GE(model::FindDot(*window_, "B"), 0);
}

TEST_F(ControlObjectTest, WindowEventsReachTheSinks) {
  TEventSink* sink = Connect();
  QWidget page;
  page.show();
  const std::u16string address = u"file:///tmp/page.htm";
  auto activation = control_.As<IInPlaceActivation>();
  ASSERT_EQ(activation->SetSite(reinterpret_cast<uintptr_t>(&page), address.c_str()), S_OK);
  EXPECT_EQ(window_->pageAddress, "file:///tmp/page.htm");
  ASSERT_EQ(activation->Activate(), S_OK);
  // The window is a child widget of the page's window.
  const auto shown = page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_FALSE(shown[0]->isWindow());
  ASSERT_EQ(activation->SetSize(320, 240), S_OK);
  EXPECT_EQ(window_->ClientWidth, 320);
  EXPECT_EQ(window_->ClientHeight, 240);

  window_->Click();
  window_->DblClick();
  // The sink adds 1 to the key; the window goes on with the low byte.
  char key = 'a';
  window_->OnKeyPress(window_, key);
  EXPECT_EQ(key, 'b');

  // A key typed into the embedded window reaches it once, however far Qt passes it up (a key
  // the window leaves as it was goes on to the parents), and a key changed by the sinks is
  // handed on once as the new key.
  int presses = 0;
  char restore = 0;
  window_->OnKeyPress = [&, forward = window_->OnKeyPress](forms::TObject* sender, char& k) {
    ++presses;
    const char typed = k;
    forward(sender, k);
    if (restore) k = typed;
  };
  const auto inner = shown[0]->findChildren<QWidget*>();
  ASSERT_FALSE(inner.isEmpty());
  for (const char restoring : {1, 0}) {
    SCOPED_TRACE(int{restoring});
    restore = restoring;
    presses = 0;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    QApplication::sendEvent(inner[0], &press);
    EXPECT_EQ(presses, 1);
  }
  ASSERT_EQ(activation->Deactivate(), S_OK);
  EXPECT_EQ(sink->events, (std::vector<DISPID>{webplayer::eventid::OnActivate, webplayer::eventid::OnClick,
                                               webplayer::eventid::OnDblClick, webplayer::eventid::OnKeyPress,
                                               webplayer::eventid::OnKeyPress, webplayer::eventid::OnKeyPress,
                                               webplayer::eventid::OnDeactivate}));
}

// Every event of the event table reaches a sink, in the order the window raises them; the key
// that the sink changes is the key the window goes on with. OnCreate never comes: the window is
// made before the events are connected.
TEST_F(ControlObjectTest, EveryEventOfTheTableReachesTheSinksInOrder) {
  TEventSink* sink = Connect();
  window_->Activate();
  window_->Click();
  window_->DblClick();
  char key = 'a';
  window_->KeyPress(key);
  EXPECT_EQ(key, 'b');
  window_->Paint();
  ASSERT_EQ(control_.As<IInPlaceActivation>()->Deactivate(), S_OK);
  control_.Reset();
  using namespace webplayer::eventid;
  EXPECT_EQ(sink->events, (std::vector<DISPID>{OnActivate, OnClick, OnDblClick, OnKeyPress, OnPaint, OnDeactivate,
                                               OnDestroy}));
}

// The embedded window's painting reaches the sinks, after each paint pass.
TEST_F(ControlObjectTest, EmbeddedWindowsPaintReachesTheSinks) {
  TEventSink* sink = Connect();
  auto painted = [&] { return std::count(sink->events.begin(), sink->events.end(), webplayer::eventid::OnPaint) != 0; };
  ActivateInPage(400, 300);
  EXPECT_TRUE(TurnUntil(painted, 5000));
  Turn(100);
  sink->events.clear();
  for (QWidget* w : Window()->findChildren<QWidget*>()) w->update();
  EXPECT_TRUE(TurnUntil(painted, 5000));
  Turn(50);
  EXPECT_EQ(sink->events, std::vector<DISPID>{webplayer::eventid::OnPaint});
}

// Color is the window's colour, and Panel1, which fills the window, follows it: the page sees it
// wherever the drawing does not cover the window.
TEST_F(ControlObjectTest, ColourShowsInThePage) {
  ActivateInPage(1000, 700);
  const QColor face = Shot().pixelColor(900, 100);
  Var red(VariantBstr(u"255"));  // a page's text, as its PARAM or script gives it
  ASSERT_EQ(Put(webplayer::dispid::Color, red.v), S_OK);
  EXPECT_EQ(window_->Color, draw::clRed);
  EXPECT_EQ(window_->Panel1->Color, draw::clRed);
  EXPECT_EQ(GetNumber(webplayer::dispid::Color), 255);
  EXPECT_NE(face, QColor(255, 0, 0));
  EXPECT_EQ(Shot().pixelColor(900, 100), QColor(255, 0, 0));
  EXPECT_EQ(Shot().pixelColor(100, 650), QColor(255, 0, 0));
}

// The window's own properties: each get reads the window's property of that name and each put sets
// it; values outside their range are refused and change nothing.
TEST_F(ControlObjectTest, WindowPropertiesAreTheWindowsOwn) {
  using namespace webplayer::dispid;
  struct Default {
    DISPID id;
    int32_t value;
  };
  for (const Default& d : {Default{AutoScroll, VARIANT_FALSE}, Default{AutoSize, VARIANT_FALSE}, Default{AxBorderStyle, 0},
                           Default{BorderWidth, 0}, Default{PixelsPerInch, 96}, Default{PrintScale, 1},
                           Default{Scaled, VARIANT_TRUE}, Default{DropTarget, VARIANT_FALSE}}) {
    EXPECT_EQ(GetNumber(d.id), d.value) << d.id;
  }

  struct Change {
    DISPID id;
    const char16_t* text;  // as a page gives it
    int32_t value;         // as the get gives it back
  };
  for (const Change& c : {Change{AutoScroll, u"true", VARIANT_TRUE}, Change{AutoSize, u"True", VARIANT_TRUE},
                          Change{AxBorderStyle, u"2", 2}, Change{BorderWidth, u"6", 6}, Change{PixelsPerInch, u"120", 120},
                          Change{PrintScale, u"2", 2}, Change{Scaled, u"false", VARIANT_FALSE},
                          Change{DropTarget, u"-1", VARIANT_TRUE}}) {
    Var text(VariantBstr(c.text));
    EXPECT_EQ(Put(c.id, text.v), S_OK) << c.id;
    EXPECT_EQ(GetNumber(c.id), c.value) << c.id;
  }
  EXPECT_TRUE(window_->AutoScroll);
  EXPECT_TRUE(window_->AutoSize);
  EXPECT_EQ(window_->AxBorderStyle, forms::afbSunken);
  EXPECT_EQ(window_->BorderWidth, 6);
  EXPECT_EQ(window_->PixelsPerInch, 120);
  EXPECT_EQ(window_->PrintScale, forms::poPrintToFit);
  EXPECT_FALSE(window_->Scaled);
  EXPECT_TRUE(window_->DropTarget);
  Var help(VariantBstr(u"http://example.org/帮助.htm"));
  ASSERT_EQ(Put(HelpFile, help.v), S_OK);
  EXPECT_EQ(window_->HelpFile, "http://example.org/帮助.htm");
  // What the window holds is what the gets read.
  window_->BorderWidth = 9;
  window_->HelpFile = "help.htm";
  EXPECT_EQ(GetNumber(BorderWidth), 9);
  Var read;
  ASSERT_EQ(Get(HelpFile, &read), S_OK);
  EXPECT_EQ(BstrView(read.v.bstrVal), u"help.htm");

  for (const Default& bad : {Default{AxBorderStyle, 4}, Default{AxBorderStyle, -1}, Default{PrintScale, 3},
                             Default{BorderWidth, -1}, Default{BorderWidth, 40000}}) {
    EXPECT_EQ(Put(bad.id, VariantI4(bad.value)), E_INVALIDARG) << bad.id << " " << bad.value;
  }
  EXPECT_EQ(window_->AxBorderStyle, forms::afbSunken);
  EXPECT_EQ(window_->PrintScale, forms::poPrintToFit);
  EXPECT_EQ(window_->BorderWidth, 9);
}

// The frame, the inner border and the scrolling show in the page: the drawing moves inside them,
// the border shows the window's colour, and a window that scrolls shows scroll bars when its
// site is smaller than the drawing. AutoSize gives the window the drawing's size.
TEST_F(ControlObjectTest, FrameBorderAndScrollingShowInThePage) {
  ActivateInPage(400, 300);
  // The drawing's frame line at the window's edge.
  EXPECT_EQ(Shot().pixelColor(0, 100), QColor(0, 0, 0));
  EXPECT_EQ(Shot().pixelColor(1, 100), QColor(255, 255, 255));
  Var green(VariantI4(static_cast<int32_t>(draw::RGB(0, 255, 0))));
  ASSERT_EQ(Put(webplayer::dispid::Color, green.v), S_OK);
  ASSERT_EQ(Put(webplayer::dispid::AxBorderStyle, VariantI4(1)), S_OK);
  ASSERT_EQ(Put(webplayer::dispid::BorderWidth, VariantI4(4)), S_OK);
  QImage shot = Shot();
  EXPECT_NE(shot.pixelColor(0, 100), QColor(0, 255, 0));  // the single line
  EXPECT_EQ(shot.pixelColor(2, 100), QColor(0, 255, 0));  // the border
  EXPECT_EQ(shot.pixelColor(5, 100), QColor(0, 0, 0));    // the drawing's frame line
  EXPECT_EQ(shot.pixelColor(6, 100), QColor(255, 255, 255));

  const auto frames = Window()->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(frames.size(), 1);
  EXPECT_FALSE(frames[0]->verticalScrollBar()->isVisible());
  ASSERT_EQ(Put(webplayer::dispid::AutoScroll, VariantBool(true)), S_OK);
  Turn(20);
  EXPECT_TRUE(frames[0]->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(frames[0]->verticalScrollBar()->isVisible());
  EXPECT_EQ(window_->Panel1->Width, 800);
  EXPECT_EQ(window_->Panel1->Height, 600);

  ASSERT_EQ(Put(webplayer::dispid::AutoScroll, VariantBool(false)), S_OK);
  ASSERT_EQ(Put(webplayer::dispid::AutoSize, VariantBool(true)), S_OK);
  EXPECT_EQ(Window()->size(), QSize(800 + 10, 600 + 10));
}

// Font: the first read gives an object standing for the window's font (no empty value); reading
// it reads the window's font, changing it changes the window's font and its widget's; a put or a
// put by reference takes the window's font from any object that offers a font's properties.
TEST_F(ControlObjectTest, FontStandsForTheWindowsFont) {
  ActivateInPage(400, 300);
  Var font;
  ASSERT_EQ(Get(webplayer::dispid::Font, &font), S_OK);
  ASSERT_EQ(font.v.vt, VT_DISPATCH);
  ASSERT_NE(font.v.pdispVal, nullptr);
  IDispatch& object = *font.v.pdispVal;
  auto read = [&](const char16_t* name, Var* value) {
    DISPID id = 0;
    ASSERT_EQ(object.GetIDsOfNames(GUID_NULL, &name, 1, 0, &id), S_OK);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ASSERT_EQ(object.Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value->v, nullptr, nullptr), S_OK);
  };
  auto write = [&](const char16_t* name, VARIANT value) {
    DISPID id = 0;
    ASSERT_EQ(object.GetIDsOfNames(GUID_NULL, &name, 1, 0, &id), S_OK);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    EXPECT_EQ(object.Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr), S_OK);
    VariantClear(&value);
  };
  Var name, size;
  read(u"Name", &name);
  EXPECT_EQ(BstrView(name.v.bstrVal), Wide(window_->Font.Name));
  window_->Font.Size = 11;
  read(u"Size", &size);
  EXPECT_EQ(size.v.lVal, 11);

  write(u"Bold", VariantBool(true));
  write(u"Size", VariantI4(14));
  EXPECT_TRUE(window_->Font.Style & draw::fsBold);
  EXPECT_EQ(window_->Font.Size, 14);
  // The window's widget (the inside of its scroll area) shows the window's font.
  const auto frames = Window()->findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(frames.size(), 1);
  EXPECT_TRUE(frames[0]->widget()->font().bold());
  EXPECT_EQ(frames[0]->widget()->font().pixelSize(), 19);  // 14 points at 96 pixels per inch

  // From another font object (one that stands for a font of its own).
  draw::TFont other;
  other.Name = "黑体";
  other.Size = 20;
  other.Style = draw::fsItalic;
  FontBinding binding{[other](draw::TFont& f) {
                        f = other;
                        return true;
                      },
                      nullptr};
  for (uint16_t kind : {DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF}) {
    window_->Font = draw::TFont{};
    Var given(VariantDispatch(TComPtr<IDispatch>::Adopt(NewFontObject(binding)).Get()));
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&given.v, &named, 1, 1};
    ASSERT_EQ(control_->Invoke(webplayer::dispid::Font, GUID_NULL, 0, kind, &params, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(window_->Font.Name, "黑体");
    EXPECT_EQ(window_->Font.Size, 20);
    EXPECT_EQ(window_->Font.Style, draw::fsItalic);
  }
  // Nothing to take the font from: refused, the font stays.
  Var nothing(VariantDispatch(nullptr));
  EXPECT_EQ(Put(webplayer::dispid::Font, nothing.v), E_INVALIDARG);
  EXPECT_EQ(window_->Font.Name, "黑体");

  // The object outlives the control with the font it last saw.
  Var before;
  read(u"Name", &before);
  control_.Reset();
  Var after;
  read(u"Name", &after);
  EXPECT_EQ(BstrView(after.v.bstrVal), u"黑体");
}

// After a call from the page the embedded window shows what the call changed: the page's events
// are not the control's host's, and a download's wait may have painted the window as it was before
// (a courseware fetched over HTTP stayed unseen behind "提示信息").
TEST_F(ControlObjectTest, TheEmbeddedWindowShowsWhatACallChanged) {
  QWidget page;
  page.show();
  auto activation = control_.As<IInPlaceActivation>();
  ASSERT_EQ(activation->SetSite(reinterpret_cast<uintptr_t>(&page), u"file:///tmp/page.htm"), S_OK);
  ASSERT_EQ(activation->Activate(), S_OK);
  QLabel* label = nullptr;
  for (QLabel* l : page.findChildren<QLabel*>())
    if (l->text() == QString::fromUtf16(u"提示信息")) label = l;
  ASSERT_NE(label, nullptr);
  window_->Label1->Caption = "打开课件";  // as a put's download leaves it
  Var caption(VariantBstr(u"file:///tmp/page.htm"));
  ASSERT_EQ(Put(webplayer::dispid::Caption, caption.v), S_OK);
  EXPECT_EQ(label->text(), QString::fromUtf16(u"打开课件"));
}

// The window of an object that goes while a courseware program of its window waits (in a nested
// loop further up the stack) stays until that program has returned.
TEST_F(ControlObjectTest, WindowOutlivesItsObjectWhileAProgramWaits) {
  bool deleted = false;
  struct Watch : forms::TComponent {
    Watch(forms::TComponent* owner, bool& flag) : TComponent(owner), flag_(flag) {}
    ~Watch() override { flag_ = true; }
    bool& flag_;
  };
  new Watch(window_, deleted);
  webplayer::TTavo3dX* window = window_;
  window->runDepth = 1;
  control_.Reset();
  Turn(120);
  EXPECT_FALSE(deleted);
  window->runDepth = 0;
  Turn(120);
  EXPECT_TRUE(deleted);
}

}  // namespace
