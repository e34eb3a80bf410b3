// The engine: the object tables, the construction log, the selection and the
// state that every program's main form is built on. Records are plain data;
// the operations that fill, name, recompute and draw them are free functions
// of their own folders that take the engine as their context.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/strings.h"

namespace draw {
class TBitmap;
class TBitmap565;
class TCanvas;
}  // namespace draw

namespace model {

// ---------------------------------------------------------------------------
// Capacities and reserved slots

constexpr int kTableSize = 1000;  // slots of every record table

constexpr int kOriginSlot = 999;     // point "原点"
constexpr int kAxisXSlot = 997;      // line "坐标轴X"
constexpr int kAxisYSlot = 998;      // line "坐标轴Y"
constexpr int kAxisZSlot = 999;      // line "坐标轴Z"
constexpr int kTempPlaneSlot = 996;  // plane "LS面"
constexpr int kPlaneXYSlot = 997;    // plane "XY面"
constexpr int kPlaneXZSlot = 998;    // plane "XZ面"
constexpr int kPlaneYZSlot = 999;    // plane "YZ面"

// Lines owned by solids and spheres fill downward from just below the axes,
// owned circles downward from the top of the circle table.
constexpr int kFirstOwnedLineSlot = 996;
constexpr int kFirstOwnedCircleSlot = 999;
// The ordinary and owned regions together never hold more than this.
constexpr int kLineRoom = kFirstOwnedLineSlot + 1;      // 997
constexpr int kCircleRoom = kFirstOwnedCircleSlot + 1;  // 1000

constexpr int kLogCapacity = 2000;
constexpr int kSelectionCapacity = 1000;
constexpr int kVariableCapacity = 100;

constexpr int kMaxPlaneVertices = 10;     // named vertices of a plane
constexpr int kPlanePolyCapacity = 100;   // computed vertices of a plane polygon
constexpr int kCirclePolyCapacity = 200;  // projected points of a circle
constexpr int kProgramLineCapacity = 1000;

// ---------------------------------------------------------------------------
// Enumerations stored in the records (the fields themselves are ints)

// A parent or object type field of 0 means "none".
enum ObjectType : int {
  otPoint = 1,
  otLine = 2,
  otPlane = 3,
  otCircle = 4,
  otSolid = 5,
  otSphere = 6,
  otDevice = 10,
};

enum PointDerivation : int {
  pdFree = 0,
  pdOnObject = 1,
  pdMidpoint = 10,
  pdIntersection = 11,
  pdFoot = 12,
  pdTranslated = 20,
  pdRotated = 21,
  pdScaled = 22,
  pdMirrored = 23,
};

enum LineKind : int {
  lkSegment = 1,
  lkRay = 2,
  lkLine = 3,
};

enum LineDerivation : int {
  ldTwoPoints = 0,
  ldPerpendicular = 1,
  ldParallel = 2,
  ldBisector = 3,
  ldPlaneIntersection = 4,
};

// Same order as the items of the line-form box.
enum LineForm : int {
  lfAuto = 0,
  lfSolid = 1,
  lfDot = 2,
  lfDash = 3,
  lfDashDot = 4,
  lfDashDotDot = 5,
};

enum PointForm : int {
  pfHollow = 0,
  pfSolid = 1,
};

enum PlaneKind : int {
  pkCoordinate = 0,
  pkPolygon = 1,
  pkTemporary = 10,
};

enum SolidKind : int {
  skCone = 0,
  skCylinder = 1,
  skFrustum = 2,
};

enum DeviceKind : int {
  dkTextBox = 1,
  dkButton = 3,
};

enum VariableSource : int {
  vsFree = 0,
  vsAttribute = 1,
  vsMeasure = 2,
  vsCalculation = 3,
};

enum ValueType : int {
  vtNumber = 0,
  vtString = 1,
};

enum MeasureKind : int {
  mkAngleDeg = 1,
  mkDistance = 3,
  mkLength = 4,
  mkBetweenDeg = 6,
  mkPerimeter = 8,
  mkArea = 9,
  mkRadius = 10,
  mkAngleRad = 15,
  mkBetweenRad = 16,
  mkVectorLength = 20,
  mkVectorAlpha = 21,
  mkVectorBeta = 22,
  mkVectorGamma = 23,
  mkVectorAlphaRad = 24,  // the direction angles in radians
  mkVectorBetaRad = 25,
  mkVectorGammaRad = 26,
};

enum Projection : int {
  pjOblique = 0,    // "斜二测"
  pjIsometric = 1,  // "正等测"
};

// The active drawing tool (toolMode).
enum ToolMode : int {
  tmFreeRotate = -1,  // 自由旋转
  tmSelect = 0,       // 选取
  tmPoint = 1,        // 点
  tmSegment = 2,      // 线段
  tmPlane = 3,        // 平面
  tmCircle = 4,       // 圆
  tmText = 10,        // 文本 and 按钮 (textToolKind tells which)
  tmRay = 21,         // 射线
  tmLine = 22,        // 直线
};

// The progress of the mouse gesture under way (toolState).
enum ToolState : int {
  tsSwallowPress = -100,  // a double click changed something through a dialog: ignore the next press
  tsRadiusDrag2 = -7,     // second radius of the frustum in slot dragAxis
  tsRadiusDrag1 = -6,     // first radius of the solid in slot dragAxis
  tsLabelDrag = -5,       // label of line or circle dragIndex (dragKind 2 or 4)
  tsResizeDevice = -4,    // corner deviceCorner of the one selected device
  tsMoveDevices = -3,     // the selected text boxes and buttons follow the mouse
  tsRubberBand = -2,      // selection rectangle from the anchor
  tsDrag = -1,            // free rotation, or points dragged along their carrier (dragAxis 0) or an axis (1..3)
  tsIdle = 0,
  tsPlacePoint = 1,       // point tool pressed; placeX/Y/Z hold the new point
  tsFirstPoint = 2,       // segment, ray or line: first end picked
  tsPolygon = 3,          // plane: vertices picked so far are the selection
  tsCircle = 4,           // circle: centre (and point on it) picked
  tsTextRect = 10,        // text or button tool: rectangle dragged open from the anchor
};

// The view animation that Timer2 runs (viewAnim).
enum ViewAnimation : int {
  vaNone = 0,
  // 1 .. 6: rotation about z, x, y in both senses; 7 zoom in; 8 zoom out.
  vaZoomIn = 7,
  vaZoomOut = 8,
};

enum ProgramKind : int {
  prMoveEvent = 1,
  prClickEvent = 2,
  prClockEvent = 3,
};

// A font style set; the bits are the drawing layer's, so a record's style
// passes to a font unchanged.
using FontStyles = uint8_t;
constexpr FontStyles fsBold = 1;
constexpr FontStyles fsItalic = 2;
constexpr FontStyles fsUnderline = 4;
constexpr FontStyles fsStrikeOut = 8;

// ---------------------------------------------------------------------------

class Engine {
 public:
  // Fields are in document order. A default given here is the constant value
  // a new record starts with; fields whose start value comes from engine state
  // (current colour, label font, label switches, tool-bar boxes) are filled by
  // the record initialisers, and the rest by the creating command or by
  // recomputation.

