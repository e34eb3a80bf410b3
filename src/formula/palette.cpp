#include "formula/palette.h"

#include "formula/formula_editor.h"

using namespace forms;

Toperationbuttonform::Toperationbuttonform(TComponent* AOwner, Tformularymain& editor, std::string appDir)
    : TForm(AOwner), editor_(editor), appDir_(std::move(appDir)) {
  Name = "operationbuttonform";
  Caption = "运算符按钮";
  BorderStyle = bsNone;
  const char* names[] = {"denghao", "kuohao", "putongyunsuan", "biaohao", "sanjiao", "duishu", "heji",
                         "juzhen", "jiecheng", "daoshu", "fuhao1", "fuhao2", "jihe", "zuhe",
                         "sec", "chenghao", "dayu", "teshufuhao", "teshuzimu"};
  TPanel** fields[] = {&denghao, &kuohao, &putongyunsuan, &biaohao, &sanjiao, &duishu, &heji,
                      &juzhen, &jiecheng, &daoshu, &fuhao1, &fuhao2, &jihe, &zuhe,
                      &sec, &chenghao, &dayu, &teshufuhao, &teshuzimu};
  for (size_t i = 0; i < std::size(names); ++i) {
    auto* panel = new TPanel(this);
    panel->Name = names[i];
    panel->SetParent(this);
    panel->Visible = false;
    *fields[i] = panel;
    panels_.push_back(panel);
  }
}

void Toperationbuttonform::ClearExample() { editor_.ClearExample(); }
