// The editor's main window: the engine with the window's components around it. The window makes
// its menus, tool bars, side views and drawing surface when it is constructed; FormCreate sets the
// defaults, FormShow runs the start-up steps once, FormClose asks about saving and tidies up.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "behaviour/hosted_engine.h"
#include "model/engine.h"
#include "platform/core/strings.h"
#include "platform/draw/bitmap565.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"

class TOLHelpForm;
class TAboutForm;
class TMiansxForm;
class TYddForm;
class TDhForm;
class TNameForm;
class TSyForm;
class TButtonForm;
class TDianForm;
class TYuantaiForm;
class TYuanzuiForm;
class TPyForm;
class TSfForm;
class TXzForm;
class TJxForm;
class Tformularymain;
class Tmarrangform;
class Toperationbuttonform;
class TZtcjForm;
class TVRMLSetForm;
class TNetset;
class Tdimension;
class THideManForm;
class TMdForm;
class TMdsfForm;
class TThForm;
namespace editing {
struct MouseWindow;
}
class TSelManForm;
class TCxForm;
class TGcForm;
class TDlForm;
class TBlForm;
class TJsForm;

class TMainForm : public forms::TForm, public behaviour::HostedEngine {
 public:
  explicit TMainForm(forms::TComponent* AOwner);
  ~TMainForm() override;

  // ---- components ------------------------------------------------------------------------------
  // The menu bar, menu by menu. Items start enabled or disabled as the menu table says; the command
  // bindings enable their items, and items that fit only a selection or run mode follow the state
  // when their menu opens or the state changes.
  forms::TMainMenu* MainMenu1;
  // 文件
  forms::TMenuItem *F1, *N16, *O2, *R2, *S1, *A1, *N97, *N185, *N218, *N22, *OpenGL1, *N13, *VRML1, *N45,
      *N18;
  std::array<forms::TMenuItem*, 10> FileItems;  // File1 .. File10 under R2: the recent files
  // 编辑, with the 自动按钮 submenu A3
  forms::TMenuItem *N1, *D1, *N129, *N130, *N131, *N192, *A3, *N101, *N102, *N106, *N104, *N43, *N177,
      *N138, *N175, *N5;
  // 显示, with the label-font and device-font submenus (其它... N234 and N204 list the screen fonts)
  forms::TMenuItem *N56, *C5, *N61, *N62, *X4, *B2, *Q1, *LabelFont1, *N710, *N810, *N910, *N1010, *N121,
      *N161, *N181, *N241, *N225, *N226, *N227, *N228, *N230, *N231, *N233, *N234, *N235, *DeviceFont1, *N72,
      *N811, *N911, *N1011, *N1210, *N162, *N182, *N242, *N195, *N196, *N197, *N198, *N200, *N201, *N203,
      *N204, *N205, *Y4, *N59, *N82, *N80, *N93, *N37, *N73, *LineForm1, *N64, *N210, *N310, *N410, *N65,
      *N66, *LineWidth1, *N115, *N211, *N311, *N411, *N510, *N610, *N711, *N812, *N912, *N105, *PointForm1,
      *N116, *N128, *N14, *N29, *N30, *N31, *Projection1, *N140, *N141, *N136;
  // 视图
  forms::TMenuItem *N6, *N174, *N168, *G1, *N15, *P5;
  // 作图
  forms::TMenuItem *N24, *X7, *S5, *N91, *J1, *N92, *N54, *N142, *N143, *N144, *N87, *Z4, *N55, *N27, *P3,
      *N28, *N57, *N179, *N180, *N35, *N12;
  // 变换
  forms::TMenuItem *B3, *N20, *X6, *N21, *F2, *N236, *N239, *N63, *N68, *N237, *N240, *N238, *W1;
  // 度量
  forms::TMenuItem *N26, *C3, *N36, *N2, *N170, *N171, *N41, *I1, *X8, *Y1, *Z1, *N206, *N207, *N69, *N70,
      *N134;
  // 程序
  forms::TMenuItem *N48, *N49, *S3, *N77, *N78, *N75, *N51, *N71;
  // 运行
  forms::TMenuItem *R1, *S2, *T1, *N108, *P2, *N109;
  // 帮助
  forms::TMenuItem *H1, *H2, *N223, *N8;
  // 网络 (hidden)
  forms::TMenuItem *N7, *Z2, *N10, *O1;