  struct dot {
    std::string name;
    float x = 0, y = 0, z = 0;
    int colorR = 0, colorG = 0, colorB = 0;
    int derivation = pdFree;
    int parent1Type = 0;
    std::string parent1Name;
    int parent2Type = 0;
    std::string parent2Name;
    int parent3Type = 0;
    std::string parent3Name;
    int visible = 1;
    int defined = 1;
    int spareInt = 0;
    int labelShown = 0;
    std::string labelText;
    std::string labelSub;
    int labelLeft = 0, labelTop = 0, labelRight = 0, labelBottom = 0;
    int labelFontSize = 0;
    FontStyles labelFontStyle = 0;
    std::string labelFontName;
    int transformMode = 0;
    std::string param1, param2, param3, param4;
    float position = 0;  // 10000 after a program assigned the coordinates
    float spareReal1 = 6.0f;
    float spareReal2 = 5.495f;
    int pointForm = pfHollow;
    int animated = 0;
    int auxLinesShown = 0;
    uint8_t deleted = 0;
  };

  struct line {
    std::string name;
    std::string end1Name, end2Name;
    float x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    int lineForm = lfAuto;
    int width = 0;
    int kind = lkSegment;
    int derivation = ldTwoPoints;
    int parent1Type = 0;
    std::string parent1Name;
    int parent2Type = 0;
    std::string parent2Name;
    int colorR = 0, colorG = 0, colorB = 0;
    int startArrow = 0;
    int endArrow = 0;
    int spareInt = 0;
    int visible = 1;
    int defined = 1;
    int labelShown = 0;
    std::string labelText;
    std::string labelSub;
    int labelLeft = 0, labelTop = 0, labelRight = 0, labelBottom = 0;
    int labelFontSize = 0;
    FontStyles labelFontStyle = 0;
    std::string labelFontName;
    float labelPos = 0.5f;  // ratio along the line from end 1
    float spareReal = -6.0f;
    uint8_t deleted = 0;
  };

