/*
 * Fills two tool windows, one listing the objects the view does not show and one listing the
 * selection, with a phrase on how each object was constructed. FormShow builds the rows from the
 * engine, and they remain a snapshot while the engine goes on changing. A handler that acts on a
 * row therefore first checks that the object found there still carries the name the row shows. The
 * hidden-object window passes its object to the delete and property commands through the engine's
 * selection, replacing what was selected. Redraw and the two commands are optional hooks, tested
 * before each call.
 */
#include "editing/managers.h"

#include <charconv>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/lookup.h"
#include "model/projection.h"
#include "platform/forms/application.h"

using namespace forms;
using model::Engine;

namespace editing {

namespace {

std::string PointDescription(const Engine::dot& d) {
  // Which parent is named depends on the derivation: a translated point names parent1, while a
  // rotated, scaled or mirrored one names parent2. For a foot, parent1 is the object the
  // perpendicular comes from and parent2 the one it meets.
  const std::string &p1 = d.parent1Name, &p2 = d.parent2Name;
  switch (d.derivation) {
    case model::pdFree: return "自由点";
    case model::pdOnObject: return "在" + p1 + "上";
    case model::pdMidpoint: return p1 + "和" + p2 + "的中点";
    case model::pdIntersection: return p1 + "和" + p2 + "的交点";
    case model::pdFoot: return p1 + "在" + p2 + "上的垂足";
    case model::pdTranslated: return "由" + p1 + "平移得到";
    case model::pdRotated: return "由" + p2 + "旋转得到";
    case model::pdScaled: return "由" + p2 + "缩放得到";
    case model::pdMirrored: return "由" + p2 + "镜像得到";
    default: return {};
  }
}

std::string LineDescription(const Engine::line& l) {
  switch (l.derivation) {
    case model::ldTwoPoints: return "自由线";
    case model::ldPerpendicular: return "过" + l.end1Name + "作" + l.parent1Name + "的垂线";
    case model::ldParallel: return "过" + l.end1Name + "作" + l.parent1Name + "的平行线";
    // The vertex of the angle is end1 and stands in the middle: parents A and C with end1 B read
    // "A-B-C角平分线".
    case model::ldBisector: return l.parent1Name + "-" + l.end1Name + "-" + l.parent2Name + "角平分线";
    default: return {};  // the line of two planes among them
  }
}

// "由 " and each name followed by a space, then what the names make up.
std::string MadeOf(std::initializer_list<const std::string*> names, const char* what) {
  // Names A and B with the cone's ending give "由 A B 组成的圆锥". The pointers are dereferenced
  // untested, so callers pass addresses of existing strings.
  std::string text = "由 ";
  for (const std::string* name : names) text += *name + " ";
  return text + what;
}

std::string PlaneDescription(const Engine::mian& m) {
  std::string text = "由 ";
  // The vertex count is known only at run time, so the text is built here in the form MadeOf uses.
  // The second bound keeps the index inside the name array whatever the count says.
  for (int i = 0; i < m.vertexCount && i < model::kMaxPlaneVertices; ++i)
    text += m.vertexNames[static_cast<size_t>(i)] + " ";
  return text + "组成的面";
}

std::string SolidDescription(const Engine::yuanzui& s) {
  switch (s.kind) {
    case model::skCone: return MadeOf({&s.point1Name, &s.point2Name}, "组成的圆锥");
    case model::skCylinder: return MadeOf({&s.point1Name, &s.point2Name}, "组成的圆柱");
    case model::skFrustum: return MadeOf({&s.point1Name, &s.point2Name}, "组成的圆台");
    default: return {};
  }
}

// The number of ordinary records of a kind: a manager lists and acts on slots 0 .. count − 1.
int OrdinaryCount(const Engine& e, int type) {
  // An unknown type counts 0, which makes StillNamed refuse every slot of it.
  switch (type) {
    case model::otPoint: return e.dotCount;
    case model::otLine: return e.lineCount;
    case model::otPlane: return e.mianCount;
    case model::otCircle: return e.yuanCount;
    case model::otSolid: return e.yuanzuiCount;
    case model::otSphere: return e.qiuCount;
    case model::otDevice: return e.fxblCount;
    default: return 0;
  }
}

// The name of the object, nullptr when the slot holds no record.
const std::string* NameOf(const Engine& e, int type, int slot) {
  // The pointer leads into the record itself, so it must be used before anything removes or moves
  // that record.
  return model::WithRecord(e, type, slot,
                           [](const auto* r) -> const std::string* { return r ? &r->name : nullptr; });
}

// The ordinary object of `type` in `slot` exists and is called `name`.
bool StillNamed(const Engine& e, int type, int slot, const std::string& name) {
  // The range is tested before the record is touched; the name test after it catches a slot that
  // another object has taken, as happens when a deletion packs the tables.
  if (slot < 0 || slot >= OrdinaryCount(e, type)) return false;
  const std::string* now = NameOf(e, type, slot);
  return now && *now == name;
}

// The type code and slot a code stands for; false for a code outside the kinds' ranges.
bool FromCode(const std::string& text, int& type, int& slot) {
  int code = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, code);
  // Empty text fails to parse, trailing characters leave `at` short of the end, and the lower
  // limit excludes negative codes and type 0.
  if (error != std::errc() || at != end || code < 1000) return false;
  type = code / 1000;
  const bool known = (type >= model::otPoint && type <= model::otSphere) || type == model::otDevice;
  if (!known) return false;
  // Thousands carry the type and the rest the slot: 3012 is type 3, slot 12. The slot can be 0 to
  // 999 and is not compared with the table here; StillNamed does that.
  slot = code - type * 1000;
  return true;
}

// Writes the texts into a row of the grid.
void WriteRow(TStringGrid& g, int row, std::initializer_list<std::string_view> texts) {
  int col = 0;
  // Cells is indexed by column first, then row. The callers set the row count before they write.
  for (std::string_view text : texts) g.Cells[col++][row] = text;
}

constexpr const char* kHidden = "隐藏";
constexpr const char* kShown = "显示";
constexpr const char* kUndefined = "无效";
constexpr const char* kOutside = "界外";

// One object the hidden-object manager lists, with the state it shows.
struct Listed {
  int type, slot;
  const char* state;
};

// The state of a hidden or undefined object (hidden first), nullptr for one that is neither.
template <class R>
const char* UnseenState(const R& r) {
  return !r.visible ? kHidden : !r.defined ? kUndefined : nullptr;
}

// The objects the view does not show, kind by kind in slot order over the ordinary slots.
std::vector<Listed> UnseenObjects(const Engine& e) {
  std::vector<Listed> out;
  for (int i = 0; i < e.dotCount; ++i) {
    const Engine::dot* d = model::RecordAt(e.dotPool, i);
    if (!d) continue;
    const char* state = UnseenState(*d);
    // Position is examined only for a point that is both visible and defined, so a hidden point
    // outside the view is listed as hidden.
    if (!state) {
      float sx = 0, sy = 0;
      model::ProjectToScreen(e, e.projection, d->x, d->y, d->z, sx, sy);
      // The borders count as inside: in a view 800 wide, a point at 0 or 800 is not listed, one at
      // 801 is.
      if (sx < 0 || sx > e.mainView.width || sy < 0 || sy > e.mainView.height) state = kOutside;
    }
    if (state) out.push_back({model::otPoint, i, state});
  }
  // These kinds are judged by their flags alone; one that lies wholly outside the view is not
  // listed. Empty slots are skipped.
  auto add = [&out](const auto& pool, int count, int type) {
    for (int i = 0; i < count; ++i)
      if (const auto* r = model::RecordAt(pool, i))
        if (const char* state = UnseenState(*r)) out.push_back({type, i, state});
  };
  add(e.linePool, e.lineCount, model::otLine);
  add(e.mianPool, e.mianCount, model::otPlane);
  add(e.yuanPool, e.yuanCount, model::otCircle);
  add(e.yuanzuiPool, e.yuanzuiCount, model::otSolid);
  add(e.qiuPool, e.qiuCount, model::otSphere);
  // Devices are tested for visibility alone, so the list shows them in no other state.
  for (int i = 0; i < e.fxblCount; ++i)
    if (const Engine::fxbl* f = model::RecordAt(e.fxblPool, i); f && !f->visible)
      out.push_back({model::otDevice, i, kHidden});
  return out;
}

// The visible field of the object's record; nullptr when it has none.
int* VisibleField(Engine& e, int type, int slot) {
  // Returning the field's address lets the caller switch any kind of object without knowing its
  // record type.
  return model::WithRecord(e, type, slot, [](auto* r) -> int* { return r ? &r->visible : nullptr; });
}

}  // namespace