  // The tool-bar area's popup menu (show or hide each tool bar) and the drawing surface's popup.
  forms::TPopupMenu* PopupMenu1;
  forms::TMenuItem *N33, *N34, *N52, *N53;
  forms::TPopupMenu* PopupMenu2;
  forms::TMenuItem *N76, *N44, *N85, *N89, *N88, *N39, *D2, *N23;

  // The tool bars, one row each inside ControlBar1.
  forms::TPanel* ControlBar1;
  forms::TToolBar* ToolBar2;  // 基本: file and run buttons
  forms::TSpeedButton *SpeedButton7, *SpeedButton6, *SpeedButton5, *SpeedButton8, *SpeedButton20,
      *SpeedButton16, *SpeedButton29, *SpeedButton23;
  forms::TToolBar* ToolBar3;  // 器件: the drawing tools (one group) and the view buttons
  forms::TSpeedButton *SpeedButton13, *SpeedButton19, *SpeedButton11, *SpeedButton12, *SpeedButton14,
      *SpeedButton15, *SpeedButton18, *SpeedButton22, *SpeedButton25, *SpeedButton24, *SpeedButton1,
      *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton10, *SpeedButton17, *SpeedButton26,
      *SpeedButton30, *SpeedButton21, *SpeedButton31;
  forms::TToolBar* ToolBar5;  // 属性: colour swatch, line form, line width, point form
  forms::TComboBox *ComboBox1, *ComboBox2, *ComboBox4, *ComboBox3;
  forms::TToolBar* ToolBar4;  // 帮助: home page, mail, help pages (hidden at start)
  forms::TSpeedButton *SpeedButton9, *SpeedButton27, *SpeedButton28;

  // The side views (x-y, x-z, y-z) on the left, the drawing surface in its scroll box, the status bar.
  forms::TScrollBox* ScrollBox1;
  forms::TImage *Image2, *Image3, *Image4;
  forms::TSplitter* Splitter1;  // between the side views and the drawing surface
  forms::TScrollBox* ScrollBox2;
  forms::TImage* Image1;
  forms::TStatusBar* StatusBar1;

  forms::TTimer* Timer1;  // the clock, 100 ms; follows clockTimerEnabled
  forms::TTimer* Timer2;  // rotation, zoom and point animation, 50 ms; follows animTimerEnabled
  forms::TOpenDialog* OpenDialog1;
  forms::TSaveDialog* SaveDialog1;
  forms::TColorDialog* ColorDialog1;
  // An edit box outside the visible window: the style commands give it the keyboard focus, so
  // the tool-bar boxes let go of it (and the colour swatch can be entered again).
  forms::TEdit* Edit1;

  // The dialog windows, made with the window in this order and living as long as it; each keeps
  // its fields from one showing to the next.
  TPyForm* PyForm;
  TMdForm* MdForm;
  TSfForm* SfForm;
  TXzForm* XzForm;
  TMiansxForm* MiansxForm;
  TYddForm* YddForm;
  TDhForm* DhForm;
  TNameForm* NameForm;
  TCxForm* CxForm;
  TGcForm* GcForm;
  TSyForm* SyForm;
  TThForm* ThForm;
  TMdsfForm* MdsfForm;
  TOLHelpForm* OLHelpForm;
  TJxForm* JxForm;
  TButtonForm* ButtonForm;
  TDianForm* DianForm;
  TAboutForm* AboutForm;
  TYuantaiForm* YuantaiForm;
  TYuanzuiForm* YuanzuiForm;
  Tformularymain* formularymain;
  Toperationbuttonform* operationbuttonform;  // the formula editor's operator palette
  TZtcjForm* ZtcjForm = nullptr;              // the plug-in picker 作图插件
  TVRMLSetForm* VRMLSetForm = nullptr;        // VRML设置
  TNetset* Netset = nullptr;                  // 网络课件设置
  Tmarrangform* marrangform;
  Tdimension* dimension;
  THideManForm* HideManForm;
  TSelManForm* SelManForm;
  TDlForm* DlForm;
  TBlForm* BlForm;
  TJsForm* JsForm;