  struct mian {
    std::string name;
    int kind = pkCoordinate;
    float a = 0, b = 0, c = 0, d = 0;  // a·x + b·y + c·z + d = 0
    int vertexCount = 0;
    std::array<std::string, kMaxPlaneVertices> vertexNames;
    int polyCount = 0;
    std::array<float, 3 * kPlanePolyCapacity> polyXYZ{};
    std::array<float, 2 * kPlanePolyCapacity> screenXY{};
    int filled = 0;
    int defined = 1;
    int visible = 1;
    int colorR = 0, colorG = 0, colorB = 0;
    uint8_t deleted = 0;
  };

  struct yuan {
    std::string name;
    int kind = 0;  // 0: computed from its three points; others are left alone
    float a = 0, b = 0, c = 0, d = 0;
    std::string point1Name;  // centre
    std::string point2Name;  // a point on the circle
    std::string point3Name;  // fixes the circle's plane
    float centreX = 0, centreY = 0, centreZ = 0;
    int polyCount = 0;
    float angleStep = 0.1f;
    std::array<int, 2 * kCirclePolyCapacity> screenXY{};
    int defined = 1;
    int visible = 1;
    int colorR = 0, colorG = 0, colorB = 0;
    int labelShown = 0;
    std::string labelText;
    std::string labelSub;
    int labelLeft = 0, labelTop = 0, labelRight = 0, labelBottom = 0;
    int labelFontSize = 0;
    FontStyles labelFontStyle = 0;
    std::string labelFontName;
    int labelPos = 30;  // index of the polygon point at the label
    float spareReal = 0;
    float radius = 0;
    uint8_t deleted = 0;
  };

  // Cone, cylinder or frustum. The defaults are the solid command's constant
  // values; radius2 depends on the kind and is set by the command.
  struct yuanzui {
    int kind = skCone;
    std::string name;
    std::string point1Name, point2Name;
    std::string axisLineName;
    std::string circle1Name;
    std::string circle2Name;  // empty for a cone
    float radius1 = 3.0f, radius2 = 0;
    float angleStep = 0.1f;
    int defined = 1;
    int visible = 1;
    int colorR = 0, colorG = 0, colorB = 0;
    int outlineCase = 0;
    uint8_t deleted = 0;
  };

  // Sphere; the defaults are the sphere command's constant values.
  struct qiu {
    int kind = 0;
    std::string name;
    std::string point1Name, point2Name;  // centre and a point of the sphere
    std::string axisLineName;
    std::string circleName;
    std::string spareName;
    float radius = 3.0f;
    float spareReal = 0;
    float angleStep = 0.05f;
    int defined = 1;
    int visible = 1;
    int colorR = 0, colorG = 0, colorB = 0;
    uint8_t deleted = 0;
  };

  // Text box or button.
  struct fxbl {
    std::string name;
    std::string textTemplate;  // bound text box: "?" where the value goes
    std::string text;          // formula source, or a button's caption
    int kind = dkTextBox;
    int boundVar = -1;  // 200 + variable index, or -1
    float left = 0, top = 0, right = 0, bottom = 0;
    int captionDx = 0, captionDy = 0;
    int spareInt = 0;
    int colorR = 0, colorG = 0, colorB = 0;
    int fontSize = 0;
    FontStyles fontStyle = 0;
    std::string fontName;
    std::string programName;
    int inactive = 0;
    int framed = 0;
    int defined = 0;
    int visible = 1;
    uint8_t deleted = 0;
  };

