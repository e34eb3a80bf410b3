// The 程序 menu: the program browser and the event-program editor with what they insert, store
// and refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/logged_figure.h"
#include "behaviour/programs.h"
#include "editor/program_forms.h"
#include "editor_fixture.h"
#include "model/lookup.h"

using namespace forms;
using model::Engine;

namespace {

class ProgramFormsTest : public EditorTest {
 protected:
  // A text box (kind 1) or button (kind 3) named "辅A", "辅B", ... in the next device slot.
  static int AddDevice(TMainForm& f, int kind, const std::string& program = "") {
    const int slot = f.fxblCount;
    auto d = std::make_unique<Engine::fxbl>();
    d->name = "辅" + std::string(1, static_cast<char>('A' + slot));
    d->kind = kind;
    d->programName = program;
    f.fxblPool[static_cast<size_t>(slot)] = std::move(d);
    ++f.fxblCount;
    return slot;
  }
  // A click program of that device in the next program slot.
  static int AddProgram(TMainForm& f, const std::string& name, const std::string& device,
                        const std::vector<std::string>& lines = {}) {
    const int slot = f.cxCount;
    auto p = std::make_unique<Engine::cx>();
    p->name = name;
    p->deviceName = device;
    for (size_t i = 0; i < lines.size(); ++i) p->lines[i] = lines[i];
    p->textLineCount = static_cast<int>(lines.size());
    f.cxPool[static_cast<size_t>(slot)] = std::move(p);
    ++f.cxCount;
    return slot;
  }
  static void Select(TMainForm& f, std::vector<Engine::SelEntry> entries) {
    f.selCount = 0;
    for (const Engine::SelEntry& s : entries) f.selList[static_cast<size_t>(f.selCount++)] = s;
  }
  static std::vector<std::string> Row(const TStringGrid& g, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < g.ColCount(); ++c) cells.push_back(g.Cells[c][row]);
    return cells;
  }
};

}  // namespace

// A new document lists its two event programs, which cannot be deleted.
TEST_F(ProgramFormsTest, BrowserOfANewDocumentListsTheEventPrograms) {
  TMainForm& f = Start();
  f.cxPool[0]->lines[0] = "t=t";
  f.cxPool[0]->textLineCount = 1;
  host.ExpectModal<TCxForm>([&](TCxForm& c) {
    EXPECT_EQ(c.Caption, "程序浏览器");
    ASSERT_EQ(c.StringGrid1->RowCount(), 3);
    EXPECT_EQ(Row(*c.StringGrid1, 0), (std::vector<std::string>{"编号", "名称", "相关器件", "系统编号"}));
    EXPECT_EQ(Row(*c.StringGrid1, 1), (std::vector<std::string>{"1", "时钟事件", "", "0"}));
    EXPECT_EQ(Row(*c.StringGrid1, 2), (std::vector<std::string>{"2", "系统移动事件", "", "1"}));
    EXPECT_EQ(c.Memo1->Text(), "t=t");
    EXPECT_FALSE(c.SpeedButton2->Enabled);
    c.SpeedButton2->Enabled = true;
    c.SpeedButton2->Click();
    c.StringGrid1->SelectCell(0, 2);
    EXPECT_EQ(c.selectedCx, 1);
    EXPECT_EQ(c.Memo1->Lines.Count(), 0);
    c.SpeedButton2->Enabled = true;
    c.SpeedButton2->Click();
    c.SpeedButton4->Click();
  });
  f.S3->Click();
  EXPECT_TRUE(host.Failures.empty());
  ASSERT_EQ(host.Messages.size(), 2u);
  EXPECT_EQ(host.Messages[0].Text, "系统时钟事件程序不能删除");
  EXPECT_EQ(host.Messages[1].Text, "系统移动事件程序不能删除");
  EXPECT_EQ(f.cxCount, 2);
  EXPECT_EQ(f.modifiedCount, 0);
}

