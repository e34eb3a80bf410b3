/*
 * Gives the controls of a form their Qt widgets and keeps the two in step. MakeView picks the view
 * class for a control, and the view enters itself in host.views. State runs one way through Sync,
 * which compares the component with the widget or a cached copy and writes what differs. Input
 * runs the other way: a Qt signal or event goes through host.Dispatch into a method of the
 * component. Sync's own writes must not pass for input, so QSignalBlocker or host.syncing holds
 * their signals back. Detach sets control to null, which is why the handlers test it.
 */
#include "platform/qt/views.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

#include "platform/core/paths.h"
#include "platform/qt/gl_view.h"
#include "platform/qt/text.h"

namespace qthost {

using namespace forms;

// ---- View ----------------------------------------------------------------------------------------

View::View(HostImpl& h, TControl& c, QWidget* w) : widget(w), control(&c), host(h) { host.views[&c] = this; }

// Removes the map entry only while it still points here: a newer view of the same control
// overwrites the entry in its constructor, and must stay registered when the older one goes.
View::~View() {
  if (!control) return;
  auto it = host.views.find(control);
  if (it != host.views.end() && it->second == this) host.views.erase(it);
}

// Cuts the view off from its component. The widget is deleted later, not at once, because this can
// run inside a handler called from one of the widget's own events. The entry in host.views stays,
// and with control null the destructor leaves it alone too, so removing it is up to the caller.
void View::Detach() {
  control = nullptr;
  widget->hide();
  widget->deleteLater();
}

Qt::CursorShape CursorShape(TCursor cursor) {
  switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // Qt names the diagonal cursors by the slant of the line: BDiag rises to the right (north-east
    // to south-west), FDiag falls to the right.
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNo: return Qt::ForbiddenCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
  }
}

namespace {

// Tool tips show when the control or one of its parents asks for hints (the classic controls
// take their parent's ShowHint unless they set their own).
bool ShowsHints(const TControl& control) {
  // Starts with the control itself and climbs until a ShowHint is found; a control without a
  // parent ends the walk.
  for (const TControl* c = &control; c; c = c->Parent())
    if (c->ShowHint) return true;
  return false;
}

// The classic colour of disabled text.
const QColor kGrayText(128, 128, 128);

bool SameFont(const draw::TFont& a, const draw::TFont& b) {
  return a.Name == b.Name && a.Size == b.Size && a.Style == b.Style && a.Color == b.Color;
}

}  // namespace

// Writes geometry, visibility and enabled state, then the look. `size`, when given, replaces the
// component's Width and Height for a widget that sizes itself by its content; the component's own
// values are not changed. Each property is compared first, so a Sync that finds nothing new causes
// no layout or repaint.
void View::SyncControl(QPalette::ColorRole background, const QSize* size) {
  const TControl& c = *control;
  QRect r(c.Left, c.Top, std::max(0, c.Width), std::max(0, c.Height));
  if (size) r.setSize(*size);
  if (widget->geometry() != r) widget->setGeometry(r);
  // isHidden() tells whether this widget itself was hidden, while isVisible() is also false under
  // a hidden parent. Comparing with the latter would set the property again at every Sync of a
  // page that is not showing. The two values being equal means that they disagree.
  if (widget->isHidden() == c.Visible) widget->setVisible(c.Visible);
  // The attribute records that this widget itself was disabled. isEnabled() would also be false
  // under a disabled parent and could not be compared with the component's own Enabled.
  if (widget->testAttribute(Qt::WA_ForceDisabled) == c.Enabled) widget->setEnabled(c.Enabled);
  SyncLook(background);
}

// Writes tool tip, font, colours and cursor, comparing each with the values of the last call
// rather than with the widget. looked_ is false until the first call ends, which forces tip, font
// and palette to be written once. `background` is the palette role that takes the control's Color;
// NoRole leaves the background as it is.
void View::SyncLook(QPalette::ColorRole background) {
  const TControl& c = *control;
  std::string tip = ShowsHints(c) ? GetShortHint(c.Hint) : std::string();
  if (!looked_ || tip != tip_) {
    tip_ = tip;
    widget->setToolTip(ToQString(tip));
  }
  bool fontChanged = !looked_ || !SameFont(c.Font, font_);
  if (fontChanged) widget->setFont(ToQFont(c.Font));
  // The text colour is part of the font, so a font change rewrites the palette too.
  if (fontChanged || c.Color != color_ || background != role_) {
    QPalette pal = widget->palette();
    // The font colour for the enabled states only. A disabled control shows the classic grey
    // text: the style's own disabled grey is meant for its lighter face and vanishes on the
    // classic face colour, and on the darker face of a pressed button altogether.
    QColor text = ToQColor(c.Font.Color);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(group, role, group == QPalette::Disabled ? kGrayText : text);
    if (background != QPalette::NoRole) pal.setColor(background, ToQColor(c.Color));
    widget->setPalette(pal);
    // Only the Window role needs Qt to fill the widget before it paints; for Base and Button the
    // widget's own drawing uses the colour.
    widget->setAutoFillBackground(background == QPalette::Window);
  }
  font_ = c.Font;
  color_ = c.Color;
  role_ = background;
  if (c.Cursor != cursor_) {
    cursor_ = c.Cursor;
    // Unsetting lets the widget show its parent's cursor again, which setting an arrow would
    // prevent.
    if (cursor_ == crDefault)
      widget->unsetCursor();
    else
      widget->setCursor(CursorShape(cursor_));
  }
  looked_ = true;
}

// ---- input shared by the views -------------------------------------------------------------------

void View::Mouse(QMouseEvent* e) {
  // Accepting the event keeps Qt from passing it on to the parent widget, where the parent's view
  // would deliver it a second time to another component.
  e->accept();
  TControl* c = control;
  if (!c) return;
  // Buttons beyond the three classic ones are not delivered.
  bool known = true;
  TMouseButton button = mbLeft;
  switch (e->button()) {
    case Qt::LeftButton: break;
    case Qt::RightButton: button = mbRight; break;
    case Qt::MiddleButton: button = mbMiddle; break;
    default: known = false; break;
  }
  QPoint p = e->position().toPoint();
  // On a release, Qt no longer counts the released button in buttons(), so a lone left click has
  // ssLeft in MouseDown but not in MouseUp.
  TShiftState shift = ShiftState(e->modifiers(), e->buttons());
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      if (!known) return;
      // Remembers that the left button went down here, so that the release can count as a click.
      if (button == mbLeft) pressed_ = true;
      host.Dispatch([&] { c->MouseDown(button, shift, p.x(), p.y()); });
      break;
    case QEvent::MouseButtonDblClick:
      // The second press of a double click: DblClick, then a press marked ssDouble; its release
      // is no click.
      if (!known) return;
      pressed_ = false;
      if (button == mbLeft) host.Dispatch([&] { c->DblClick(); });
      // The DblClick handler may have destroyed the component and detached this view, so control
      // is tested again before c is used. The release branch does the same between its calls.
      if (control) host.Dispatch([&] { c->MouseDown(button, shift | ssDouble, p.x(), p.y()); });
      break;
    case QEvent::MouseMove:
      // A move carries no button of its own, so `known` is false here and is not asked; held
      // buttons are in shift.
      host.Dispatch([&] { c->MouseMove(shift, p.x(), p.y()); });
      break;
    case QEvent::MouseButtonRelease:
      if (!known) return;
      // Click comes before MouseUp, and only when the left press began here and the release is
      // still inside the widget. Dragging out before letting go gives MouseUp alone.
      if (button == mbLeft && pressed_) {
        pressed_ = false;
        if (widget->rect().contains(p)) host.Dispatch([&] { c->Click(); });
      }
      if (control) host.Dispatch([&] { c->MouseUp(button, shift, p.x(), p.y()); });
      // The popup menu comes last, after the component has had its MouseUp, and takes screen
      // coordinates where the mouse events take the widget's own.
      if (button == mbRight && control) ContextMenu(e->globalPosition().toPoint());
      break;
    default:
      break;
  }
}