  // ---- editor state ----------------------------------------------------------------------------
  std::string appDir;       // folder of the editor's executable, without a trailing "/"
  std::string commandLine;  // the document path the program was started with ("" for none)
  uint8_t firstShow = 1;    // 1 until the first show has run the start-up steps
  std::string docPath;      // the current document's path; "" while untitled
  std::string openPath;     // a path for the open command to open without its dialog
  std::string lastDialogFolder;  // the folder of the file last chosen in a file dialog
  core::TStringList helpTexts;  // the lines of help.txt, read at the first show

  // ---- life cycle ----------------------------------------------------------------------------
  void FormCreate(forms::TObject* Sender);
  void FormShow(forms::TObject* Sender);
  void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);

  // ---- file commands (new, open, save, save as, recent files) ----------------------------------
  void N16Click(forms::TObject* Sender);
  void O2Click(forms::TObject* Sender);
  void S1Click(forms::TObject* Sender) { SaveDocument(Sender); }
  void A1Click(forms::TObject* Sender) { SaveDocumentAs(); }
  void File1Click(forms::TObject* Sender);
  // The save and save-as commands; false when nothing was written (a question or the dialog was
  // cancelled, or the file could not be written). With `runCopy` (closing in run mode) they write
  // the copy 运行 took instead of the model, and do not ask about saving the running state.
  bool SaveDocument(forms::TObject* Sender, const core::TStringList* runCopy = nullptr);
  bool SaveDocumentAs(const core::TStringList* runCopy = nullptr);
  // Fills the recent-file items from the list file, writes them to it, puts a path at the top.
  void LoadRecentFiles();
  void SaveRecentFiles() const;
  void AddRecentFile(const std::string& path);

  // ---- help, about, outside targets, tool-bar toggles, exit ------------------------------------
  void DisplayHint(forms::TObject* Sender);
  void N223Click(forms::TObject* Sender);
  void H2Click(forms::TObject* Sender);
  void Z2Click(forms::TObject* Sender);
  void N10Click(forms::TObject* Sender) { Z2Click(Sender); }
  void O1Click(forms::TObject* Sender);
  void N8Click(forms::TObject* Sender);
  void N45Click(forms::TObject* Sender);
  void N18Click(forms::TObject* Sender) { Close(); }
  void N33Click(forms::TObject* Sender) { ToggleToolBar(N33, ToolBar2); }
  void N34Click(forms::TObject* Sender) { ToggleToolBar(N34, ToolBar3); }
  void N52Click(forms::TObject* Sender) { ToggleToolBar(N52, ToolBar5); }
  void N53Click(forms::TObject* Sender) { ToggleToolBar(N53, ToolBar4); }

  // ---- display and style commands -------------------------------------------------------------
  void ComboBox1Enter(forms::TObject* Sender);
  void N61Click(forms::TObject* Sender);
  void N62Click(forms::TObject* Sender);
  void X4Click(forms::TObject* Sender);
  void B2Click(forms::TObject* Sender);
  void Q1Click(forms::TObject* Sender);
  void N710Click(forms::TObject* Sender);
  void N225Click(forms::TObject* Sender);
  void N230Click(forms::TObject* Sender);
  void N233Click(forms::TObject* Sender);
  void N235Click(forms::TObject* Sender);
  void N72Click(forms::TObject* Sender);
  void N195Click(forms::TObject* Sender);
  void N200Click(forms::TObject* Sender);
  void N203Click(forms::TObject* Sender);
  void N205Click(forms::TObject* Sender);
  void Y4Click(forms::TObject* Sender);
  void N59Click(forms::TObject* Sender);
  void N82Click(forms::TObject* Sender);
  void N80Click(forms::TObject* Sender);
  void N93Click(forms::TObject* Sender);
  void N37Click(forms::TObject* Sender);
  void N73Click(forms::TObject* Sender);
  void N64Click(forms::TObject* Sender);
  void ComboBox2Click(forms::TObject* Sender);
  void N115Click(forms::TObject* Sender);
  void ComboBox4Click(forms::TObject* Sender);
  void N116Click(forms::TObject* Sender);
  void ComboBox3Click(forms::TObject* Sender);
  void N14Click(forms::TObject* Sender);
  void N29Click(forms::TObject* Sender);
  void N30Click(forms::TObject* Sender);
  void N31Click(forms::TObject* Sender);
  void N140Click(forms::TObject* Sender);
  void N141Click(forms::TObject* Sender);
  void N136Click(forms::TObject* Sender);
  void N56Click(forms::TObject* Sender);
  void PopupMenu2Popup(forms::TObject* Sender);

  // ---- construction commands (作图) --------------------------------------------------------------
  void N24Click(forms::TObject* Sender);
  void X7Click(forms::TObject* Sender);
  void J1Click(forms::TObject* Sender);
  void Z4Click(forms::TObject* Sender);
  void N55Click(forms::TObject* Sender);
  void N27Click(forms::TObject* Sender);
  void P3Click(forms::TObject* Sender);
  void N28Click(forms::TObject* Sender);
  void N57Click(forms::TObject* Sender);
  void N92Click(forms::TObject* Sender);
  void N54Click(forms::TObject* Sender);
  void N142Click(forms::TObject* Sender);
  void N87Click(forms::TObject* Sender);
  void N179Click(forms::TObject* Sender);
  void N180Click(forms::TObject* Sender);

  // ---- edit commands (编辑: 属性, 选择子女, 选择后代) ---------------------------------------------------
  void N1Click(forms::TObject* Sender);
  void N5Click(forms::TObject* Sender);
  void N130Click(forms::TObject* Sender);
  void N131Click(forms::TObject* Sender);
  void D1Click(forms::TObject* Sender);

  // ---- transform commands and marks (变换) ----------------------------------------------------------
  void B3Click(forms::TObject* Sender);
  void N20Click(forms::TObject* Sender);
  void X6Click(forms::TObject* Sender);
  void N21Click(forms::TObject* Sender);
  void F2Click(forms::TObject* Sender);
  void N236Click(forms::TObject* Sender);
  void N239Click(forms::TObject* Sender);
  void N63Click(forms::TObject* Sender);
  void N68Click(forms::TObject* Sender);
  void N237Click(forms::TObject* Sender);
  void N240Click(forms::TObject* Sender);
  void N238Click(forms::TObject* Sender);
  void W1Click(forms::TObject* Sender);

  // ---- 视图: the two managers, tool bars, status bar, side views --------------------------------------
  void N174Click(forms::TObject* Sender);
  void N168Click(forms::TObject* Sender);
  void G1Click(forms::TObject* Sender);
  void N15Click(forms::TObject* Sender);
  void P5Click(forms::TObject* Sender);
  // Refreshes the selection manager when it is shown (after a command changed the selection).
  void RefreshSelectionManager();
  // Refreshes the hidden-object manager when it is shown.
  void RefreshHiddenManager();

  // ---- drawing tools and the mouse on the drawing surface ------------------------------------------
  void SpeedButton13Click(forms::TObject* Sender);  // 选取
  void SpeedButton19Click(forms::TObject* Sender);  // 点
  void SpeedButton11Click(forms::TObject* Sender);  // 线段
  void SpeedButton12Click(forms::TObject* Sender);  // 射线
  void SpeedButton14Click(forms::TObject* Sender);  // 直线
  void SpeedButton15Click(forms::TObject* Sender);  // 圆
  void SpeedButton18Click(forms::TObject* Sender);  // 平面
  void SpeedButton22Click(forms::TObject* Sender);  // 文本
  void SpeedButton25Click(forms::TObject* Sender);  // 按钮
  void SpeedButton21Click(forms::TObject* Sender);  // 自由旋转
  void SpeedButton31Click(forms::TObject* Sender);  // 停止转动
  void Image1MouseDown(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X, int Y);
  void Image1MouseUp(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X, int Y);
  void Image1DblClick(forms::TObject* Sender);
  void Image1MouseMove(forms::TObject* Sender, forms::TShiftState Shift, int X, int Y);
  void FormMouseWheelUp(forms::TObject* Sender, forms::TShiftState Shift, forms::TPoint MousePos, bool& Handled);
  void FormMouseWheelDown(forms::TObject* Sender, forms::TShiftState Shift, forms::TPoint MousePos, bool& Handled);
  // What the mouse handlers need of the window: its redraw, the selection manager, the popup, the
  // construction commands the tools end in, the dialogs and the programs.
  editing::MouseWindow MouseCallbacks();

  // ---- 描点 ----------------------------------------------------------------------------------------
  void N35Click(forms::TObject* Sender);

  // ---- run mode, the clock and the programs (运行, 程序) -------------------------------------------
  void SpeedButton8Click(forms::TObject* Sender);   // 运行
  void SpeedButton20Click(forms::TObject* Sender);  // 停止
  void SpeedButton16Click(forms::TObject* Sender);  // 启动时钟
  void SpeedButton29Click(forms::TObject* Sender);  // 暂停
  void SpeedButton23Click(forms::TObject* Sender);  // 停止时钟
  // One clock tick: program 0, "t" one step on, recompute and redraw.
  void Timer1Timer(forms::TObject* Sender);
  // The document as 运行 found it, to be read back by 停止 (null outside run mode).
  std::unique_ptr<core::TStringList> runSnapshot;
  void TakeRunCopy();
  // Reads the copy back (a copy that cannot be read leaves the model) and releases it.
  void ReloadRunCopy();
  void N48Click(forms::TObject* Sender);  // the 程序 menu opens
  void S3Click(forms::TObject* Sender);   // 程序浏览器
  void N77Click(forms::TObject* Sender);  // 辅助器件点击事件程序
  void N78Click(forms::TObject* Sender);  // 系统时钟事件程序
  void N75Click(forms::TObject* Sender);  // 系统移动事件程序
  // Program statements that drive run mode and the clock.
  void StopRunHook() override;
  void StartClockHook() override;
  void PauseClockHook() override;
  void StopClockHook() override;

  // ---- 度量 and the attribute variables of the 程序 menu -------------------------------------------
  void BindMeasureCommands();
  void N26Click(forms::TObject* Sender);   // the 度量 menu opens
  void C3Click(forms::TObject* Sender);    // 长度
  void N36Click(forms::TObject* Sender);   // 距离
  void N2Click(forms::TObject* Sender);    // 半径
  void N170Click(forms::TObject* Sender);  // 周长
  void N171Click(forms::TObject* Sender);  // 面积
  void N41Click(forms::TObject* Sender);   // 角度
  void I1Click(forms::TObject* Sender);    // 夹角
  void X8Click(forms::TObject* Sender);    // X坐标, Y坐标, Z坐标
  void N206Click(forms::TObject* Sender);  // 向量的模, 向量的辐角α, β, γ
  void N51Click(forms::TObject* Sender);   // 将是否可见添加为变量
  void N71Click(forms::TObject* Sender);   // 将注释文本添加为变量

  // ---- 编辑 > 自动按钮 ---------------------------------------------------------------------------
  void BindAutoButtonCommands();
  void N101Click(forms::TObject* Sender);  // 显示/隐藏
  void N102Click(forms::TObject* Sender);  // 移动
  void N106Click(forms::TObject* Sender);  // 动画
  void N104Click(forms::TObject* Sender);  // 组合
  void N43Click(forms::TObject* Sender);   // 同时动
  void N177Click(forms::TObject* Sender);  // 恢复原状
  void N138Click(forms::TObject* Sender);  // 编译课件控制按钮
  void N175Click(forms::TObject* Sender);  // 网络课件控制按钮

  // ---- drawing plug-ins ----------------------------------------------------------------------------
  void BindPluginCommands();
  void N97Click(forms::TObject* Sender);           // 文件 > 保存为作图插件
  void SpeedButton24Click(forms::TObject* Sender);  // 插件 (also 作图 > 作图插件, N12)

  // ---- packaged courseware ------------------------------------------------------------------------
  void BindPackageCommands();
  void N22Click(forms::TObject* Sender);      // 文件 > 生成可执行文件
  void OpenGL1Click(forms::TObject* Sender);  // 文件 > 生成OpenGL动画

  // ---- VRML, pictures, clipboard, recording ----------------------------------------------------------
  void BindVrmlCommands();
  void VRML1Click(forms::TObject* Sender);  // 文件 > 生成VRML文件
  void BindWebPageCommands();
  void N13Click(forms::TObject* Sender);  // 文件 > 生成网络课件
  void BindPictureCommands();
  void N185Click(forms::TObject* Sender);  // 文件 > 另存为图片
  void N192Click(forms::TObject* Sender);  // 编辑 > 复制到外部
  void N218Click(forms::TObject* Sender);  // 文件 > 输出动画

  // ---- 变量编辑器 and 计算 ------------------------------------------------------------------------
  void BindVariableCommands();
  void N49Click(forms::TObject* Sender);   // 变量编辑器
  void N134Click(forms::TObject* Sender);  // 计算

  // ---- view animations, the animation timer and frame recording ---------------------------------
  void SpeedButton1Click(forms::TObject* Sender);   // Z正旋
  void SpeedButton2Click(forms::TObject* Sender);   // Z反旋
  void SpeedButton3Click(forms::TObject* Sender);   // X正旋
  void SpeedButton4Click(forms::TObject* Sender);   // X反旋
  void SpeedButton10Click(forms::TObject* Sender);  // Y正旋
  void SpeedButton17Click(forms::TObject* Sender);  // Y反旋
  void SpeedButton26Click(forms::TObject* Sender);  // 放大
  void SpeedButton30Click(forms::TObject* Sender);  // 缩小
  void Timer2Timer(forms::TObject* Sender);
  // Saves Image1 as frame frameCount of the recording (both timers' ticks, after redrawing); a frame
  // that cannot be written ends the recording with one message.
  void SaveFrame();
  // The folder of the frame files: "picture" in the program folder, or in the per-user data folder
  // when the program folder is not writable; "" when neither can hold it.
  std::string FrameFolder() const;
  // The end of a recording: the timers run at their own speed again and 作图插件 comes back; when
  // frames were written, the video tool of the program folder ("avi") starts, or without one a
  // message says which folder holds the frames.
  void EndRecording() override;
  void EnableViewButtons(int flag) override;

  // ---- drawing -----------------------------------------------------------------------------------
  // Draws the scene (view::ReDraw) onto Image1 and the three side views, and shows the read-out on
  // the status bar.
  void ReDraw();

  // ---- engine hooks ----------------------------------------------------------------------------
  void Message(const std::string& text) override;
  void AfterReset() override;
  void ShowStatus(const std::string& text) override;
  void EnableMenus(int flag) override;
  void EnableTools(int flag) override;
  void EnableFileButtons(int flag) override;
  // A waiting program's pass: the timers follow the engine, then the host waits for and handles
  // the next events (never a busy loop).
  void ProcessMessages() override;
  // Program statements: redraw, beep, and 打开 against the current document's folder.
  void RedrawHook() override { ReDraw(); }
  // Text boxes of the drawing are typeset by the formula editor window's typesetter.
  bool TypesetTextBoxHook(draw::TCanvas& c, const fxbl& d) override;
  std::string DocumentPathHook() override { return docPath; }

 private:
  // The face-filling back buffer (800 x 600), made at the first show and freed on close; the
  // engine's backBuffer points to it meanwhile.
  std::unique_ptr<draw::TBitmap565> backBufferBitmap_;

  void BuildMenus();
  void BuildToolBars();
  void BuildViews();
  // View scale, sizes and origins as a new document has them (creation and New).
  void SetViewDefaults();
  // The check marks, timers, colour swatch and select button follow the engine's state.
  void MirrorEngineState();
  // The title, with "-" and the document path while the document has one.
  void ShowDocumentCaption();
  // Asks "要保存当前课件吗?" when the document has changes; false when the command must stop. With
  // `runCopy` the document is the copy 运行 took: it has changes when the document had them at
  // 运行 (runModifiedCount_), and 是 saves that copy.
  bool AskToSave(forms::TObject* Sender, const core::TStringList* runCopy = nullptr);
  // Leaves run mode (停止, and before a new document comes): run state, timers and the run buttons.
  void StopRun();
  // Reads the document file at `path` into the model; false (with its message) leaves the
  // previous document as it was.
  bool OpenDocumentFile(const std::string& path);
  // Writes the document (or `runCopy` when given) to `path`; false (with "保存文件失败") when it
  // cannot be written.
  bool WriteDocumentFile(const std::string& path, const core::TStringList* runCopy = nullptr);
  // The folder a file dialog starts in.
  std::string DialogFolder() const;
  // True when `path` does not exist yet or the user answers OK to "此文件已存在,是否覆盖?".
  bool OverwriteConfirmed(const std::string& path);
  // The save dialog of an export (an empty name, `defaultExt`, `filter`, starting in DialogFolder())
  // and then the overwrite question: the chosen absolute path, or "" when either was cancelled.
  std::string ChooseExportFile(const char* defaultExt, const char* filter);
  // Packages the open courseware on the player stub `stub` of the program folder.
  void PackageOn(std::string_view stub);
  void FillFontMenu(forms::TMenuItem* designed, forms::TMenuItem* menu);
  void ToggleToolBar(forms::TMenuItem* item, forms::TToolBar* bar);
  // Binds the display and style commands to their items and boxes.
  void BindDisplayCommands();
  // Binds the construction commands to the items of the 作图 menu.
  void BindConstructionCommands();
  // Binds the edit commands to the items of the 编辑 menu and the drawing surface's 属性.
  void BindEditCommands();
  // Binds the transform commands and marks to the items of the 变换 menu.
  void BindTransformCommands();
  // Binds the items of the 视图 menu and the managers' commands.
  void BindViewCommands();
  // Binds the tool buttons and the drawing surface's press, release and double click.
  void BindMouseCommands();
  // Binds the drawing surface's moves and the window's wheel.
  void BindMouseMoveCommands();
  // Binds 描点.
  void BindPlotCommands();
  // Binds the animation timer.
  void BindAnimationCommands();
  // The animation timer and 停止转动 follow the engine's state.
  void MirrorToolState();
  // A view button: starts view animation `anim` (ViewAnimation) or switches to it.
  void ViewButton(int anim);
  // Binds the run and clock commands, Timer1 and the items of the 程序 menu.
  void BindRunCommands();
  // modifiedCount when 运行 took its copy: 停止 gives it back with the document.
  int runModifiedCount_ = 0;
  // The check marks of the size, style, line-form, width and point-form items and the texts of
  // the tool-bar boxes follow the defaults of new objects.
  void MirrorStyleChecks();
  // Stacks the shown tool bars in ControlBar1 and lays the window out again.
  void ArrangeToolBars();
};