// Deleting program 3 of five moves program 4 down; its button keeps the name and the browser
// starts again at program 0. 编辑 opens the editor on the chosen program.
TEST_F(ProgramFormsTest, BrowserDeletesAClickProgramAndEditsAnother) {
  TMainForm& f = Start();
  AddProgram(f, "程序C", "辅A", {"x=1"});
  AddProgram(f, "程序D", "辅B", {"y=2"});
  AddProgram(f, "程序E", "辅C", {"z=3"});
  const int button = AddDevice(f, model::dkButton, "程序D");
  host.ExpectModal<TCxForm>([&](TCxForm& c) {
    EXPECT_EQ(Row(*c.StringGrid1, 4), (std::vector<std::string>{"4", "辅B点击事件", "辅B", "3"}));
    c.StringGrid1->SelectCell(1, 4);
    EXPECT_EQ(c.Memo1->Text(), "y=2");
    EXPECT_TRUE(c.SpeedButton2->Enabled);
    c.SpeedButton2->Click();
    EXPECT_EQ(c.StringGrid1->RowCount(), 5);
    EXPECT_EQ(Row(*c.StringGrid1, 4), (std::vector<std::string>{"4", "辅C点击事件", "辅C", "3"}));
    EXPECT_EQ(c.selectedCx, 0);
    c.StringGrid1->SelectCell(1, 4);
    host.ExpectModal<TGcForm>([&](TGcForm& g) {
      EXPECT_EQ(g.cxIndex, 3);
      EXPECT_EQ(g.Caption, "程序编辑器-辅C点击事件");
      EXPECT_FALSE(g.SpeedButton2->Enabled);
      g.Memo1->SetText("z=4\r\nz=5");
      g.SpeedButton4->Click();
    });
    c.SpeedButton1->Click();
    EXPECT_EQ(c.Memo1->Text(), "z=4\r\nz=5");
    c.SpeedButton4->Click();
  });
  f.S3->Click();
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(f.cxCount, 4);
  EXPECT_EQ(f.cxPool[3]->name, "程序E");
  EXPECT_EQ(f.cxPool[4], nullptr);
  EXPECT_EQ(f.fxblPool[static_cast<size_t>(button)]->programName, "程序D");
  EXPECT_EQ(model::FindCx(f, "程序D"), -1);
  EXPECT_EQ(f.cxPool[3]->textLineCount, 2);
  EXPECT_EQ(f.modifiedCount, 2);  // the deletion and 确定
}

// The browser deletes a program while program 3 waits for its move: the run goes on with its own
// lines wherever its program now is, and names that index when a line fails; when its own program
// was deleted, it runs no further line.
TEST_F(ProgramFormsTest, DeletingWhileARunWaitsKeepsTheRunOnItsOwnProgram) {
  TMainForm& f = Start();
  struct Case {
    int deleted;
    const char* i;
    int result, errorProgram;
  } cases[] = {
      {2, "3", 0, 2},   // the program before it: the run follows its program down a slot
      {4, "3", 0, 3},   // the program after it
      {3, "0", 1, -1},  // its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    model::clearqj(f);
    model::testing::LoggedFigure fig(f);
    fig.Point("A", 0, 0, 0);
    fig.Point("B", 40, 0, 0);  // far: the move lasts 160 ticks
    const int i = fig.Variable("i", model::vsFree, "0");
    AddProgram(f, "程序C", "辅A", {"i=2"});
    const int waiting = AddProgram(f, "程序D", "辅B", {"移动(A,B,5)", "i=3", "无此=1"});
    AddProgram(f, "程序E", "辅C", {"//x", "i=4"});
    host.ExpectModal<TCxForm>([&](TCxForm& b) {
      b.StringGrid1->SelectCell(1, c.deleted + 1);
      b.SpeedButton2->Click();
      b.SpeedButton4->Click();
    });
    TTimer opener(nullptr);
    opener.SetInterval(200);
    opener.OnTimer = [&](TObject*) {
      opener.SetEnabled(false);
      f.S3->Click();
    };
    opener.SetEnabled(true);
    f.runErrorProgram = -1;
    EXPECT_EQ(behaviour::RunCx(f, waiting), c.result);
    EXPECT_TRUE(host.Failures.empty());
    EXPECT_EQ(f.cxCount, 4);
    EXPECT_EQ(f.vars.items[static_cast<size_t>(i)].value, c.i);
    EXPECT_EQ(f.runErrorProgram, c.errorProgram);
    if (c.result == 0) {
      EXPECT_EQ(f.runErrorLine, 2);
    }
  }
}