void View::Entered() {
  // The lambda holds the component and not this view, so it uses nothing of the view while the
  // handler runs.
  if (TControl* c = control) host.Dispatch([c] { Application->ShowHintOf(c); });
}

void View::Left() {
  // Leaving a control hands the hint display to its parent, since the pointer usually moves back
  // onto the parent's area.
  if (TControl* c = control) host.Dispatch([c] { Application->ShowHintOf(c->Parent()); });
}

bool View::ContextMenu(QPoint global) { return control && host.AutoPopup(control, global); }

QString WithoutMnemonics(const QString& text) {
  QString out;
  out.reserve(text.size());
  // "&File" becomes "File" and "A&&B" becomes "A&B". An ampersand at the very end has nothing
  // after it to mark and stays.
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;  // "&x" shows x, "&&" shows &
    out += text[i];
  }
  return out;
}

namespace {

// Writes a list of lines into a cache; true when they differ from it.
bool Changed(std::vector<std::string>& cache, const std::vector<std::string>& now) {
  // A cache starts empty, so an empty list reports no change on the first call; the widget has no
  // lines then either.
  if (cache == now) return false;
  cache = now;
  return true;
}

QStringList ToQStrings(const std::vector<std::string>& lines) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& s : lines) out << ToQString(s);
  return out;
}

// ---- the form's inside and the containers ---------------------------------------------------------

class PanelView : public MouseWidget<QFrame> {
 public:
  PanelView(HostImpl& h, TWinControl& c, QWidget* parent) : MouseWidget<QFrame>(h, c, parent) {}
  QWidget* ChildArea() override { return this; }
  void Sync() override {
    SyncControl(QPalette::Window);
    // A component that is not a TPanel has no Flat to read and is drawn without a frame.
    auto* panel = dynamic_cast<TPanel*>(control);
    bool flat = !panel || panel->Flat;
    int shape = flat ? QFrame::NoFrame : (QFrame::Panel | QFrame::Raised);
    if (frameStyle() != shape) setFrameStyle(shape);
    // QFrame has no text of its own, so the caption is kept here, and paintEvent draws it from
    // this copy without touching the component.
    if (control->Caption != caption_) {
      caption_ = control->Caption;
      update();
    }
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    if (caption_.empty()) return;
    QPainter p(this);
    // Drawn without Qt's mnemonic flag, the ampersands would appear as characters, so they are
    // taken out first.
    p.drawText(rect(), Qt::AlignCenter, WithoutMnemonics(ToQString(caption_)));
  }

 private:
  std::string caption_;
};

// Holds the tool bar's controls as direct children of the frame. Flat removes the frame; otherwise
// the style draws a styled panel.
class ToolBarView : public MouseWidget<QFrame> {
 public:
  ToolBarView(HostImpl& h, TToolBar& c, QWidget* parent) : MouseWidget<QFrame>(h, c, parent) {}
  QWidget* ChildArea() override { return this; }
  void Sync() override {
    SyncControl(QPalette::Window);
    int shape = static_cast<TToolBar*>(control)->Flat ? QFrame::NoFrame : QFrame::StyledPanel;
    if (frameStyle() != shape) setFrameStyle(shape);
  }
};

// Shows the caption as the box's title and holds the children in the box itself. The title keeps
// its ampersands, since QGroupBox reads them as mnemonics.
class GroupBoxView : public ViewWidget<QGroupBox> {
 public:
  GroupBoxView(HostImpl& h, TGroupBox& c, QWidget* parent) : ViewWidget<QGroupBox>(h, c, parent) {}
  // The children's coordinates count from the box's top-left corner, caption included.
  QWidget* ChildArea() override { return this; }
  void Sync() override {
    SyncControl(QPalette::Window);
    if (control->Caption != caption_) {
      caption_ = control->Caption;
      setTitle(ToQString(caption_));
    }
  }

 private:
  std::string caption_;
};

// Children live on content_, a separate widget that QScrollArea moves behind its viewport.
// Positions run both ways: the user's scrolling is stored in the component at once, and Sync
// writes the component's positions back. Sync sets no signal blocker on the bars, so the handlers
// rely on host.syncing to tell its writes from the user's.
class ScrollBoxView : public ViewWidget<QScrollArea> {
 public:
  ScrollBoxView(HostImpl& h, TScrollBox& c, QWidget* parent)
      : ViewWidget<QScrollArea>(h, c, parent), content_(new QWidget) {
    // The scroll area takes ownership of content_. It must not resize it, because Sync gives it
    // the extent of the children.
    setWidget(content_);
    setWidgetResizable(false);
    // The user's scrolling goes into the component (no event: the classic box has none).
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
      if (control && !host.syncing) static_cast<TScrollBox*>(control)->HorzPosition = v;
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
      if (control && !host.syncing) static_cast<TScrollBox*>(control)->VertPosition = v;
    });
  }
  QWidget* ChildArea() override { return content_; }
  void Sync() override {
    SyncControl(QPalette::Window);
    auto& box = *static_cast<TScrollBox*>(control);
    Qt::ScrollBarPolicy policy = box.AutoScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (horizontalScrollBarPolicy() != policy) setHorizontalScrollBarPolicy(policy);
    if (verticalScrollBarPolicy() != policy) setVerticalScrollBarPolicy(policy);
    // The content reaches the farthest child.
    int w = 0, h = 0;
    // Hidden children do not extend the area. Visible ones at Left 10, Width 100 and Left 200,
    // Width 50 give w = 250; with no visible child the content shrinks to nothing.
    for (TControl* c : box.Controls())
      if (c->Visible) {
        w = std::max(w, c->Left + c->Width);
        h = std::max(h, c->Top + c->Height);
      }
    QSize size(w, h);
    if (content_->size() != size) content_->resize(size);
    // Comes after the resize, because a scroll bar clamps a value to its current range, and the
    // range follows the content's size.
    if (horizontalScrollBar()->value() != box.HorzPosition) horizontalScrollBar()->setValue(box.HorzPosition);
    if (verticalScrollBar()->value() != box.VertPosition) verticalScrollBar()->setValue(box.VertPosition);
  }

 private:
  QWidget* content_;
};

// ---- images, labels, buttons --------------------------------------------------------------------