std::string ConstructionDescription(const Engine& e, int type, int slot) {
  return model::WithRecord(e, type, slot, [](const auto* r) -> std::string {
    if (!r) return {};
    using R = std::remove_cvref_t<decltype(*r)>;
    // The choice has to be made at compile time: the lambda is instantiated for each record type,
    // and a plain if would require fields such as point3Name in all of them.
    if constexpr (std::is_same_v<R, Engine::dot>) {
      return PointDescription(*r);
    } else if constexpr (std::is_same_v<R, Engine::line>) {
      return LineDescription(*r);
    } else if constexpr (std::is_same_v<R, Engine::mian>) {
      return PlaneDescription(*r);
    } else if constexpr (std::is_same_v<R, Engine::yuan>) {
      return MadeOf({&r->point1Name, &r->point2Name, &r->point3Name}, "组成的圆");
    } else if constexpr (std::is_same_v<R, Engine::yuanzui>) {
      return SolidDescription(*r);
    } else if constexpr (std::is_same_v<R, Engine::qiu>) {
      return MadeOf({&r->point1Name, &r->point2Name}, "组成的球");
    } else {
      return {};  // text boxes and buttons
    }
  });
}

}  // namespace editing

using namespace editing;

// ---- what both managers share ---------------------------------------------------------------------