  struct bl {
    std::string name;
    std::string description;
    std::string expression;
    int source = vsFree;
    int valueType = vtNumber;
    std::string value;
    int measureKind = 0;
    int obj1Type = 0;
    std::string obj1Name;
    std::string attribute;
    int obj2Type = 0;
    std::string obj2Name;
    int obj3Type = 0;
    std::string obj3Name;
    int valid = 0;
    uint8_t spareFlag = 0;
    uint8_t evalMark = 0;
  };

  struct allbl {
    int count = 0;
    std::array<bl, kVariableCapacity> items;
  };

  // A number that no other program record of this process has had, taken when a record is made
  // (or copied, or assigned over): a waiting run knows its program by it, so a record deleted and
  // made anew in the same slot is never taken for the one the run began with.
  struct ProgramSerial {
    uint64_t value = Next();
    ProgramSerial() = default;
    ProgramSerial(const ProgramSerial&) : value(Next()) {}
    ProgramSerial& operator=(const ProgramSerial&) {
      value = Next();
      return *this;
    }
    static uint64_t Next();
  };

  struct cx {
    ProgramSerial serial;  // not part of the document
    std::string name;
    int textLineCount = 0;
    int kind = prClickEvent;
    std::array<std::string, kProgramLineCapacity> lines;
    int spareInt = 10;  // the two event programs have -1
    std::string deviceName;
  };

  // One construction-log entry.
  struct LogEntry {
    int reserved = 0;
    int drawType = 0;    // ObjectType; the scene is drawn in log order
    int recalcType = 0;  // ObjectType on which recomputation switches
    int slot = 0;
    int extra1 = 0, extra2 = 0, extra3 = 0, extra4 = 0;
  };

  struct SelEntry {
    int type = 0;   // ObjectType
    int index = 0;  // slot in that kind's table
  };

  Engine() = default;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Where the programs differ, the engine asks its program through virtual
  // hooks declared here; the editor's behaviour is each hook's default.
  // Hooks are added with the behaviour that needs them.
  virtual ~Engine() = default;

  // A message for the user: a modal message box in the programs. The model
  // knows no window, so the default shows nothing; each program's main form
  // puts up the box through its host.
  virtual void Message(const std::string& text) {}

  // Called once at the end of every reset, when the engine state is back at its start values: the
  // program mirrors that state in its windows (the projection and 坐标显示 checks, the
  // current-colour box, the select tool button, the timers' Enabled flags) and refills the
  // hidden-object and selection managers when they are shown. The default does nothing, so a
  // reset runs without windows.
  virtual void AfterReset() {}

  // The status bar's simple text (the mouse read-outs, the animation pause notes). The default
  // keeps it in statusText only.
  virtual void ShowStatus(const std::string& text) { statusText = text; }
  std::string statusText;

  // While an animation or the free-rotation tool runs, the program disables (0) and enables (1)
  // its main menus, its drawing tool buttons, and its file and run buttons. Defaults: nothing.
  virtual void EnableMenus(int flag) {}
  virtual void EnableTools(int flag) {}
  virtual void EnableFileButtons(int flag) {}

  // A waiting program lets the program handle its pending window messages and timers once (one
  // pass of its wait). The default handles nothing.
  virtual void ProcessMessages() {}