// Shows the picture 1:1 at the top-left (scaled to the control with Stretch, centred with Center);
// repaints when the picture's Generation() changes.
class ImageView : public MouseWidget<QWidget> {
 public:
  ImageView(HostImpl& h, TImage& c, QWidget* parent) : MouseWidget<QWidget>(h, c, parent) {}
  void Sync() override {
    auto& image = *static_cast<TImage*>(control);
    QSize pictureSize(image.Picture.Width(), image.Picture.Height());
    // With AutoSize the widget takes the picture's size. An empty picture is left out, so the
    // control keeps its own Width and Height instead of vanishing.
    SyncControl(QPalette::NoRole, image.AutoSize && !pictureSize.isEmpty() ? &pictureSize : nullptr);
    // The picture's pixels are not compared; its generation number stands for them. generation_
    // starts at the largest 64-bit value, so the first Sync sees a change for any ordinary number.
    if (image.Picture.Generation() != generation_ || image.Stretch != stretch_ || image.Center != center_) {
      generation_ = image.Picture.Generation();
      stretch_ = image.Stretch;
      center_ = image.Center;
      update();
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!control) return;
    const auto& image = *static_cast<TImage*>(control);
    const QImage& picture = image.Picture.Image();
    if (picture.isNull()) return;
    QPainter p(this);
    // Stretch wins over Center when both are set. A picture larger than the widget gets negative
    // offsets when centred: width 100 and picture 140 give -20, so both sides are cut equally.
    if (image.Stretch)
      p.drawImage(rect(), picture);
    else if (image.Center)
      p.drawImage((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
    else
      p.drawImage(0, 0, picture);
  }

 private:
  uint64_t generation_ = ~uint64_t{0};
  bool stretch_ = false, center_ = false;
};

// Shows a caption as plain text, so that markup characters in it appear as typed. The order in
// Sync matters: text, word wrap and alignment are set first, then the font, and only then is the
// size hint asked for, since it depends on them.
class LabelView : public MouseWidget<QLabel> {
 public:
  LabelView(HostImpl& h, TLabel& c, QWidget* parent) : MouseWidget<QLabel>(h, c, parent) {
    setTextFormat(Qt::PlainText);
  }
  void Sync() override {
    auto& label = *static_cast<TLabel*>(control);
    if (label.Caption != caption_) {
      caption_ = label.Caption;
      setText(WithoutMnemonics(ToQString(caption_)));
    }
    if (wordWrap() != label.WordWrap) setWordWrap(label.WordWrap);
    Qt::Alignment align = Qt::AlignTop | (label.Alignment == taCenter         ? Qt::AlignHCenter
                                          : label.Alignment == taRightJustify ? Qt::AlignRight
                                                                              : Qt::AlignLeft);
    if (alignment() != align) setAlignment(align);
    // An auto-sized label is as large as its text.
    QPalette::ColorRole role = label.Transparent ? QPalette::NoRole : QPalette::Window;
    QSize hint;
    // A label that wraps has no single natural width, so it keeps the component's size even with
    // AutoSize.
    if (label.AutoSize && !label.WordWrap) {
      SyncLook(role);  // the size depends on the font
      hint = sizeHint();
    }
    // SyncControl calls SyncLook again, which finds its cached values unchanged and does nothing.
    // An invalid hint means that the component's own size is used.
    SyncControl(role, hint.isValid() ? &hint : nullptr);
  }

 private:
  std::string caption_;
};

// Shows the caption, mnemonics included, and turns Qt's clicked signal into the component's Click.
// That signal comes from a press by mouse or key and not from Sync's writes, so no blocker is
// needed here.
class ButtonView : public ViewWidget<QPushButton> {
 public:
  ButtonView(HostImpl& h, TButton& c, QWidget* parent) : ViewWidget<QPushButton>(h, c, parent) {
    // In a dialog Qt makes push buttons automatic defaults, which Enter would press; this turns
    // that off.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
      if (TControl* c = control) host.Dispatch([c] { c->Click(); });
    });
  }
  void Sync() override {
    SyncControl(QPalette::Button);
    if (control->Caption != caption_) {
      caption_ = control->Caption;
      setText(ToQString(caption_));
    }
  }

 private:
  std::string caption_;
};

// A tool button: checkable in a group (GroupIndex), pressed while Down; its picture is the Glyph
// bitmap or the GlyphFile image, with the colour of the bottom-left pixel transparent as in the
// classic glyphs.
class SpeedButtonView : public ViewWidget<QToolButton> {
 public:
  SpeedButtonView(HostImpl& h, TSpeedButton& c, QWidget* parent) : ViewWidget<QToolButton>(h, c, parent) {
    // A click leaves the keyboard focus where it was, so a tool button does not take it from an
    // edit in use.
    setFocusPolicy(Qt::NoFocus);
    // Qt has already flipped the checked state of a checkable button when this fires. The
    // component decides what Down becomes, and the next Sync writes that over Qt's choice.
    connect(this, &QToolButton::clicked, this, [this] {
      if (TControl* c = control) host.Dispatch([c] { c->Click(); });
    });
  }
  void Sync() override {
    SyncControl(QPalette::Button);
    QSignalBlocker block(this);
    auto& b = *static_cast<TSpeedButton*>(control);
    if (b.Caption != caption_) {
      caption_ = b.Caption;
      setText(ToQString(caption_));
    }
    // Must come before the style is chosen, which depends on whether there is now an icon.
    SyncGlyph(b);
    Qt::ToolButtonStyle style = icon().isNull()    ? Qt::ToolButtonTextOnly
                                : caption_.empty() ? Qt::ToolButtonIconOnly
                                                   : Qt::ToolButtonTextBesideIcon;
    if (toolButtonStyle() != style) setToolButtonStyle(style);
    // Comes before setChecked, which Qt ignores on a button that is not checkable.
    if (isCheckable() != (b.GroupIndex != 0)) setCheckable(b.GroupIndex != 0);
    if (isChecked() != b.Down()) setChecked(b.Down());
    if (autoRaise() != b.Flat) setAutoRaise(b.Flat);
  }

 private:
  void SyncGlyph(const TSpeedButton& b) {
    // A Glyph takes precedence over GlyphFile. It is compared by address and generation, so
    // replacing the bitmap and drawing into it both renew the icon, and an unchanged one costs no
    // conversion.
    if (b.Glyph) {
      if (b.Glyph.get() == glyph_ && b.Glyph->Generation() == generation_) return;
      glyph_ = b.Glyph.get();
      generation_ = b.Glyph->Generation();
      // Forgets the file, so that its picture is loaded again once the Glyph is removed.
      file_.clear();
      SetPicture(b.Glyph->Image());
    } else if (b.GlyphFile != file_ || glyph_) {
      // Reached when the file name changed or a Glyph was just taken away. The image is read once
      // per change of name; a file rewritten under the same name is not noticed. An empty name
      // clears the icon.
      glyph_ = nullptr;
      file_ = b.GlyphFile;
      SetPicture(file_.empty() ? QImage() : QImage(QString::fromStdString(core::ToNativePath(file_))));
    }
  }
  void SetPicture(const QImage& image) {
    if (image.isNull()) {
      setIcon(QIcon());
      return;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // MaskInColor makes the pixels of exactly this colour transparent. In a 16 by 16 picture the
    // colour is taken from pixel (0, 15).
    pixmap.setMask(pixmap.createMaskFromColor(image.pixelColor(0, image.height() - 1), Qt::MaskInColor));
    setIcon(QIcon(pixmap));
    // Without this Qt would fit the picture into the style's usual icon size instead of showing it
    // pixel for pixel.
    setIconSize(pixmap.size());
  }

  std::string caption_;
  const draw::TBitmap* glyph_ = nullptr;
  uint64_t generation_ = 0;
  std::string file_;
};

// Passes a click to the component and lets its Checked decide. Qt has flipped the box before
// clicked fires, so if the component does not follow, Sync sets the box back.
class CheckBoxView : public ViewWidget<QCheckBox> {
 public:
  CheckBoxView(HostImpl& h, TCheckBox& c, QWidget* parent) : ViewWidget<QCheckBox>(h, c, parent) {
    connect(this, &QCheckBox::clicked, this, [this] {
      if (TControl* c = control) host.Dispatch([c] { c->Click(); });
    });
  }
  void Sync() override {
    SyncControl(QPalette::Window);
    QSignalBlocker block(this);
    auto& box = *static_cast<TCheckBox*>(control);
    if (box.Caption != caption_) {
      caption_ = box.Caption;
      setText(ToQString(caption_));
    }
    if (isChecked() != box.Checked()) setChecked(box.Checked());
  }