// 程序 menu opening: which items one selected object enables.
TEST_F(ProgramFormsTest, ProgramMenuFollowsTheSelection) {
  TMainForm& f = Start();
  auto d = std::make_unique<Engine::dot>();
  d->name = "A";
  f.dotPool[0] = std::move(d);
  f.dotCount = 1;
  const int box = AddDevice(f, model::dkTextBox);
  const int button = AddDevice(f, model::dkButton);
  struct Case {
    const char* name;
    std::vector<Engine::SelEntry> selection;
    bool n51, n71, n77;
  };
  const Case cases[] = {
      {"nothing", {}, false, false, false},
      {"point", {{model::otPoint, 0}}, true, false, false},
      {"text box", {{model::otDevice, box}}, true, true, true},
      {"button", {{model::otDevice, button}}, true, false, true},
      {"two devices", {{model::otDevice, box}, {model::otDevice, button}}, false, false, false},
  };
  for (const Case& c : cases) {
    f.N51->Enabled = f.N71->Enabled = f.N77->Enabled = true;
    Select(f, c.selection);
    f.N48->Click();
    EXPECT_EQ(f.N51->Enabled, c.n51) << c.name;
    EXPECT_EQ(f.N71->Enabled, c.n71) << c.name;
    EXPECT_EQ(f.N77->Enabled, c.n77) << c.name;
  }
}

// 辅助器件点击事件程序 on a button without a program makes one and names it in the button, without
// counting a change; the second time it edits the same program.
TEST_F(ProgramFormsTest, ClickProgramIsMadeOnceForAButton) {
  TMainForm& f = Start();
  const int button = AddDevice(f, model::dkButton);
  Select(f, {{model::otDevice, button}});
  for (int round = 0; round < 2; ++round) {
    host.ExpectModal<TGcForm>([&](TGcForm& g) {
      EXPECT_EQ(g.cxIndex, 2);
      EXPECT_EQ(g.Caption, "程序编辑器-辅A点击事件");
      g.SpeedButton5->Click();
    });
    f.N77Click(f.N77);
    EXPECT_TRUE(host.Failures.empty());
    ASSERT_EQ(f.cxCount, 3);
    EXPECT_EQ(f.cxPool[2]->name, "程序C");
    EXPECT_EQ(f.cxPool[2]->kind, model::prClickEvent);
    EXPECT_EQ(f.cxPool[2]->deviceName, "辅A");
    EXPECT_EQ(f.fxblPool[static_cast<size_t>(button)]->programName, "程序C");
    EXPECT_EQ(f.modifiedCount, 0);
  }
}

// With the program table full, nothing is made and no editor opens.
TEST_F(ProgramFormsTest, ClickProgramWithTheTableFullOpensNothing) {
  TMainForm& f = Start();
  while (f.cxCount < 999) AddProgram(f, "P" + std::to_string(f.cxCount), "辅Z");
  const int button = AddDevice(f, model::dkButton);
  Select(f, {{model::otDevice, button}});
  f.N77Click(f.N77);
  EXPECT_TRUE(host.ModalForms.empty());
  EXPECT_EQ(f.cxCount, 999);
  EXPECT_EQ(f.cxPool[999], nullptr);
  EXPECT_TRUE(f.fxblPool[static_cast<size_t>(button)]->programName.empty());
}