  // Statements of a running program that reach the program's window. The defaults are the
  // editor's where the engine holds the state, and do nothing where only a window could act.
  // - 打开: the current document's path (GBK; "" while untitled), and handing a checked target
  //   (an address, or a file inside the document's folder) to the desktop's opener.
  virtual std::string DocumentPathHook() { return {}; }
  virtual void ShellOpenHook(const std::string& target) {}
  // 简单发声: the system's default beep.
  virtual void BeepHook() {}
  // Draws the scene anew (the statements that show, hide and assign texts redraw).
  virtual void RedrawHook() {}
  // Draws the text of text box `d` typeset as a formula on the canvas, whose font the drawing has
  // set to the box's font and colour. False when this program has no typesetter (the players draw
  // plain text) or the formula cannot be typeset: the drawing then shows the plain text.
  virtual bool TypesetTextBoxHook(draw::TCanvas& c, const fxbl& d) { return false; }
  // 停止 in run mode: leave run mode as the 停止 button does.
  virtual void StopRunHook() {}
  // 启动时钟: "t" becomes 0 and the clock runs. 暂停时钟 (in run mode): a paused clock (runState
  // 2) goes on (runState 1), a running one pauses. 停止时钟 (in run mode): the clock stops, "t"
  // becomes 0, and the scene is redrawn. The program also mirrors 暂停's look and Timer1.
  virtual void StartClockHook();
  virtual void PauseClockHook();
  virtual void StopClockHook();
  // 关闭 and 恢复原状 in run mode: the editor says that only a packaged courseware does them. 关闭
  // reaches CloseHook in any run state (the OpenGL player closes with runState 0); the editor's and
  // the stand-alone player's act only in run mode.
  virtual void CloseHook();
  virtual void RestoreHook();
  // Milliseconds of a monotonic clock (the host's in the programs) for the runaway bound.
  virtual uint64_t NowMs();

  // Makes the origin, the three axes and the four fixed planes in their
  // reserved slots; they belong to no count and survive every reset.
  void CreateFixedObjects();
  // Frees the fixed objects (when the main window closes).
  void FreeFixedObjects();

  // Slot the next owned line or circle goes into.
  int NextOwnedLineSlot() const { return kFirstOwnedLineSlot - ownedLineCount; }
  int NextOwnedCircleSlot() const { return kFirstOwnedCircleSlot - ownedYuanCount; }

  // Room checks a creating command makes before it changes anything. Lines
  // and circles count ordinary and owned records together, so the two
  // regions of a table never meet.
  bool CanAddLines(int n = 1) const { return lineCount + ownedLineCount + n <= kLineRoom; }
  bool CanAddCircles(int n = 1) const { return yuanCount + ownedYuanCount + n <= kCircleRoom; }
  bool CanAddLogEntry() const { return buildLogCount < kLogCapacity; }
  bool CanSelectMore() const { return selCount < kSelectionCapacity; }

  // --- Object tables -----------------------------------------------------
  std::array<std::unique_ptr<dot>, kTableSize> dotPool;
  std::array<std::unique_ptr<line>, kTableSize> linePool;
  std::array<std::unique_ptr<mian>, kTableSize> mianPool;
  std::array<std::unique_ptr<yuan>, kTableSize> yuanPool;
  std::array<std::unique_ptr<yuanzui>, kTableSize> yuanzuiPool;
  std::array<std::unique_ptr<qiu>, kTableSize> qiuPool;
  std::array<std::unique_ptr<fxbl>, kTableSize> fxblPool;
  std::array<std::unique_ptr<cx>, kTableSize> cxPool;

  int dotCount = 0;
  int lineCount = 0;
  int ownedLineCount = 0;
  int mianCount = 0;
  int yuanCount = 0;
  int ownedYuanCount = 0;
  int yuanzuiCount = 0;
  int qiuCount = 0;
  int fxblCount = 0;
  int cxCount = 0;

  allbl vars;

  // --- Construction log and selection --------------------------------------
  std::array<LogEntry, kLogCapacity> BuildLog{};
  int buildLogCount = 0;

  std::array<SelEntry, kSelectionCapacity> selList{};
  int selCount = 0;

  // --- Name counters: table index of the last name given, -1 after reset ---
  int dotNameCounter = -1;
  int lineNameCounter = -1;
  int mianNameCounter = -1;
  int yuanNameCounter = -1;
  int yuanzuiNameCounter = -1;
  int qiuNameCounter = -1;
  int fxblNameCounter = -1;
  int blNameCounter = -1;
  int cxNameCounter = -1;
  int pluginCounter = 1;  // drawing plug-ins applied