 private:
  std::string caption_;
};

// Radio buttons are not left to Qt's own grouping: the component unchecks the others of its
// parent, and Qt would refuse to uncheck the checked button of a group.
class RadioButtonView : public ViewWidget<QRadioButton> {
 public:
  RadioButtonView(HostImpl& h, TRadioButton& c, QWidget* parent) : ViewWidget<QRadioButton>(h, c, parent) {
    setAutoExclusive(false);
    connect(this, &QRadioButton::clicked, this, [this] {
      if (TControl* c = control) host.Dispatch([c] { c->Click(); });
    });
  }
  void Sync() override {
    SyncControl(QPalette::Window);
    QSignalBlocker block(this);
    auto& radio = *static_cast<TRadioButton*>(control);
    if (radio.Caption != caption_) {
      caption_ = radio.Caption;
      setText(ToQString(caption_));
    }
    // Unchecking works here only because the constructor turned auto-exclusion off; the component
    // settles which button of the parent is checked.
    if (isChecked() != radio.Checked()) setChecked(radio.Checked());
  }

 private:
  std::string caption_;
};

// A group box that makes one radio button per item and lays them out itself. The buttons are plain
// Qt widgets with no view or component of their own; a click passes the item's index to
// ChooseItem, and ItemIndex() says which one is checked.
class RadioGroupView : public ViewWidget<QGroupBox> {
 public:
  RadioGroupView(HostImpl& h, TRadioGroup& c, QWidget* parent) : ViewWidget<QGroupBox>(h, c, parent) {}
  void Sync() override {
    SyncControl(QPalette::Window);
    auto& group = *static_cast<TRadioGroup*>(control);
    if (group.Caption != caption_) {
      caption_ = group.Caption;
      setTitle(ToQString(caption_));
    }
    // A change in any line rebuilds all the buttons, so the index i that each one captures matches
    // its place in Items.
    if (Changed(items_, group.Items.Lines())) {
      qDeleteAll(buttons_);
      buttons_.clear();
      for (size_t i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(ToQString(items_[i]), this);
        b->setAutoExclusive(false);
        connect(b, &QRadioButton::clicked, this, [this, i] {
          if (auto* g = static_cast<TRadioGroup*>(control))
            host.Dispatch([g, i] { g->ChooseItem(static_cast<int>(i)); });
        });
        // A child made after its parent was shown stays hidden until it is shown itself.
        b->show();
        buttons_.push_back(b);
      }
    }
    // The items fill the box below its caption in Columns columns, top to bottom.
    int n = static_cast<int>(buttons_.size());
    int columns = std::max(1, group.Columns);
    // Rounds up: five items in two columns give (5 + 1) / 2 = 3 rows, so item 4 lands at column 1,
    // row 1. The max calls guard the divisions below against zero, also for a group without items.
    int rows = std::max(1, (n + columns - 1) / columns);
    // Leaves 8 pixels at the left and right, 16 at the top for the caption and 4 at the bottom.
    QRect area = rect().adjusted(8, 16, -8, -4);
    for (int i = 0; i < n; ++i) {
      QSignalBlocker block(buttons_[static_cast<size_t>(i)]);
      int col = i / rows, row = i % rows;
      // Multiplying before dividing keeps rounding from adding up across the cells. In a box 200
      // wide the area is 184, and column 1 of 2 starts at 8 + 184 / 2 = 100.
      QRect cell(area.left() + area.width() * col / columns, area.top() + area.height() * row / rows,
                 area.width() / columns, area.height() / rows);
      QRadioButton* b = buttons_[static_cast<size_t>(i)];
      if (b->geometry() != cell) b->setGeometry(cell);
      // An ItemIndex of -1 matches no button and leaves them all unchecked.
      if (b->isChecked() != (i == group.ItemIndex())) b->setChecked(i == group.ItemIndex());
    }
  }

 private:
  std::string caption_;
  std::vector<std::string> items_;
  std::vector<QRadioButton*> buttons_;
};

// ---- edits ---------------------------------------------------------------------------------------

// The caret and selection of an edit widget against the component's SelStart/SelLength (GBK
// byte offsets in its text). The user's moves are read at once; a component whose values differ
// from those last read or written was moved by code, and only then is the widget's moved.
class SelectionLink {
 public:
  // Stores the widget's selection in the component and remembers the same values, so the next
  // Moved sees no change by code. Selecting positions 1 to 3 of "中a文" gives SelStart 2 and
  // SelLength 5 - 2 = 3.
  void Read(TCustomEdit& edit, const QString& text, int from, int to, bool crlf) {
    edit.SelStart = start_ = GbkOffset(text, from, crlf);
    edit.SelLength = length_ = GbkOffset(text, to, crlf) - start_;
  }
  // The UTF-16 range to select when the component's selection moved (or `force`).
  bool Moved(const TCustomEdit& edit, const QString& text, bool crlf, bool force, int& from, int& to) {
    // `force` is for a widget whose text was just replaced: its caret has moved even though the
    // component's values have not. On false, from and to are left unset, so the caller must not
    // read them.
    if (!force && edit.SelStart == start_ && edit.SelLength == length_) return false;
    start_ = edit.SelStart;
    length_ = edit.SelLength;
    from = Utf16Position(text, start_, crlf);
    // The end is converted from start plus length, not the length by itself, because a byte count
    // depends on the characters it covers.
    to = Utf16Position(text, start_ + length_, crlf);
    return true;
  }