TManagerForm::TManagerForm(TComponent* AOwner, Engine& engine, const char* name, const char* caption,
                           int width, int height, std::initializer_list<int> colWidths, const char* hint)
    : TForm(AOwner), e_(engine) {
  Name = name;
  Caption = caption;
  BorderStyle = bsSizeToolWin;
  FormStyle = fsStayOnTop;
  Width = width;
  Height = height;
  StringGrid1 = new TStringGrid(this);
  TStringGrid& g = *StringGrid1;
  g.Name = "StringGrid1";
  g.SetParent(this);
  g.Align = alClient;
  g.FixedRows = 1;
  g.FixedCols = 0;
  g.DefaultRowHeight = 20;
  // The column count comes from the width list, so a derived form sets both with one argument.
  g.SetColCount(static_cast<int>(colWidths.size()));
  g.ColWidths.assign(colWidths);
  g.Font.Name = "宋体";
  g.Font.Size = 10;  // 13 pixels
  g.Options =
      goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goRangeSelect | goRowSelect;
  g.Hint = hint;
  g.ShowHint = true;
  // The handlers are called when the events fire, after the derived constructor has finished, so
  // the derived form's own versions run.
  g.OnDblClick = [this](TObject* s) { StringGrid1DblClick(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TManagerForm::FormClose(TObject*, TCloseAction&) {
  // Keeps the menu's check mark in step with the window; a form that was given no menu item skips
  // this.
  if (MenuItem) MenuItem->Checked = false;
}

// ---- 隐藏器件管理器 ------------------------------------------------------------------------------------

THideManForm::THideManForm(TComponent* AOwner, Engine& engine)
    : TManagerForm(AOwner, engine, "HideManForm", "隐藏器件管理器", 288, 407, {72, 121, 40, 39},
                   "双击切换显示/隐藏状态") {
  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->Name = "PopupMenu1";
  // Creates one menu entry, stores it in the given field and appends it, so the order of the calls
  // below is the order shown. The handler is captured by value because the click comes long after
  // this constructor returns.
  auto item = [this](TMenuItem*& field, const char* name, const char* caption,
                     void (THideManForm::*handler)(TObject*)) {
    field = new TMenuItem(PopupMenu1);
    field->Name = name;
    field->Caption = caption;
    if (handler) field->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    PopupMenu1->Items->Add(field);
  };
  item(N1, "N1", "删除", &THideManForm::N1Click);
  // A caption of "-" makes a separator line, which needs no handler.
  item(N3, "N3", "-", nullptr);
  item(N2, "N2", "属性", &THideManForm::N2Click);
  item(N4, "N4", "刷新", &THideManForm::N4Click);
  StringGrid1->PopupMenu = PopupMenu1;
  FormCreate(this);
}

void THideManForm::FormCreate(TObject*) {
  Top = 0;
  // Uses the width the base constructor has set: on a screen 1920 wide, a form 288 wide starts at
  // 1622, leaving 10 pixels at the right.
  Left = Screen->Width() - Width - 10;
}

void THideManForm::FormShow(TObject*) {
  TStringGrid& g = *StringGrid1;
  const std::vector<Listed> listed = UnseenObjects(e_);
  const int n = static_cast<int>(listed.size());
  // One row for the header and one empty row at the end: three objects give five rows. With
  // nothing to list, the empty row still leaves the grid a row below its fixed header.
  g.SetRowCount(n + 2);
  WriteRow(g, 0, {"名称", "说明", "状态", "编号"});
  for (int k = 0; k < n; ++k) {
    const Listed& o = listed[static_cast<size_t>(k)];
    // The name can be dereferenced because UnseenObjects lists only slots with a record and
    // nothing has changed since. The code in the last column is what CurrentObject later decodes.
    WriteRow(g, k + 1,
             {*NameOf(e_, o.type, o.slot), ConstructionDescription(e_, o.type, o.slot), o.state,
              std::to_string(ObjectCode(o.type, o.slot))});
  }
  // The cells are blanked explicitly, since this row may have held an object in a longer list.
  WriteRow(g, n + 1, {"", "", "", ""});
}

bool THideManForm::CurrentObject(int& type, int& slot) const {
  const TStringGrid& g = *StringGrid1;
  const int row = g.Row();
  if (row < 1 || row >= g.RowCount() - 1) return false;  // the header and the empty last row
  // On false, type and slot may already have been overwritten, so callers use them only after
  // true. The name test protects against acting on another object when the list is out of date.
  return FromCode(g.Cells[3][row], type, slot) && StillNamed(e_, type, slot, g.Cells[0][row]);
}

void THideManForm::SelectOnly(int type, int slot) {
  e_.selList[0] = {type, slot};
  e_.selCount = 1;
}

void THideManForm::StringGrid1DblClick(TObject*) {
  int type = 0, slot = 0;
  if (!CurrentObject(type, slot)) return;
  // A reference to the cell, so assigning to it changes the displayed state at once.
  std::string& state = StringGrid1->Cells[2][StringGrid1->Row()];
  int* visible = VisibleField(e_, type, slot);
  // A change of what the document shows is a change of the document: closing asks to save it.
  if (state == kHidden) {
    state = kShown;
    *visible = 1;
    ++e_.modifiedCount;
  } else if (state == kShown) {
    state = kHidden;
    *visible = 0;
    ++e_.modifiedCount;
  }
  if (Redraw) Redraw();
}

// 删除: the row's object and what depends on it, after a confirmation.
void THideManForm::N1Click(TObject*) {
  int type = 0, slot = 0;
  if (!CurrentObject(type, slot)) return;
  // Asked before the selection is touched, so cancelling leaves the user's selection as it was.
  if (Application->MessageBox("确认要删除此器件吗？", "请确认", MB_OKCANCEL) != IDOK) return;
  SelectOnly(type, slot);
  // The command takes no argument and finds its object in the selection, which is why SelectOnly
  // has to run first.
  if (DeleteCommand) DeleteCommand();
  // Deleting packs the tables, so the codes in the remaining rows may point to other slots; the
  // list is rebuilt to renew them.
  FormShow(this);
}

// 属性: the property dialog of the row's object; the selection is empty afterwards.
void THideManForm::N2Click(TObject*) {
  int type = 0, slot = 0;
  if (!CurrentObject(type, slot)) return;
  SelectOnly(type, slot);
  if (PropertyCommand) PropertyCommand();
  e_.selCount = 0;
  if (Redraw) Redraw();
}

// 刷新
void THideManForm::N4Click(TObject*) { FormShow(this); }

// ---- 选中管理器 ------------------------------------------------------------------------------------------

TSelManForm::TSelManForm(TComponent* AOwner, Engine& engine)
    : TManagerForm(AOwner, engine, "SelManForm", "选中管理器", 294, 164, {75, 204}, "双击去除选中状态") {
  FormCreate(this);
}

void TSelManForm::FormCreate(TObject*) {
  Top = 0;
  Left = Screen->Width() - 210;
}

void TSelManForm::FormShow(TObject*) {
  TStringGrid& g = *StringGrid1;
  const int n = e_.selCount;
  g.SetRowCount(n + 2);
  WriteRow(g, 0, {"名称", "说明"});
  WriteRow(g, n + 1, {"", ""});
  for (int k = 0; k < n; ++k) {
    const Engine::SelEntry s = e_.selList[static_cast<size_t>(k)];
    // Row k + 1 stands for selection entry k. An entry whose slot holds no record keeps its row,
    // with both texts empty, so this correspondence holds.
    const std::string* name = NameOf(e_, s.type, s.index);
    WriteRow(g, k + 1, {name ? *name : std::string(), ConstructionDescription(e_, s.type, s.index)});
  }
}

void TSelManForm::StringGrid1DblClick(TObject*) {
  TStringGrid& g = *StringGrid1;
  const int k = g.Row() - 1;
  // The header, the empty last row, and a row the selection has moved away from stay as they are.
  if (k < 0 || k >= g.RowCount() - 2 || k >= e_.selCount) return;
  const Engine::SelEntry s = e_.selList[static_cast<size_t>(k)];
  const std::string* name = NameOf(e_, s.type, s.index);
  // The selection may have changed without the grid being refilled, so the entry is removed only
  // if it still has the name the row shows.
  if (!name || *name != g.Cells[0][k + 1]) return;

  // Later entries move down one place, which keeps their order: removing B from A, B, C, D leaves
  // A, C, D. The order matters to commands such as 动画.
  for (int i = k; i + 1 < e_.selCount; ++i)
    e_.selList[static_cast<size_t>(i)] = e_.selList[static_cast<size_t>(i) + 1];
  --e_.selCount;
  // The grid follows the same shift without a refill. With A to D in rows 1 to 4 and B removed,
  // rows 2 and 3 take C and D.
  for (int row = k + 1; row <= g.RowCount() - 3; ++row) {
    g.Cells[0][row] = g.Cells[0][row + 1];
    g.Cells[1][row] = g.Cells[1][row + 1];
  }
  g.SetRowCount(g.RowCount() - 1);
  // After the shift the last remaining row still holds a copy of the final entry, D in row 4, and
  // becomes the empty end row.
  WriteRow(g, g.RowCount() - 1, {"", ""});
  if (Redraw) Redraw();
}