  // --- Defaults of new objects ---------------------------------------------
  uint32_t curColor = 0;  // colour word, red in the low byte
  int showLabels = 0;
  int showPointAuxLines = 1;
  int labelFontSize = 10;
  FontStyles labelFontStyle = 0;
  std::string labelFontName = "宋体";
  int deviceFontSize = 10;
  FontStyles deviceFontStyle = 0;
  std::string deviceFontName = "宋体";
  // Choices of the tool bar that new lines and points take; the line-form, width and point-form
  // boxes show them.
  int curLineForm = lfAuto;     // LineForm, 0 .. 5
  int curLineWidth = 1;         // pen width, 1 .. 10
  int curPointForm = pfHollow;  // PointForm, 0 or 1

  // --- View of the main drawing surface ------------------------------------
  int projection = 0;   // Projection: 0 oblique "斜二测", 1 isometric "正等测"
  float scale = 20.0f;  // pixels per model unit
  int originX = 400;    // pixel of Image1 onto which the model origin falls
  int originY = 300;
  int viewWidth = 800;  // size of the main view
  int viewHeight = 600;
  int showAxes = 1;               // the coordinate system is drawn (the 坐标显示 check follows it)
  uint32_t backColor = 0xFFFFFF;  // colour words, red in the low byte
  uint32_t foreColor = 0;         // view frames, axes and their letters, rubber bands

  // --- Document -----------------------------------------------------------
  std::string webIntro;   // introduction shown by a web courseware
  int modifiedCount = 0;  // editing commands add 1; above 0 the document counts as changed
  int valueDecimals = 2;  // decimals of shown values
  int nextDeviceX = 10;   // where the next generated text box goes, in view pixels
  int nextDeviceY = 10;

  // --- Tools --------------------------------------------------------------
  int toolMode = 0;   // ToolMode; 0 is the select tool
  int toolState = 0;  // ToolState: progress of the mouse gesture; 0 idle
  int dragKind = 0;   // label drag: kind of the label's owner (2 line, 4 circle)
  int dragIndex = 0;  // and its slot
  // The mouse gesture, owned by the drawing surface's handlers (view pixels unless told).
  int anchorX = 0, anchorY = 0;        // the press point, last picked point, grabbed corner or grab offset
  int lastMouseX = -1, lastMouseY = -1;  // where the move handler last drew; -1, -1: nothing drawn
  int clickX = 0, clickY = 0;            // the last press or release
  int swallowNextPress = 0;              // 1: the next press only clears it
  int deviceCorner = 0;                  // grabbed corner: 1 left-top, 2 left-bottom, 3 right-top, 4 right-bottom
  int dragAxis = 0;                      // 0 carrier drag, 1..3 along x, y, z; a radius drag's solid slot
  float placeX = 0, placeY = 0, placeZ = 0;  // the point the point tool is placing, model units
  // 1 once a drag of the gesture under way has changed the model (a point, a label, a radius, the
  // devices): the document then counts one change for the whole gesture. Every press clears it.
  uint8_t gestureChanged = 0;
  std::string lastCommand;               // caption of the last construction command ("文本框", ...)
  int textToolKind = 1;                  // DeviceKind the text tool makes: 1 text box, 3 button
  // Marks of the transform commands: names of the marked centre point, mirror plane, rotation
  // axis and the two points of the marked vector.
  std::string centreMark, mirrorMark, axisMark;
  std::string vectorMarkStart, vectorMarkEnd;

  // --- Run, clock and animation -------------------------------------------
  int runState = 0;                // RunState: 0 editing, 1 running, 2 paused
  float clockStep = 0.05f;         // added to "t" at every clock tick
  bool clockTimerEnabled = false;  // the clock runs (Timer1 follows it)
  bool animTimerEnabled = false;   // a view rotation, zoom or point animation runs (Timer2)
  uint8_t animPaused = 0;          // the point animation is paused
  int animCount = 0;               // point-animation channels in use
  int viewAnim = 0;                // ViewAnimation that Timer2 runs
  float rotationStep = 0.05f;      // angle per rotation tick; the mouse wheel sets it too
  int animTicks = 0;               // ticks of the running point animation
  uint8_t animDone = 0;            // 1 when a point animation ends or a click ends it
  // 停止转动 is enabled: a copy of every point's coordinates exists for a view rotation or the
  // free-rotation tool, to be put back when it stops.
  bool stopRotationEnabled = false;
  // 暂停 shows pressed: the clock was paused by the button or a program (the window mirrors it;
  // a reset leaves it, as it leaves the buttons).
  uint8_t clockPauseDown = 0;
  // A clock tick's program 0 is running: a tick that comes meanwhile (from inside a wait of that
  // program) is skipped whole.
  uint8_t clockTickRunning = 0;