 private:
  int start_ = 0, length_ = 0;
};

// A single-line edit. Typing goes to the component through SetText, and Sync writes back only a
// text that differs from text_, the last one seen on either side. Without that comparison each key
// press would reset the widget's text and lose the caret and undo history.
class EditView : public ViewWidget<QLineEdit> {
 public:
  EditView(HostImpl& h, TEdit& c, QWidget* parent) : ViewWidget<QLineEdit>(h, c, parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
      auto* edit = static_cast<TEdit*>(control);
      if (!edit) return;
      // Stored before the dispatch, so that the Sync after it finds the component's text equal. If
      // OnChange alters the text, the two differ and the widget is rewritten.
      text_ = FromQString(text);
      // A copy of its own, because text_ can be changed by a Sync while the handler is still
      // running.
      std::string typed = text_;
      host.Dispatch([this, edit, typed] {
        edit->SetText(typed);
        // Typing keeps the caret where the user has it (SetText puts it at the start).
        if (control && edit->Text() == typed) ReadSelection();
      });
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { ReadSelection(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { ReadSelection(); });
  }
  void Sync() override {
    SyncControl(QPalette::Base);
    QSignalBlocker block(this);
    auto& edit = *static_cast<TEdit*>(control);
    bool rewritten = false;
    // `rewritten` makes Moved place the caret again, since setText puts it at the end.
    if (edit.Text() != text_) {
      text_ = edit.Text();
      setText(ToQString(text_));
      rewritten = true;
    }
    if (isReadOnly() != edit.ReadOnly) setReadOnly(edit.ReadOnly);
    // Only whether PasswordChar is set matters; the character shown is the style's.
    EchoMode echo = edit.PasswordChar ? Password : Normal;
    if (echoMode() != echo) setEchoMode(echo);
    int from, to;
    // Asked after the text is in place, as the positions are worked out from the widget's current
    // text. The blocker keeps these calls from reading the selection back.
    if (selection_.Moved(edit, text(), false, rewritten, from, to)) {
      if (to > from)
        setSelection(from, to - from);
      else
        setCursorPosition(from);
    }
  }

 private:
  void ReadSelection() {
    auto* edit = static_cast<TEdit*>(control);
    if (!edit || host.syncing) return;
    // With a selection, the cursor may stand at either end, so the start comes from
    // selectionStart(). Without one, selectedText() is empty and the range is just the caret.
    int start = hasSelectedText() ? selectionStart() : cursorPosition();
    selection_.Read(*edit, text(), start, start + static_cast<int>(selectedText().size()), false);
  }
  std::string text_;
  SelectionLink selection_;
};

// The widget's text has "\n" between the lines.
class MemoView : public ViewWidget<QPlainTextEdit> {
 public:
  MemoView(HostImpl& h, TMemo& c, QWidget* parent) : ViewWidget<QPlainTextEdit>(h, c, parent) {
    // Unlike QLineEdit's textEdited, textChanged also fires when code sets the text, so
    // host.syncing is tested here.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
      auto* memo = static_cast<TMemo*>(control);
      if (!memo || host.syncing) return;
      QString plain = toPlainText();
      std::string typed = FromQString(plain);
      // The lines it makes, before OnChange could change them: a handler's change shows.
      lines_.clear();
      // An empty text gives no lines, where split() would give one empty line and make the cache
      // differ from an empty list.
      if (!plain.isEmpty())
        for (const QString& line : plain.split(QLatin1Char('\n'))) lines_.push_back(FromQString(line));
      host.Dispatch([this, memo, typed] {
        // The typed text has single line feeds. Afterwards the caret is read only if the component
        // holds the same lines; if a handler changed them, the next Sync rewrites the widget and
        // places the caret by the component's values.
        memo->SetText(typed);
        // Typing keeps the caret where the user has it (SetText puts it at the start).
        if (control && memo->Lines.Lines() == lines_) ReadSelection();
      });
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { ReadSelection(); });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { ReadSelection(); });
  }
  void Sync() override {
    SyncControl(QPalette::Base);
    QSignalBlocker block(this);
    auto& memo = *static_cast<TMemo*>(control);
    bool rewritten = false;
    // The cache is compared line by line with the component. Replacing the whole text resets the
    // caret and the undo history, so it must not happen for text the user has just typed.
    if (Changed(lines_, memo.Lines.Lines())) {
      setPlainText(ToQStrings(lines_).join(QLatin1Char('\n')));
      rewritten = true;
    }
    if (isReadOnly() != memo.ReadOnly) setReadOnly(memo.ReadOnly);
    LineWrapMode wrap = memo.WordWrap ? WidgetWidth : NoWrap;
    if (lineWrapMode() != wrap) setLineWrapMode(wrap);
    // The bars are always on or always off, never as needed: the component's ScrollBars decides,
    // whatever the length of the text.
    auto policy = [](bool on) { return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    bool h = memo.ScrollBars == ssHorizontal || memo.ScrollBars == ssBoth;
    bool v = memo.ScrollBars == ssVertical || memo.ScrollBars == ssBoth;
    if (horizontalScrollBarPolicy() != policy(h)) setHorizontalScrollBarPolicy(policy(h));
    if (verticalScrollBarPolicy() != policy(v)) setVerticalScrollBarPolicy(policy(v));
    int from, to;
    // Positions count each line break as two bytes: in lines "a" and "b", SelStart 3 is the start
    // of "b", which is position 2 in the widget.
    if (selection_.Moved(memo, toPlainText(), true, rewritten, from, to)) {
      QTextCursor cursor = textCursor();
      cursor.setPosition(from);
      // The first setPosition drops the old selection, and this one extends from there to the end.
      cursor.setPosition(to, QTextCursor::KeepAnchor);
      setTextCursor(cursor);
    }
  }

 private:
  void ReadSelection() {
    auto* memo = static_cast<TMemo*>(control);
    if (!memo || host.syncing) return;
    QTextCursor cursor = textCursor();
    selection_.Read(*memo, toPlainText(), cursor.selectionStart(), cursor.selectionEnd(), true);
  }
  std::vector<std::string> lines_;
  SelectionLink selection_;
};

// ---- lists ---------------------------------------------------------------------------------------

class ComboBoxView : public ViewWidget<QComboBox> {
 public:
  ComboBoxView(HostImpl& h, TComboBox& c, QWidget* parent) : ViewWidget<QComboBox>(h, c, parent) {
    // Keeps Qt from adding typed text to the list when Enter is pressed; Items belongs to the
    // component.
    setInsertPolicy(QComboBox::NoInsert);
    // activated fires when the user picks an entry, even the current one, and not for
    // setCurrentIndex.
    connect(this, &QComboBox::activated, this, [this](int index) {
      if (auto* combo = static_cast<TComboBox*>(control)) host.Dispatch([combo, index] { combo->ChooseItem(index); });
    });
  }
  void Sync() override {
    SyncControl(QPalette::Base);
    QSignalBlocker block(this);
    auto& combo = *static_cast<TComboBox*>(control);
    bool editable = combo.Style == csDropDown;
    if (isEditable() != editable) {
      setEditable(editable);
      // Switching the style makes or drops Qt's inner line edit. Forgetting the old one has the
      // new one connected below, and clearing text_ has a text other than the empty one written
      // into it.
      connectedEdit_ = nullptr;
      text_.clear();
    }
    // Each inner line edit is connected once; connecting at every Sync would deliver one key press
    // several times.
    if (editable && lineEdit() != connectedEdit_) {
      connectedEdit_ = lineEdit();
      connect(connectedEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        auto* c = static_cast<TComboBox*>(control);
        if (!c) return;
        text_ = FromQString(text);
        host.Dispatch([c, typed = text_] { c->TypeText(typed); });
      });
    }
    if (Changed(items_, combo.Items.Lines())) {
      clear();
      addItems(ToQStrings(items_));
      // Refilling the list also changes the edit part, so the cached text no longer describes the
      // widget.
      text_.clear();
    }
    // Choosing an item rewrites the edit part; the text the component holds goes back in, with
    // the caret where the user had it.
    int caret = editable ? lineEdit()->cursorPosition() : 0;
    bool rewrite = false;
    // clear() and addItems() move the current index, so this runs after them. An index of -1
    // chooses no entry.
    if (currentIndex() != combo.ItemIndex()) {
      setCurrentIndex(combo.ItemIndex());
      rewrite = true;
    }
    if (editable && (rewrite || combo.Text() != text_)) {
      // The blocker on the combo box does not cover its line edit, which is an object with signals
      // of its own.
      QSignalBlocker blockEdit(lineEdit());
      text_ = combo.Text();
      QString want = ToQString(text_);
      if (lineEdit()->text() != want) {
        setEditText(want);
        // The caret is held within the new text: one at 4 goes to 2 when the text becomes "ab".
        lineEdit()->setCursorPosition(std::min(caret, static_cast<int>(want.size())));
      }
    }
    if (maxVisibleItems() != combo.DropDownCount) setMaxVisibleItems(std::max(1, combo.DropDownCount));
  }

