// The formula editor window "公式编辑器", through which text boxes are edited.
//
// The caller fills the input memo Memo1 (empty for a new text box) and the font of the hidden label
// Label7, shows the window modally and, when `confirmed`, takes Memo1's whole text and Label7's font
// back. While the user types, every change checks the formula quietly and, when it passes, shows its
// function form (Memo2) and a typeset preview (Image1). 确定 checks again with messages and closes
// only when the formula passes. Around the input sit a keypad and a template pad that insert
// digits, operators and function templates at the caret (Shift switches to second functions), the
// openers of the operator palette, the matrix and determinant keys, a font button and the export of
// the formula as a BMP or EMF picture.
//
// The window owns the typesetter state, which the drawing also uses for its text boxes.
#pragma once
#include <ctime>
#include <memory>
#include <span>
#include <string>

#include "formula/tree.h"
#include "formula/typesetter.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class Toperationbuttonform;
class Tdimension;

namespace formula {

// What a key or palette button inserts at the input's caret: the text, then `left` presses of the
// left arrow key, then (when `select` > 0) that many characters after the caret selected.
struct TemplateText {
  const char* text;
  int left = 0;
  int select = 0;
};

// The clock panel's text for a moment: the date and time as the platform writes them
// ("2003-5-1 12:34:56") less the seconds and their separator ("2003-5-1 12:34").
std::string ClockPanelText(const std::tm& moment);

}  // namespace formula

class Tformularymain : public forms::TForm {
 public:
  explicit Tformularymain(forms::TComponent* AOwner);
  ~Tformularymain() override;

  // The palette and the dimension dialog are made after this window; the main form hands them
  // over once they exist. Without them (tests of the window alone) their keys do nothing.
  void Attach(Toperationbuttonform* palette, Tdimension* dimension);
  Toperationbuttonform* Palette() const { return palette_; }
  Tdimension* Dimension() const { return dimension_; }

  // ---- state ----
  bool confirmed = false;    // true only when 确定 ended the current showing
  int shiftOn = 0;           // the keypad's Shift toggle; kept between showings
  int conversionFailed = 0;  // 1 when the last convert-to-function-form found a fault
  std::unique_ptr<formula::TreeNode> tree;  // the window's formula tree, or none
  formula::Typesetter typesetter;           // pen, colours, bracketCount, base font

  // ---- input and results ----
  forms::TGroupBox* GroupBox1;  // the input group
  forms::TMemo* Memo1;          // 输入区: the formula text
  forms::TMemo* Memo2;          // 函数表达式: first line, the function form (disabled)
  forms::TMemo* Memo3;          // hidden: first line, the tree written back
  forms::TGroupBox* GroupBox2;  // 预览区
  forms::TImage* Image1;        // the preview picture
  forms::TScrollBar* ScrollBar1;  // horizontal, below the preview; hidden unless needed
  forms::TScrollBar* ScrollBar2;  // vertical, right of the preview; hidden unless needed
  forms::TLabel* Label7;          // hidden; its font is the text box's font and colour

  // ---- examples (below the client area until 显示实例 enlarges the window) ----
  forms::TGroupBox* GroupBox3;  // 实例显示
  forms::TImage* Image2;        // the example picture
  forms::TLabel* Label1;        // the example template text
  forms::TImage* Image3;        // no behaviour

  forms::TStatusBar* StatusBar1;  // hidden: 状态, 时间
  forms::TTimer* Timer1;          // the clock panel, every 1000 ms
  forms::TGroupBox* GroupBox5;    // 绘制曲线的定义域: no behaviour
  forms::TEdit* Edit1;            // hidden, never read
  forms::TEdit* Edit2;            // the domain's ends: disabled, never read
  forms::TEdit* Edit3;

  // ---- buttons ----
  forms::TGroupBox* GroupBox4;  // holds 设置字体, 导出表达式, 确定, 取消
  forms::TBitBtn* BitBtn6;   // 设置字体
  forms::TBitBtn* BitBtn3;   // 导出表达式
  forms::TBitBtn* BitBtn8;   // 确定
  forms::TBitBtn* BitBtn4;   // 取消
  forms::TBitBtn* BitBtn1;   // hidden: 转换成函数形式
  forms::TBitBtn* BitBtn2;   // hidden: 生成数学表达式
  forms::TBitBtn* BitBtn5;   // 清空
  forms::TBitBtn* BitBtn9;   // 效果查看
  forms::TBitBtn* BitBtn10;  // hidden: 显示实例 / 隐藏实例
  forms::TSpeedButton* SpeedButton45;  // Shift
  forms::TSpeedButton* SpeedButton44;  // ←
  forms::TSpeedButton* SpeedButton41;  // →
  forms::TSpeedButton* SpeedButton37;  // ↙ backspace
  forms::TSpeedButton* SpeedButton30;  // Clear
  forms::TPanel* Panel1;  // hidden: the palette's category bar
  forms::TPanel* Panel2;  // the keypad
  forms::TPanel* Panel3;  // the template pad
  // The keypad's and template pad's keys are found by their names (FindComponent), e.g.
  // "SpeedButton40" (8, with Shift P(n,k)) or "SpeedButton61" (x, opens a palette panel); so are
  // the category bar's buttons ("SpeedButton1" ... "SpeedButton29").