  // The point-animation channels: "移动" and "动画" fill them, the animation timer steps them.
  static constexpr int kAnimChannelCapacity = 100;
  struct AnimChannel {
    int kind = 0;         // 0 finished or idle, 1 move to a point, 3 move along a carrier
    int point = 0;        // slot of the moving point
    int target = 0;       // kind 1: slot of the target point
    float speed = 0;      // as the program gave it; the sign gives the direction along a carrier
    float dirX = 0, dirY = 0, dirZ = 0;  // unit direction of motion
    int carrierType = 0;  // kind 3: 2 line, 3 plane, 4 circle
    int carrier = 0;      // kind 3: the carrier's slot
    std::string mode;     // kind 3: "单向", "双向" or "一次"
    uint8_t backward = 0;  // "双向": 0 going out, 1 coming back
    float angle = 0;      // on a circle: radians within 0 .. 2π
    int vertex = 0;       // on a plane: the outline vertex the point last left
  };
  std::array<AnimChannel, kAnimChannelCapacity> animChannels{};

  // --- Programs ------------------------------------------------------------------------------
  int runErrorLine = 0;      // the line (from 0) at which the last failed run stopped
  int runErrorProgram = -1;  // and its program
  int runDepth = 0;          // runs under way, nested through waits
  // Set when the program's window closes while runs wait: every waiting run ends at once,
  // touching nothing more.
  uint8_t abandonRuns = 0;
  // Advanced by 停止, by every reset (clearqj) and by every document hand-over: a run remembers
  // the value it began with, and once it has changed the run ends at once, touching nothing more
  // (the document it ran on is gone, or run mode has ended).
  uint64_t runGeneration = 0;
  // A run fails at the line it has reached after this many statements, or this long (ms, by the
  // host's clock) without a wait; tests lower them.
  int runStatementLimit = 100000;
  int runTimeLimitMs = 1000;
  static constexpr int kRunDepthLimit = 16;
  // 打开 hands the desktop at most one target a second from this window, whichever run asks (a
  // loop, a clock program ticking, buttons pressed in turn): the time, by NowMs, of the last target
  // handed on. Neither a reset nor a new document clears it.
  static constexpr uint64_t kShellOpenIntervalMs = 1000;
  bool shellOpened = false;
  uint64_t lastShellOpenMs = 0;
  // That copy: x, y, z of every point, then radius1 and radius2 of every solid, then the radius of
  // every sphere; empty while 停止转动 is disabled.
  std::vector<float> rotationSnapshot;

  // --- View animation and frame recording ------------------------------------------------------
  float rotationAngle = 1.0f;  // 放大/缩小: the size factor reached since the button was pressed
  // The point, solid and sphere counts rotationSnapshot was taken with.
  int snapshotDotCount = 0, snapshotSolidCount = 0, snapshotSphereCount = 0;
  int recording = 0;   // 1 while every animation and clock tick saves a frame
  int frameCount = 0;  // frames saved in this recording: the number of the next frame file
  // The end of a frame recording (停止转动, 停止时钟, a program whose animation finished). The
  // default only clears `recording`; the editor also gives its timers their intervals back and
  // starts the video tool.
  virtual void EndRecording() { recording = 0; }
  // The clock commands disable (0) and enable (1) the view buttons and 自由旋转. Default: nothing.
  virtual void EnableViewButtons(int flag) {}

  // --- Variables -------------------------------------------------------------
  // The 四舍五入 switch: text boxes bound to a variable show its value rounded to valueDecimals
  // decimals. The editor mirrors it as the check of its menu item, ticked at start; a reset leaves
  // it alone, and documents save and restore it.
  uint8_t roundValues = 1;