 private:
  std::vector<std::string> items_;
  std::string text_;
  QLineEdit* connectedEdit_ = nullptr;
};

// A click on an item chooses it (firing OnClick); so does moving the current item with the keys
// in a single-selection list.
class ListBoxView : public ViewWidget<QListWidget> {
 public:
  ListBoxView(HostImpl& h, TListBox& c, QWidget* parent) : ViewWidget<QListWidget>(h, c, parent) {
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
      auto* list = static_cast<TListBox*>(control);
      // Skips changes made by a mouse press, which mousePressEvent reports itself, and the row the
      // component already has. In a multiple-selection list, moving the current row chooses
      // nothing.
      if (!list || pressing_ || list->MultiSelect || row < 0 || row == list->ItemIndex()) return;
      host.Dispatch([list, row] { list->ChooseItem(row); });
    });
  }
  void Sync() override {
    SyncControl(QPalette::Base);
    QSignalBlocker block(this);
    auto& list = *static_cast<TListBox*>(control);
    if (Changed(items_, list.Items.Lines())) {
      clear();
      addItems(ToQStrings(items_));
    }
    SelectionMode mode = list.MultiSelect ? MultiSelection : SingleSelection;
    if (selectionMode() != mode) setSelectionMode(mode);
    if (list.MultiSelect) {
      // NoUpdate moves the current row without touching the selection, which the loop below then
      // sets item by item.
      if (currentRow() != list.ItemIndex()) setCurrentRow(list.ItemIndex(), QItemSelectionModel::NoUpdate);
      for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected() != list.Selected(i)) item(i)->setSelected(list.Selected(i));
    } else if (currentRow() != list.ItemIndex()) {
      // With no item chosen, Clear also removes the highlight of the old row.
      setCurrentRow(list.ItemIndex(), list.ItemIndex() < 0 ? QItemSelectionModel::Clear
                                                          : QItemSelectionModel::ClearAndSelect);
    }
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // The base class may change the current row during this call. The flag keeps currentRowChanged
    // quiet, so one press gives one ChooseItem, sent below.
    pressing_ = true;
    QListWidget::mousePressEvent(e);
    pressing_ = false;
    int row = indexAt(e->position().toPoint()).row();
    auto* list = static_cast<TListBox*>(control);
    // Sent even for the row that is already current, so clicking it again still reaches the
    // component. A press below the last item has row -1 and chooses nothing.
    if (list && row >= 0 && e->button() == Qt::LeftButton) host.Dispatch([list, row] { list->ChooseItem(row); });
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QListWidget::mouseDoubleClickEvent(e);
    if (TControl* c = control; c && e->button() == Qt::LeftButton) host.Dispatch([c] { c->DblClick(); });
  }

 private:
  std::vector<std::string> items_;
  bool pressing_ = false;
};

