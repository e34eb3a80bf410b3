// pagehost: the page reader on a table of pages, the script's assignments, the category rule,
// loading a local page, and the whole road with a recording control registered in a registry of
// the test's own: what the control receives with and without the categories.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../support/gui_environment.h"
#include "../support/temp_folder.h"
#include "export/webpage.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/draw/canvas.h"
#include "platform/registry/registry.h"
#include "platform/testing/test_host.h"
#include "utilities/pagehost/page_host.h"

namespace {

using pagehost::ScriptAssignment;

constexpr com::GUID kPlayerClass = com::MakeGuid("{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}");
const std::string kControl = TAVO_PAGE_TEST_CONTROL;
const std::string kClassKey = "HKCR\\CLSID\\{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}";
const std::string kScripting = "{7DD95801-9882-11CF-9FA9-00AA006C42C4}";
const std::string kInitializing = "{7DD95802-9882-11CF-9FA9-00AA006C42C4}";

// A GBK character whose second byte is '\'.
const std::string kBackslashTrail = "癨";

std::string EditorPage(const std::string& fileName) {
  exports::WebPageFields fields;
  fields.title = "立体几何 <b>课件</b>";
  fields.intro = "第一行\r\n第二行";
  fields.author = "王老师";
  fields.width = "800";
  fields.height = "600";
  fields.fileName = fileName;
  return exports::WebPageText(fields);
}

ScriptAssignment Href(std::string target, std::string property) { return {std::move(target), std::move(property), true, ""}; }
ScriptAssignment Text(std::string target, std::string property, std::string text) {
  return {std::move(target), std::move(property), false, std::move(text)};
}

struct ObjectExpectation {
  std::string id;
  std::optional<com::GUID> classId;
  int width, height;
  std::vector<std::pair<std::string, std::string>> params;
  size_t textsBefore;
};

TEST(PageReader, ReadsTitleTextsObjectsParamsAndAssignments) {
  struct Case {
    std::string name, bytes, title;
    std::vector<std::string> texts;
    std::vector<ObjectExpectation> objects;
    std::vector<ScriptAssignment> assignments;
  };
  const std::string fileName = "立体\"1\"" + kBackslashTrail + "\\.wv3";
  const Case cases[] = {
      {"the editor's page", EditorPage(fileName), "",
       {"立体几何 课件", "课件简介: 第一行 第二行", "制作: 王老师"},
       {{"tavo3d1", kPlayerClass, 800, 600, {}, 2}},
       {Href("tavo3d1", "Caption"), Text("tavo3d1", "FileName", fileName)}},
      {"odd case and quoting",
       "<HTML><HEAD><TiTlE>  页 \r\n 面 </TITLE></HEAD><Body>"
       "<Object ID='a' ClassID='CLSID:{8b74c2ef-5a2e-4c61-9d3b-7e18f40a62c5}' WIDTH=320 Height=\"240px\">"
       "<PARAM NAME=Caption VALUE='x y'><PaRaM name=\"FileName\" value=\"中文.wv3\"></OBJECT>"
       "<SCRIPT language=javascript>a.FileName='b.wv3'; a.Caption = location.href</SCRIPT>",
       "页 面",
       {},
       {{"a", kPlayerClass, 320, 240, {{"Caption", "x y"}, {"FileName", "中文.wv3"}}, 0}},
       {Text("a", "FileName", "b.wv3"), Href("a", "Caption")}},
      {"missing and broken attributes",
       "<p>一</p><object></object><object id=b classid=\"clsid:8B74C2EF\" width=\"宽\" height=-5></object>"
       "<object id=c classid=\"8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5\"><param value=v></object>",
       "",
       {"一"},
       {{"", std::nullopt, 0, 0, {}, 1}, {"b", std::nullopt, 0, 0, {}, 1}, {"c", std::nullopt, 0, 0, {{"", "v"}}, 1}},
       {}},
      {"several objects, comments and texts between them",
       "<h2>一</h2><object id=o1 classid=\"clsid:{8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5}\" width=1 height=2></object>"
       "<!-- <object id=hidden></object> <p>不显示</p> --><p>二 <i>斜</i></p>"
       "<object id=o2 classid=\"clsid:8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5\"><param name=FileName value=v></object>"
       "<script><!--\n o2.Caption=\"c\" // comment\n/* o1.Caption=\"no\" */ o1.FileName=location.href\n//--></script>"
       "<script>o1.Caption=\"second script\"</script>",
       "",
       {"一", "二 斜"},
       {{"o1", kPlayerClass, 1, 2, {}, 1}, {"o2", kPlayerClass, 0, 0, {{"FileName", "v"}}, 2}},
       {Text("o2", "Caption", "c"), Href("o1", "FileName"), Text("o1", "Caption", "second script")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pagehost::Page page = pagehost::ReadPage(c.bytes);
    EXPECT_EQ(page.title, c.title);
    EXPECT_EQ(page.texts, c.texts);
    ASSERT_EQ(page.objects.size(), c.objects.size());
    for (size_t i = 0; i < c.objects.size(); ++i) {
      const pagehost::PageObject& got = page.objects[i];
      const ObjectExpectation& want = c.objects[i];
      EXPECT_EQ(got.id, want.id);
      EXPECT_EQ(got.classId.has_value(), want.classId.has_value());
      if (got.classId && want.classId) EXPECT_TRUE(*got.classId == *want.classId);
      EXPECT_EQ(got.width, want.width);
      EXPECT_EQ(got.height, want.height);
      std::vector<std::pair<std::string, std::string>> params;
      for (const pagehost::PageParam& p : got.params) params.emplace_back(p.name, p.value);
      EXPECT_EQ(params, want.params);
      EXPECT_EQ(got.textsBefore, want.textsBefore);
    }
    EXPECT_EQ(page.assignments, c.assignments);
  }
}

TEST(PageReader, TakesOnlyPlainAssignmentsFromAScript) {
  struct Case {
    std::string script;
    std::vector<ScriptAssignment> assignments;
  };
  const Case cases[] = {
      {"a.B=location.href", {Href("a", "B")}},
      {"  a.B = \"x;y\" ;a.C='2'\r\n", {Text("a", "B", "x;y"), Text("a", "C", "2")}},
      {"a.B=\"\\\"q\\\\\"", {Text("a", "B", "\"q\\")}},
      {"a.B=\"" + kBackslashTrail + "\"", {Text("a", "B", kBackslashTrail)}},
      {"a.B=location.hrefx", {}},
      {"a.B==location.href", {}},
      {"a.B=document.href", {}},
      {"alert(\"x\")", {}},
      {"a.B=\"x\" + y", {}},
      {"a.b.c=\"x\"", {}},
      {"a.B=\"unterminated\na.C=\"next line\"", {Text("a", "C", "next line")}},
      {"// a.B=\"x\"\n/* a.C=\"y\"; */a.D=\"z\"", {Text("a", "D", "z")}},
      {"var x = 1; a.B=1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(pagehost::ReadScriptAssignments(c.script), c.assignments);
  }
}

// Every test has a registry of its own: $XDG_DATA_HOME is a folder inside a fresh temporary one.
class PageHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.Made());
    dataHome_.emplace("XDG_DATA_HOME", temp_.Root() + "/data");
    Record();  // what an earlier test left
  }

  static void Register(const std::vector<std::string>& categories) {
    ASSERT_TRUE(registry::Change([&](registry::Keys& keys) {
      keys.SetValue(kClassKey + "\\InprocServer32", "", kControl);
      for (const std::string& category : categories) keys.SetValue(kClassKey + "\\Implemented Categories\\" + category, "", "");
    }));
  }

  // What the control recorded since the last call.
  static std::string Record() {
    void* handle = dlopen(kControl.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return "(no control)";
    auto take = reinterpret_cast<const char* (*)()>(dlsym(handle, "PageTestControlRecord"));
    std::string record = take ? take() : "(no record)";
    dlclose(handle);
    return record;
  }

  // Writes the page into "my page.htm" and loads it.
  pagehost::LoadedPage Load(const std::string& bytes) {
    const std::string path = temp_.Root() + "/my page.htm";
    EXPECT_TRUE(core::WriteFileReplacing(path, bytes));
    return pagehost::LoadPage(path);
  }
  std::string Address() const {
    return "file://" + core::AbsolutePath(temp_.Root()) + "/my%20page.htm";
  }

  // Turns the event loop until the form has run all its steps.
  void Settle(const pagehost::TPageForm& form) {
    for (int turns = 0; form.Busy() && turns < 100000; ++turns) host_.ProcessMessages();
    EXPECT_FALSE(form.Busy());
  }

  test_support::TempFolder temp_{"pagehost"};
  std::optional<test_support::ScopedEnv> dataHome_;
  testhost::TestHost host_;
};

constexpr uintptr_t kSiteWindow = 4660;

TEST_F(PageHostTest, LoadsALocalPageByPathOrFileAddress) {
  const pagehost::LoadedPage byPath = Load("<p>x</p>");
  ASSERT_TRUE(byPath.ok) << byPath.error;
  EXPECT_EQ(byPath.address, Address());
  EXPECT_EQ(byPath.bytes, "<p>x</p>");
  for (const std::string& address : {Address(), "FILE://localhost" + Address().substr(7)}) {
    const pagehost::LoadedPage byAddress = pagehost::LoadPage(address);
    ASSERT_TRUE(byAddress.ok) << address;
    EXPECT_EQ(byAddress.address, Address());
    EXPECT_EQ(byAddress.bytes, "<p>x</p>");
  }
  for (const std::string& bad : {temp_.Root() + "/missing.htm", "file://elsewhere" + Address().substr(7), temp_.Root()}) {
    const pagehost::LoadedPage failed = pagehost::LoadPage(bad);
    EXPECT_FALSE(failed.ok) << bad;
    EXPECT_FALSE(failed.error.empty());
  }
}

// A page file far over the limit is refused after reading no more than the limit allows (an
// 8 GiB file of holes: read whole, it would exhaust the memory).
TEST_F(PageHostTest, AHugePageFileIsRefusedWithoutBeingReadWhole) {
  const std::string path = temp_.Root() + "/huge.htm";
  {
    std::ofstream file(core::ToNativePath(path));
  }
  std::filesystem::resize_file(core::ToNativePath(path), std::uintmax_t{8} << 30);
  const pagehost::LoadedPage loaded = pagehost::LoadPage(path);
  EXPECT_FALSE(loaded.ok);
  EXPECT_NE(loaded.error.find("网页太大"), std::string::npos);
  EXPECT_TRUE(loaded.bytes.empty());
}

// A paragraph longer than a line gets the lines it wraps to (it was cut to one line), and the
// parts below it move down.
TEST_F(PageHostTest, ALongParagraphTakesTheLinesItWrapsTo) {
  pagehost::Page page;
  page.texts = {"短", "", std::string(200, 'x')};
  for (int i = 0; i < 300; ++i) page.texts[1] += "中";
  pagehost::TPageForm form(nullptr, page, Address());
  ASSERT_EQ(form.Texts.size(), 3u);
  draw::TBitmap scratch(1, 1);
  scratch.Canvas().Font = form.Texts[1]->Font;
  const int wide = scratch.Canvas().TextWidth(page.texts[1]);
  const int width = form.Texts[1]->Width;
  ASSERT_GT(wide, 2 * width);
  const int oneLine = form.Texts[0]->Height;
  const int lineHeight = scratch.Canvas().TextHeight("中");
  const int lines = (wide + width - 1) / width;
  EXPECT_GE(form.Texts[1]->Height, lineHeight * lines);
  EXPECT_LE(form.Texts[1]->Height, oneLine + lineHeight * lines);  // no room for lines it does not have
  EXPECT_GE(form.Texts[2]->Height, lineHeight * 2);  // one word wider than the line
  EXPECT_GE(form.Texts[1]->Top, form.Texts[0]->Top + oneLine);
  EXPECT_GE(form.Texts[2]->Top, form.Texts[1]->Top + form.Texts[1]->Height);
}

// A page the reader refuses (its parse ran out of memory) is told in the note, with nothing shown.
TEST_F(PageHostTest, ARefusedPageIsToldInTheNote) {
  pagehost::Page refused;
  refused.refused = true;
  pagehost::TPageForm form(nullptr, refused, Address());
  form.StartControls([](forms::TPanel&) { return kSiteWindow; });
  Settle(form);
  EXPECT_TRUE(form.Texts.empty());
  EXPECT_TRUE(form.Sites.empty());
  EXPECT_NE(form.Note->Caption.find("网页太复杂"), std::string::npos) << form.Note->Caption;
}

TEST_F(PageHostTest, ACategoryCountsOnlyUnderItsOwnClass) {
  struct Case {
    std::vector<std::string> keys;
    bool scripting, initializing;
  };
  const Case cases[] = {
      {{}, false, false},
      {{kClassKey + "\\Implemented Categories\\" + kScripting}, true, false},
      {{kClassKey + "\\Implemented Categories\\" + kInitializing}, false, true},
      {{kClassKey + "\\Implemented Categories\\" + kScripting, kClassKey + "\\Implemented Categories\\" + kInitializing}, true, true},
      {{"HKCR\\CLSID\\{8B74C2EA-5A2E-4C61-9D3B-7E18F40A62C5}\\Implemented Categories\\" + kScripting}, false, false},
      {{kClassKey + "\\Implemented Categories"}, false, false},
      {{kClassKey + "\\" + kScripting}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.empty() ? "no keys" : c.keys.back());
    ASSERT_TRUE(registry::Change([&](registry::Keys& keys) {
      keys.DeleteTree("HKCR\\CLSID");
      for (const std::string& key : c.keys) keys.CreateKey(key);
    }));
    EXPECT_EQ(pagehost::ClassHasCategory(kPlayerClass, pagehost::kCatidSafeForScripting), c.scripting);
    EXPECT_EQ(pagehost::ClassHasCategory(kPlayerClass, pagehost::kCatidSafeForInitializing), c.initializing);
  }
}

TEST_F(PageHostTest, TheEditorsPageScriptsTheControlOnlyWhenSafeForScripting) {
  const pagehost::LoadedPage loaded = Load(EditorPage("x.wv3"));
  ASSERT_TRUE(loaded.ok);
  const std::string placed = "site " + std::to_string(kSiteWindow) + " " + Address() + "\nactivate\nsize 800x600\n";
  struct Case {
    std::vector<std::string> categories;
    std::string record;
    bool note;
  };
  const Case cases[] = {
      {{kScripting, kInitializing}, placed + "put Caption=" + Address() + "\nput FileName=x.wv3\n", false},
      {{kScripting}, placed + "put Caption=" + Address() + "\nput FileName=x.wv3\n", false},
      {{kInitializing}, placed, true},
      {{}, placed, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.categories.size());
    ASSERT_TRUE(registry::Change([](registry::Keys& keys) { keys.DeleteTree("HKCR\\CLSID"); }));
    Register(c.categories);
    Record();  // the release by the form of the case before
    pagehost::TPageForm form(nullptr, pagehost::ReadPage(loaded.bytes), loaded.address);
    ASSERT_EQ(form.Sites.size(), 1u);
    EXPECT_EQ(form.Sites[0]->Width, 800);
    EXPECT_EQ(form.Sites[0]->Height, 600);
    forms::TPanel* asked = nullptr;
    form.StartControls([&](forms::TPanel& panel) {
      asked = &panel;
      return kSiteWindow;
    });
    Settle(form);
    EXPECT_EQ(asked, form.Sites[0]);
    EXPECT_EQ(Record(), c.record);
    EXPECT_EQ(!form.Note->Caption.empty(), c.note) << form.Note->Caption;
    EXPECT_TRUE(host_.Messages.empty());
  }
}

TEST_F(PageHostTest, ParamsAreAppliedOnlyWhenSafeForInitialising) {
  const pagehost::LoadedPage loaded =
      Load("<object id=p classid=\"clsid:8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5\" width=320 height=240>"
           "<param name=Caption value=\"参数\"><param name=Unknown value=u></object>");
  ASSERT_TRUE(loaded.ok);
  const std::string site = "site " + std::to_string(kSiteWindow) + " " + Address() + "\n";
  const std::string shown = "activate\nsize 320x240\n";
  struct Case {
    std::vector<std::string> categories;
    std::string record;
  };
  const Case cases[] = {
      {{kInitializing}, site + "put Caption=参数\n" + shown},
      {{kScripting}, site + shown},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(registry::Change([](registry::Keys& keys) { keys.DeleteTree("HKCR\\CLSID"); }));
    Register(c.categories);
    Record();  // the release by the form of the case before
    pagehost::TPageForm form(nullptr, pagehost::ReadPage(loaded.bytes), loaded.address);
    form.StartControls([](forms::TPanel&) { return kSiteWindow; });
    Settle(form);
    EXPECT_EQ(Record(), c.record);
  }
}

TEST_F(PageHostTest, AFailedPutShowsItsDescriptionAndTheRestGoesOn) {
  Register({kScripting});
  const pagehost::LoadedPage loaded =
      Load("<title>失败</title><object id=f classid=\"clsid:8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5\"></object>"
           "<script>f.Failing=\"坏.wv3\"\nf.Nothing=\"n\"\nf.Caption=\"c\"</script>");
  ASSERT_TRUE(loaded.ok);
  pagehost::TPageForm form(nullptr, pagehost::ReadPage(loaded.bytes), loaded.address);
  EXPECT_EQ(form.Caption, "失败");
  form.StartControls([](forms::TPanel&) { return kSiteWindow; });
  Settle(form);
  ASSERT_EQ(host_.Messages.size(), 1u);
  EXPECT_EQ(host_.Messages[0].Text, "课件坏了: 坏.wv3");
  const std::string record = Record();
  EXPECT_NE(record.find("put Failing=坏.wv3\nput Caption=c\n"), std::string::npos) << record;
}

TEST_F(PageHostTest, DeactivationFocusLossAndClosingReachTheControl) {
  Register({kScripting, kInitializing});
  const pagehost::LoadedPage loaded = Load(EditorPage("x.wv3"));
  pagehost::TPageForm form(nullptr, pagehost::ReadPage(loaded.bytes), loaded.address);
  form.StartControls([](forms::TPanel&) { return kSiteWindow; });
  Settle(form);
  Record();
  form.PageDeactivated();
  EXPECT_EQ(Record(), "deactivate\n");
  form.ControlLostFocus(0);
  form.ControlLostFocus(1);  // no such site
  EXPECT_EQ(Record(), "deactivate\n");
  form.Show();
  form.Close();
  EXPECT_EQ(Record(), "release\n");
}

// The window is up with the page's name and a waiting line before anything of the page is read;
// loading, reading, showing the page and making its control each come in a later turn of the event
// loop. A page that cannot be loaded is told in a message box and the window closes.
TEST_F(PageHostTest, TheWindowShowsBeforeThePageIsRead) {
  Register({kScripting, kInitializing});
  const std::string path = temp_.Root() + "/my page.htm";
  ASSERT_TRUE(core::WriteFileReplacing(path, EditorPage("x.wv3")));
  pagehost::TPageForm form(nullptr, path);
  form.Show();
  int sited = 0;
  form.Open([&](forms::TPanel&) {
    ++sited;
    return kSiteWindow;
  });
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(form.Caption, path);
  EXPECT_TRUE(form.Waiting->Visible);
  EXPECT_EQ(form.Waiting->Caption, "正在打开网页 " + path + " ...");
  EXPECT_TRUE(form.Texts.empty());
  host_.ProcessMessages();  // loads the page and sets its reading going
  EXPECT_TRUE(form.Texts.empty());
  EXPECT_TRUE(form.Busy());
  Settle(form);
  EXPECT_FALSE(form.Waiting->Visible);
  EXPECT_EQ(form.Caption, Address());
  EXPECT_EQ(form.Texts.size(), 3u);
  EXPECT_EQ(sited, 1);
  EXPECT_NE(Record().find("put Caption=" + Address() + "\nput FileName=x.wv3\n"), std::string::npos);
  EXPECT_FALSE(form.Failed());

  const std::string missing = temp_.Root() + "/missing.htm";
  pagehost::TPageForm failing(nullptr, missing);
  failing.Show();
  failing.Open([](forms::TPanel&) { return kSiteWindow; });
  Settle(failing);
  EXPECT_TRUE(failing.Failed());
  EXPECT_FALSE(failing.Visible);
  ASSERT_EQ(host_.Messages.size(), 1u);
  EXPECT_EQ(host_.Messages[0].Text, "不能读取网页 " + missing);
}

// A page of 300 objects: the first kMaxControls get a site and a control, one control per turn of
// the event loop, and one line of the note tells what was left out; the script reaches only the
// objects hosted.
TEST_F(PageHostTest, AtMostTheBoundOfControlsIsMadeOnePerTurn) {
  Register({kScripting, kInitializing});
  std::string bytes;
  for (int i = 0; i < 300; ++i)
    bytes += "<object id=o" + std::to_string(i) + " classid=\"clsid:8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5\" width=40 height=30></object>";
  bytes += "<script>o0.Caption=\"first\"\no299.Caption=\"last\"</script>";
  pagehost::TPageForm form(nullptr, pagehost::ReadPage(bytes), "file:///p.htm");
  ASSERT_EQ(form.Sites.size(), pagehost::kMaxControls);
  const std::string note = "网页上有 300 个控件，只显示了前 16 个";
  EXPECT_EQ(form.Note->Caption, note);
  size_t sited = 0;
  form.StartControls([&](forms::TPanel&) {
    ++sited;
    return kSiteWindow;
  });
  EXPECT_EQ(sited, 0u);
  for (size_t turn = 1; turn <= pagehost::kMaxControls; ++turn) {
    host_.ProcessMessages();
    EXPECT_EQ(sited, turn);
  }
  Settle(form);
  EXPECT_EQ(sited, pagehost::kMaxControls);
  const std::string record = Record();
  size_t activated = 0;
  for (size_t at = record.find("activate\n"); at != std::string::npos; at = record.find("activate\n", at + 1)) ++activated;
  EXPECT_EQ(activated, pagehost::kMaxControls);
  EXPECT_NE(record.find("put Caption=first\n"), std::string::npos);
  EXPECT_EQ(record.find("last"), std::string::npos);
  EXPECT_EQ(form.Note->Caption, note);
}

// A page of many texts and of many script statements for no control: the first kMaxTexts texts are
// shown, one line of the note tells what was left out, the object after them stands below the last
// one shown, and the statements that reach no control take no turn of the event loop.
TEST_F(PageHostTest, ManyTextsAndStatementsCostABoundedWork) {
  Register({kScripting, kInitializing});
  std::string bytes;
  for (int i = 0; i < 1500; ++i) bytes += "<p>" + std::to_string(i) + "</p>";
  bytes += "<object id=o classid=\"clsid:8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5\" width=40 height=30></object><script>";
  for (int i = 0; i < 5000; ++i) bytes += "nobody.Caption=\"x\"\n";
  bytes += "o.Caption=\"y\"</script>";
  pagehost::TPageForm form(nullptr, pagehost::ReadPage(bytes), "file:///p.htm");
  ASSERT_EQ(form.Texts.size(), pagehost::kMaxTexts);
  EXPECT_EQ(form.Texts.back()->Caption, "999");
  EXPECT_EQ(form.Note->Caption, "网页上有 1500 段文字，只显示了前 1000 段");
  ASSERT_EQ(form.Sites.size(), 1u);
  EXPECT_GT(form.Sites[0]->Top, form.Texts.back()->Top);
  form.StartControls([](forms::TPanel&) { return kSiteWindow; });
  int turns = 0;
  for (; form.Busy() && turns < 100; ++turns) host_.ProcessMessages();
  EXPECT_LE(turns, 2);  // the control, then the one statement that reaches it
  EXPECT_NE(Record().find("put Caption=y\n"), std::string::npos);
}

// A page taller and wider than the screen: the window keeps within the screen, and the page lies in
// a scroll box that fills the window, so that everything of it can be scrolled to. A small page is
// shown whole.
TEST_F(PageHostTest, APageLargerThanTheScreenLiesInAScrollBox) {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += "<p>第 " + std::to_string(i) + " 段</p>";
  bytes += "<object id=w classid=\"clsid:8B74C2EF-5A2E-4C61-9D3B-7E18F40A62C5\" width=3000 height=200></object><p>最后</p>";
  pagehost::TPageForm form(nullptr, pagehost::ReadPage(bytes), "file:///p.htm");
  form.Show();
  EXPECT_LE(form.ClientWidth, host_.ScreenWidthValue);
  EXPECT_LE(form.ClientHeight, host_.ScreenHeightValue);
  EXPECT_EQ(form.Content->Parent(), &form);
  EXPECT_EQ(form.Content->Align, forms::alClient);
  EXPECT_EQ(form.Content->Width, form.ClientWidth);
  EXPECT_EQ(form.Content->Height, form.ClientHeight);
  for (const forms::TLabel* text : form.Texts) EXPECT_EQ(text->Parent(), form.Content);
  ASSERT_EQ(form.Sites.size(), 1u);
  EXPECT_EQ(form.Sites[0]->Parent(), form.Content);
  EXPECT_EQ(form.Note->Parent(), form.Content);
  EXPECT_GT(form.Texts.back()->Top, form.ClientHeight);
  EXPECT_GT(form.Sites[0]->Left + form.Sites[0]->Width, form.ClientWidth);

  pagehost::TPageForm small(nullptr, pagehost::ReadPage("<p>一</p>"), "file:///p.htm");
  small.Show();
  ASSERT_EQ(small.Texts.size(), 1u);
  EXPECT_GT(small.ClientHeight, small.Texts[0]->Top + small.Texts[0]->Height);
  EXPECT_LT(small.ClientHeight, 100);
}

TEST_F(PageHostTest, AnUnregisteredClassIsNotedAndNothingIsCreated) {
  const pagehost::LoadedPage loaded = Load(EditorPage("x.wv3"));
  pagehost::TPageForm form(nullptr, pagehost::ReadPage(loaded.bytes), loaded.address);
  form.StartControls([](forms::TPanel&) { return kSiteWindow; });
  Settle(form);
  EXPECT_EQ(Record(), "");
  EXPECT_NE(form.Note->Caption.find("没有注册"), std::string::npos) << form.Note->Caption;
}

}  // namespace