  // --- Courseware description and document hand-over --------------------------
  // The courseware's description: the lines of the courseware-properties dialog's memo. Documents
  // save and restore it; a reset leaves it alone.
  core::TStringList description;

  // Exchanges the document part of this engine with that of `other`: the ordinary and owned
  // records of every table with their counts, the variables, the programs, the construction log,
  // the name counters, the settings a document holds (view origin, scale and size, background and
  // foreground colours, the display switches, the projection, 四舍五入, the plug-in counter, the
  // place of the next generated device) and the description. The fixed objects stay where they
  // are; only the visibility of the origin and the axes is taken over. Fonts and colour for new
  // objects, tool, run and animation state and the selection are not part of a document and stay.
  // A document read into a fresh engine is taken over this way, so a failed read never touches
  // the open document. Advances runGeneration.
  void TakeDocumentFrom(Engine& other);

  // --- Drawing surfaces ----------------------------------------------------------
  // The pictures the scene is drawn on, which the program's main form owns and hands over when it
  // is made: the main view (Image1), the three side views x-y (Image2, seen from +z), x-z (Image3,
  // seen from -y) and y-z (Image4, seen from +x), each with the size of its image control, and the
  // 800 x 600 RGB565 back buffer the faces are filled into. A missing picture is not drawn.
  struct ViewSurface {
    draw::TBitmap* bitmap = nullptr;
    int width = 0, height = 0;  // the image control's own size
  };
  ViewSurface mainView, sideViewXY, sideViewXZ, sideViewYZ;
  draw::TBitmap565* backBuffer = nullptr;
  // The status-bar read-out the last drawing produced; the main form shows it.
  std::string statusReadout;
  // Where the drawing puts the read-out of a selected point when a drawing produces one (a
  // drawing with none leaves the last read-out alone). The editor keeps it in statusReadout for
  // its status bar; a player shows it in its hint label Label1.
  virtual void ShowReadoutHook(const std::string& text) { statusReadout = text; }

  // How the scene drawing differs between the programs; the defaults are the editor's.
  struct DrawOptions {
    // The editor draws its three side views; a player window has the main view only.
    bool sideViews = true;
    // The editor clears a view with a rectangle that leaves a foreground line along its right and
    // bottom edges; a player clears its view edge to edge.
    bool frameLine = true;
    // The editor typesets a text box's text as a formula (TypesetTextBoxHook); a player shows it
    // verbatim at the box's corner: in one output when bound to a variable or shorter than
    // kPlainTextBoxWrapBytes, else broken into lines at its line breaks and at the box's width.
    bool plainTextBoxes = false;
  };
  static constexpr int kPlainTextBoxWrapBytes = 40;
  DrawOptions drawOptions;

  // --- Scene drawing: side views, hidden-line pieces, selected point ---------------------------
  // The side views: pixels per model unit, the common size of the three views (start-up and New
  // take it from the x-y view), and the pixel of the model origin in the x-y, x-z and y-z views.
  float sideScale = 5.0f;
  int sideWidth = 0, sideHeight = 0;
  int sideOriginX1 = 0, sideOriginY1 = 0;  // x-y
  int sideOriginX2 = 0, sideOriginY2 = 0;  // x-z
  int sideOriginX3 = 0, sideOriginY3 = 0;  // y-z
  // The screen pieces of the line last split into its visible and hidden parts; style 0 is solid
  // (seen), 2 dotted (behind a face).
  static constexpr int kLineSegmentCapacity = 100;
  struct LineSegment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int style = 0;
  };
  std::array<LineSegment, kLineSegmentCapacity> lineSegments{};
  int lineSegmentCount = 0;
  // The last selected free point of the last drawing, or (-100, -100, 0) when none was selected;
  // the mouse handlers start axis drags from it.
  std::array<float, 3> selPointXYZ{-100.0f, -100.0f, 0.0f};
};

// The players' drawing (stand-alone and web): one view cleared edge to edge, plain text boxes.
inline constexpr Engine::DrawOptions kPlayerDrawing{.sideViews = false, .frameLine = false, .plainTextBoxes = true};

}  // namespace model