// A string grid. The first fixed row shows in the column header and the first fixed column in
// the row header, so they stay in place while the cells scroll; further fixed rows and columns
// are grey cells that cannot be chosen.
class StringGridView : public ViewWidget<QTableWidget> {
 public:
  StringGridView(HostImpl& h, TStringGrid& c, QWidget* parent) : ViewWidget<QTableWidget>(h, c, parent) {
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    // The table counts without the headers, so the fixed row and column held there are added back:
    // with one of each, table cell row 1, column 2 is the component's row 2, column 3.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
      auto* g = Grid();
      if (!g || row < 0 || col < 0) return;
      int c = col + fixedCol_, r = row + fixedRow_;
      // The component is already at this cell, so there is nothing to select.
      if (c == g->Col() && r == g->Row()) return;
      host.Dispatch([g, c, r] { g->SelectCell(c, r); });
    });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      auto* g = Grid();
      if (!g) return;
      int c = item->column() + fixedCol_, r = item->row() + fixedRow_;
      std::string text = FromQString(item->text());
      size_t index = static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
      // Updates the cache before the dispatch, so that the next Sync rewrites the cell only if a
      // handler changed its text.
      if (index < cells_.size()) cells_[index] = text;
      host.Dispatch([g, c, r, text] { g->EditCell(c, r, text); });
    });
    connect(this, &QTableWidget::cellClicked, this, [this] {
      if (TControl* c = control) host.Dispatch([c] { c->Click(); });
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] {
      if (TControl* c = control) host.Dispatch([c] { c->DblClick(); });
    });
    // Column widths the user drags go into ColWidths.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
      auto* g = Grid();
      size_t c = static_cast<size_t>(col + fixedCol_);
      // Widths set by Sync are not the user's, and a column beyond the end of ColWidths has
      // nowhere to be stored.
      if (g && !host.syncing && c < g->ColWidths.size()) g->ColWidths[c] = width;
    });
  }
  void Sync() override {
    SyncControl(QPalette::Base);
    // itemChanged fires for each cell text written below and would otherwise come back as an edit
    // by the user.
    QSignalBlocker block(this);
    QSignalBlocker blockHeader(horizontalHeader());
    auto& g = *Grid();
    // At most one row and one column go into the headers. With FixedRows = 2, fr is 1: row 0 is
    // the header and row 1 is an ordinary table row with grey cells.
    int fr = std::min(g.FixedRows, 1), fc = std::min(g.FixedCols, 1);
    int cols = g.ColCount(), rows = g.RowCount();
    bool reshaped = cols != cols_ || rows != rows_ || fr != fixedRow_ || fc != fixedCol_ || g.FixedRows != fixedRows_ ||
                    g.FixedCols != fixedCols_;
    if (reshaped) {
      cols_ = cols, rows_ = rows, fixedRow_ = fr, fixedCol_ = fc;
      fixedRows_ = g.FixedRows, fixedCols_ = g.FixedCols;
      setColumnCount(cols - fc);
      setRowCount(rows - fr);
      horizontalHeader()->setVisible(fr > 0);
      verticalHeader()->setVisible(fc > 0);
      // The cache covers the whole grid, header cells included, so its indexes use the component's
      // columns and rows.
      cells_.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), std::string());
    }
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const std::string& text = g.Cells[c][r];
        std::string& cached = cells_[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)];
        // After a reshape every cell is written, even an empty one: the emptied cache would make
        // it look done, while a Qt header section without an item shows its number instead of
        // nothing.
        if (!reshaped && text == cached) continue;
        cached = text;
        WriteCell(g, c, r, ToQString(text));
      }
    // Widths and heights.
    for (int c = 0; c < cols && c < static_cast<int>(g.ColWidths.size()); ++c) {
      int w = g.ColWidths[static_cast<size_t>(c)];
      if (c < fc) {
        // The first fixed column's width is the width of the row header. setFixedWidth sets the
        // maximum too, so the maximum tells which width was last written.
        if (verticalHeader()->maximumWidth() != w) verticalHeader()->setFixedWidth(w);
      } else if (columnWidth(c - fc) != w) {
        setColumnWidth(c - fc, w);
      }
    }
    if (verticalHeader()->defaultSectionSize() != g.DefaultRowHeight) {
      // Lowers the style's least row height first, so that a small DefaultRowHeight is allowed.
      verticalHeader()->setMinimumSectionSize(1);
      verticalHeader()->setDefaultSectionSize(g.DefaultRowHeight);
      horizontalHeader()->setFixedHeight(g.DefaultRowHeight);
    }
    // Options.
    EditTriggers edit = (g.Options & goEditing) ? (DoubleClicked | EditKeyPressed | AnyKeyPressed) : NoEditTriggers;
    if (editTriggers() != edit) setEditTriggers(edit);
    SelectionBehavior behavior = (g.Options & goRowSelect) ? SelectRows : SelectItems;
    if (selectionBehavior() != behavior) setSelectionBehavior(behavior);
    SelectionMode mode = (g.Options & goRangeSelect) ? ContiguousSelection : SingleSelection;
    if (selectionMode() != mode) setSelectionMode(mode);
    // Qt has one switch for both directions, so either option turns on all the grid lines.
    bool lines = g.Options & (goVertLine | goHorzLine);
    if (showGrid() != lines) setShowGrid(lines);
    QHeaderView::ResizeMode resize = (g.Options & goColSizing) ? QHeaderView::Interactive : QHeaderView::Fixed;
    if (reshaped || resize != resize_) {
      resize_ = resize;
      horizontalHeader()->setSectionResizeMode(resize);
    }
    // The current cell.
    int row = g.Row() - fr, col = g.Col() - fc;
    // A current cell inside a header has no place in the table, so the table's own is left as it
    // was. The comparison avoids resetting a selected range at every Sync.
    if (row >= 0 && col >= 0 && row < rowCount() && col < columnCount() && (currentRow() != row || currentColumn() != col))
      setCurrentCell(row, col);
  }

 private:
  TStringGrid* Grid() const { return static_cast<TStringGrid*>(control); }

  // The fixed corner cell, where the two headers meet: a plain-text label laid over the table's
  // corner button (which draws no text), aligned as the column headings are.
  QLabel* Corner() {
    // Made on first use and then kept. The label belongs to the button, or to the table if no
    // button is found, and is deleted with it.
    if (corner_) return corner_;
    // Qt's table view keeps its corner button as a direct child; searching deeper could find a
    // button inside some other child.
    QWidget* button = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    corner_ = new QLabel(button ? button : this);
    corner_->setObjectName(QStringLiteral("gridCorner"));
    corner_->setTextFormat(Qt::PlainText);
    corner_->setAlignment(horizontalHeader()->defaultAlignment());
    corner_->setIndent(style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this));
    // Clicks pass through the label to what lies below it.
    corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (button) {
      // The layout stretches the label over the button and follows it when the headers change
      // size.
      auto* layout = new QHBoxLayout(button);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(corner_);
    }
    return corner_;
  }

  void WriteCell(const TStringGrid& g, int c, int r, const QString& text) {
    int fr = fixedRow_, fc = fixedCol_;
    // The corner has to be tested first, since it also meets the conditions for the column header
    // and the row header below. Both c and r are the component's indexes; fc and fr are taken off
    // to get the table's.
    if (r < fr && c < fc) {
      Corner()->setText(text);
      return;
    }
    if (r < fr) {
      SetItemText(horizontalHeaderItem(c - fc), text, [&](QTableWidgetItem* i) { setHorizontalHeaderItem(c - fc, i); });
      return;
    }
    if (c < fc) {
      SetItemText(verticalHeaderItem(r - fr), text, [&](QTableWidgetItem* i) { setVerticalHeaderItem(r - fr, i); });
      return;
    }
    // The table starts without items; one is made at the first write to a cell, and setItem hands
    // it to the table.
    QTableWidgetItem* it = item(r - fr, c - fc);
    if (!it) {
      it = new QTableWidgetItem;
      if (r < g.FixedRows || c < g.FixedCols) {
        // Enabled but neither selectable nor editable, so the cell draws normally and cannot be
        // chosen.
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(ToQColor(clBtnFace));
      }
      setItem(r - fr, c - fc, it);
    }
    it->setText(text);
  }
  template <class Install>
  static void SetItemText(QTableWidgetItem* it, const QString& text, Install install) {
    // An existing header item is reused. A new one gets its text before `install` passes it to the
    // table, which then owns it.
    if (it)
      it->setText(text);
    else
      install(new QTableWidgetItem(text));
  }

  // The counts start at -1, which no real grid has, so the first Sync always takes the reshape
  // path.
  int cols_ = -1, rows_ = -1, fixedRow_ = 0, fixedCol_ = 0, fixedRows_ = -1, fixedCols_ = -1;
  QHeaderView::ResizeMode resize_ = QHeaderView::Interactive;
  std::vector<std::string> cells_;  // row-major, as last written
  QLabel* corner_ = nullptr;
};

// ---- bars ----------------------------------------------------------------------------------------

// The range follows the classic bar: with a PageSize the highest position is Max - PageSize + 1.
class ScrollBarView : public ViewWidget<QScrollBar> {
 public:
  ScrollBarView(HostImpl& h, TScrollBar& c, QWidget* parent) : ViewWidget<QScrollBar>(h, c, parent) {
    // Qt reports the action just before the value changes, so code_ is ready when valueChanged
    // follows and says what kind of scrolling it was.
    connect(this, &QScrollBar::actionTriggered, this, [this](int action) { code_ = CodeOf(action); });
    connect(this, &QScrollBar::valueChanged, this, [this](int value) { Scroll(code_, value); });
    // Letting go of the slider sends a closing scEndScroll with the value reached, even if it did
    // not change.
    connect(this, &QScrollBar::sliderReleased, this, [this] { Scroll(scEndScroll, value()); });
  }
  void Sync() override {
    SyncControl(QPalette::NoRole);
    QSignalBlocker block(this);
    auto& bar = *static_cast<TScrollBar*>(control);
    Qt::Orientation o = bar.Kind == sbHorizontal ? Qt::Horizontal : Qt::Vertical;
    if (orientation() != o) setOrientation(o);
    // Min 0, Max 100 and PageSize 10 give 100 - 9 = 91. A PageSize of 0 or 1 takes nothing off,
    // and a page larger than the range leaves Min as the only position.
    int max = std::max(bar.Min(), bar.Max() - std::max(bar.PageSize - 1, 0));
    if (minimum() != bar.Min() || maximum() != max) setRange(bar.Min(), max);
    if (singleStep() != bar.SmallChange) setSingleStep(bar.SmallChange);
    // Without a PageSize, a click beside the slider moves by LargeChange.
    int page = bar.PageSize > 0 ? bar.PageSize : bar.LargeChange;
    if (pageStep() != page) setPageStep(page);
    if (value() != bar.Position()) setValue(bar.Position());
  }