  forms::TSaveDialog* SavePictureDialog1;
  forms::TFontDialog* FontDialog1;

  // ---- handlers ----
  void FormCreate(forms::TObject* Sender);
  void FormShow(forms::TObject* Sender);
  void FormActivate(forms::TObject* Sender);
  void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
  void FormMouseDown(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X, int Y);
  void Memo1Change(forms::TObject* Sender);
  void BitBtn8Click(forms::TObject* Sender);   // 确定
  void BitBtn4Click(forms::TObject* Sender);   // 取消
  void BitBtn6Click(forms::TObject* Sender);   // 设置字体
  void BitBtn3Click(forms::TObject* Sender);   // 导出表达式
  void BitBtn1Click(forms::TObject* Sender);   // 转换成函数形式
  void BitBtn2Click(forms::TObject* Sender);   // 生成数学表达式
  void BitBtn9Click(forms::TObject* Sender);   // 效果查看
  void BitBtn5Click(forms::TObject* Sender);   // 清空
  void BitBtn10Click(forms::TObject* Sender);  // 显示实例
  void SpeedButton45Click(forms::TObject* Sender);  // Shift
  void SpeedButton44Click(forms::TObject* Sender);  // ←
  void SpeedButton41Click(forms::TObject* Sender);  // →
  void SpeedButton37Click(forms::TObject* Sender);  // ↙
  void SpeedButton30Click(forms::TObject* Sender);  // Clear
  void SpeedButton48Click(forms::TObject* Sender);  // 矩 阵
  void SpeedButton47Click(forms::TObject* Sender);  // 行列式
  void ScrollBar1Scroll(forms::TObject* Sender, forms::TScrollCode code, int& position);
  void ScrollBar2Scroll(forms::TObject* Sender, forms::TScrollCode code, int& position);
  void Timer1Timer(forms::TObject* Sender);

  // ---- services for the palette and the dimension dialog ----
  // The formula of the input as the checks, the preview and both exports read it: Memo1's lines up
  // to the first empty one, joined, without spaces (formula::FormulaOfLines, as a text box's).
  std::string ReadFormulaInput() const;
  // Inserts at Memo1's caret (replacing the selection: a text change, so the live preview runs),
  // presses the left arrow key, gives Memo1 the focus and selects, as `t` says.
  void InsertTemplate(const formula::TemplateText& t);
  // Hides the example picture Image2 and empties the example text Label1.
  void ClearExample();
  // Hides every panel of the palette.
  void Panel_Clear();
  // Shows the palette with one panel, placed below the opening button (OpenPalettePanel).
  void OpenPalettePanel(forms::TPanel* panel, const forms::TControl& opener);
  // Hides the palette when it shows.
  void ClosePalette();
  // Sizes and clears the preview picture for the window's tree, measuring it, and sets the pen;
  // without a tree the picture is 0 × 0.
  void PreparePreview(draw::TCanvas& canvas);

 private:
  struct PadKey;
  // Every key of the two pads.
  static std::span<const PadKey> PadKeys();
  // What a keypad or template-pad key does: clears the example text, inserts its template (the
  // second function's while Shift is on) and shows the example the key names.
  void PressPadKey(const PadKey& key);
  // The matrix and determinant keys: "matrix()" or "range()", then the dimension dialog.
  void EnterMatrix(bool determinant);
  // Opens the palette panel `panel` (a member of the palette) below `opener`.
  void OpenPalette(forms::TPanel* Toperationbuttonform::*panel, const forms::TControl& opener);
  // Shows each scroll bar when the picture is larger than the preview group along its axis.
  void UpdateScrollBars();
  // The EMF form of the export to `fileName` (".emf" appended when missing).
  void ExportMetafile(std::string fileName);

  Toperationbuttonform* palette_ = nullptr;
  Tdimension* dimension_ = nullptr;
  forms::TSpeedButton* categoryTop_ = nullptr;  // SpeedButton1: the category bar's row
};