// The editor of the clock program: the variables, the block templates, the function lists, the
// caret read-out, and a pick in the grid that leaves the clipboard alone.
TEST_F(ProgramFormsTest, EditorInsertsTemplatesFunctionsAndVariables) {
  TMainForm& f = Start();
  host.ClipboardTextValue = "剪贴板";
  host.ExpectModal<TGcForm>([&](TGcForm& g) {
    EXPECT_EQ(g.Caption, "程序编辑器-系统时钟事件");
    EXPECT_EQ(Row(*g.StringGrid1, 0), (std::vector<std::string>{"编号", "名称", "说明", "值", "类型", "值类型"}));
    EXPECT_EQ(Row(*g.StringGrid1, 1)[1], "t");
    EXPECT_EQ(g.ComboBox1->Items.Count(), 19);
    EXPECT_EQ(g.ComboBox2->Items.Count(), 9);
    EXPECT_EQ(g.Label1->Caption, "第1行   共1行");

    g.SpeedButton1->Click();
    EXPECT_EQ(g.Memo1->Lines.Count(), 4);
    EXPECT_EQ(g.Memo1->Lines[0], "判断1:如果(    )则执行");
    EXPECT_EQ(g.Memo1->Lines[1], std::string(22, ' '));
    EXPECT_EQ(g.Memo1->Lines[2], "结束判断1");
    EXPECT_EQ(g.Memo1->CaretLine(), 3);
    EXPECT_EQ(g.Label1->Caption, "第4行   共4行");

    g.SpeedButton3->Click();
    EXPECT_EQ(g.Memo1->Lines[3], "循环1:当(     )成立");
    EXPECT_EQ(g.Memo1->Lines[5], "结束循环1");

    g.StringGrid1->SelectCell(1, 1);
    g.ComboBox1->ChooseItem(2);
    g.ComboBox2->ChooseItem(0);
    EXPECT_EQ(g.Memo1->Lines[6], "tsin()简单发声");
    g.SpeedButton4->Click();
  });
  f.N78->Click();
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(host.ClipboardTextValue, "剪贴板");
  EXPECT_EQ(f.cxPool[0]->textLineCount, 7);
  EXPECT_EQ(f.cxPool[0]->lines[6], "tsin()简单发声");
  EXPECT_EQ(f.modifiedCount, 1);
}

// 确定 stores an empty memo as no lines; a memo longer than 1000 lines is refused and the window
// stays open; 取消 leaves the program alone.
TEST_F(ProgramFormsTest, EditorStoresOrRefusesTheMemo) {
  TMainForm& f = Start();
  f.cxPool[1]->lines[0] = "x=1";
  f.cxPool[1]->textLineCount = 1;
  host.ExpectModal<TGcForm>([&](TGcForm& g) {
    EXPECT_EQ(g.Caption, "程序编辑器-系统移动事件");
    std::string text;
    for (int i = 0; i < 1001; ++i) text += "y=2\r\n";
    g.Memo1->SetText(text);
    g.SpeedButton4->Click();
    EXPECT_TRUE(g.Modal());
    EXPECT_EQ(g.ModalResult, mrNone);
    g.SpeedButton5->Click();
  });
  f.N75->Click();
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0].Text, "程序不能超过1000行");
  EXPECT_EQ(f.cxPool[1]->textLineCount, 1);
  EXPECT_EQ(f.modifiedCount, 0);

  host.ExpectModal<TGcForm>([&](TGcForm& g) {
    g.Memo1->Clear();
    g.SpeedButton4->Click();
  });
  f.N75->Click();
  EXPECT_TRUE(host.Failures.empty());
  EXPECT_EQ(f.cxPool[1]->textLineCount, 0);
  EXPECT_EQ(f.modifiedCount, 1);
}