 private:
  static TScrollCode CodeOf(int action) {
    switch (action) {
      case SliderSingleStepAdd: return scLineDown;
      case SliderSingleStepSub: return scLineUp;
      case SliderPageStepAdd: return scPageDown;
      case SliderPageStepSub: return scPageUp;
      case SliderToMinimum: return scTop;
      case SliderToMaximum: return scBottom;
      case SliderMove: return scTrack;
      default: return scPosition;
    }
  }
  void Scroll(TScrollCode code, int value) {
    // The code serves one change only. A value that changes without a reported action is then sent
    // as scPosition.
    code_ = scPosition;
    if (auto* bar = static_cast<TScrollBar*>(control)) host.Dispatch([bar, code, value] { bar->Scroll(code, value); });
  }
  TScrollCode code_ = scPosition;
};

// The simple text alone, or the panels side by side, each as wide as its Width.
class StatusBarView : public ViewWidget<QFrame> {
 public:
  StatusBarView(HostImpl& h, TStatusBar& c, QWidget* parent) : ViewWidget<QFrame>(h, c, parent) {}
  void Sync() override {
    SyncControl(QPalette::Window);
    auto& bar = *static_cast<TStatusBar*>(control);
    std::vector<TStatusPanel> want;
    // The simple text is treated as a single panel as wide as the bar, so the code below serves
    // both modes.
    if (bar.SimplePanel)
      want.push_back({bar.SimpleText, width()});
    else
      want = bar.Panels;
    // Labels are added and removed at the end only, and texts_ goes with them, so index i means
    // the same panel in both. Deleting a label also takes it out of the bar.
    while (labels_.size() > want.size()) {
      delete labels_.back();
      labels_.pop_back();
      texts_.pop_back();
    }
    while (labels_.size() < want.size()) {
      auto* label = new QLabel(this);
      label->setTextFormat(Qt::PlainText);
      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      label->show();
      labels_.push_back(label);
      // An empty entry matches the new label's empty text, so an empty panel needs no write.
      texts_.emplace_back();
    }
    int x = 0;
    for (size_t i = 0; i < want.size(); ++i) {
      if (want[i].Text != texts_[i]) {
        texts_[i] = want[i].Text;
        labels_[i]->setText(ToQString(texts_[i]));
      }
      // Each panel starts where the one before it ends: widths 100 and 50 put the third at x =
      // 150. The last is not stretched to the bar's edge.
      QRect r(x, 0, std::max(0, want[i].Width), height());
      if (labels_[i]->geometry() != r) labels_[i]->setGeometry(r);
      x += want[i].Width;
    }
  }

 private:
  std::vector<QLabel*> labels_;
  std::vector<std::string> texts_;
};

// Controls of classes the host does not know: a plain widget that gets the mouse (and holds
// children for a windowed control).
class PlainView : public MouseWidget<QWidget> {
 public:
  PlainView(HostImpl& h, TControl& c, QWidget* parent) : MouseWidget<QWidget>(h, c, parent) {}
  // Only a windowed control can have children, so any other one offers no area for them.
  QWidget* ChildArea() override { return dynamic_cast<TWinControl*>(control) ? this : nullptr; }
  void Sync() override { SyncControl(QPalette::NoRole); }
};

}  // namespace

// ---- the form's inside ---------------------------------------------------------------------------

ClientView::ClientView(HostImpl& h, TForm& form, QWidget* parent) : MouseWidget<QWidget>(h, form, parent) {}

// Only the look is written. The form's position, size, visibility and enabled state are not
// handled here, so this must not become a SyncControl call, which would place the client area at
// the form's Left and Top.
void ClientView::Sync() { SyncLook(QPalette::Window); }

// Makes the view for a control as a child of `parent`; the View constructor registers it with the
// host. The result is never null, since a class without a view of its own gets a PlainView.
// Nothing is synced here: the new widget shows its component's state only after a Sync.
View* MakeView(HostImpl& host, TControl& c, QWidget* parent) {
  // A GL view whose context cannot be made gets a plain widget below: it still takes the mouse.
  if (auto* x = dynamic_cast<gl::TGLView*>(&c))
    if (View* v = MakeGLView(host, *x, parent)) return v;
  View* v;
  // The first cast that fits wins, so a class derived from another one in this chain has to stand
  // before it, or it would get its base's view. A new view class needs its place chosen by the
  // same rule.
  if (auto* x = dynamic_cast<TImage*>(&c))
    v = new ImageView(host, *x, parent);
  else if (auto* x = dynamic_cast<TSpeedButton*>(&c))
    v = new SpeedButtonView(host, *x, parent);
  else if (auto* x = dynamic_cast<TLabel*>(&c))
    v = new LabelView(host, *x, parent);
  else if (auto* x = dynamic_cast<TButton*>(&c))
    v = new ButtonView(host, *x, parent);
  else if (auto* x = dynamic_cast<TMemo*>(&c))
    v = new MemoView(host, *x, parent);
  else if (auto* x = dynamic_cast<TEdit*>(&c))
    v = new EditView(host, *x, parent);
  else if (auto* x = dynamic_cast<TComboBox*>(&c))
    v = new ComboBoxView(host, *x, parent);
  else if (auto* x = dynamic_cast<TListBox*>(&c))
    v = new ListBoxView(host, *x, parent);
  else if (auto* x = dynamic_cast<TCheckBox*>(&c))
    v = new CheckBoxView(host, *x, parent);
  else if (auto* x = dynamic_cast<TRadioButton*>(&c))
    v = new RadioButtonView(host, *x, parent);
  else if (auto* x = dynamic_cast<TRadioGroup*>(&c))
    v = new RadioGroupView(host, *x, parent);
  else if (auto* x = dynamic_cast<TScrollBar*>(&c))
    v = new ScrollBarView(host, *x, parent);
  else if (auto* x = dynamic_cast<TStatusBar*>(&c))
    v = new StatusBarView(host, *x, parent);
  else if (auto* x = dynamic_cast<TStringGrid*>(&c))
    v = new StringGridView(host, *x, parent);
  else if (auto* x = dynamic_cast<TGroupBox*>(&c))
    v = new GroupBoxView(host, *x, parent);
  else if (auto* x = dynamic_cast<TScrollBox*>(&c))
    v = new ScrollBoxView(host, *x, parent);
  else if (auto* x = dynamic_cast<TToolBar*>(&c))
    v = new ToolBarView(host, *x, parent);
  else if (auto* x = dynamic_cast<TPanel*>(&c))
    v = new PanelView(host, *x, parent);
  else
    v = new PlainView(host, c, parent);
  return v;
}

}  // namespace qthost
