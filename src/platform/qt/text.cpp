/*
 * Converts values between the components and Qt: GBK text, colours, fonts, file filters, shift
 * states, key codes, shortcuts and caret positions. The functions hold no state. ToQString and
 * FromQString carry the text for the others. The two caret functions rest on FromQString, since a
 * byte offset is the length of the converted text before it, and Utf16Position searches with
 * GbkOffset, so both directions agree.
 */
#include "platform/qt/text.h"

#include "platform/core/gbk.h"
#include "platform/draw/canvas.h"
#include "platform/forms/dialogs.h"

namespace qthost {

QString ToQString(std::string_view gbk) { return QString::fromStdU16String(core::GbkToUtf16(gbk)); }

std::string FromQString(const QString& text) {
  return core::Utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                              static_cast<size_t>(text.size())));
}

QColor ToQColor(draw::TColor color) {
  return QColor(draw::GetRValue(color), draw::GetGValue(color), draw::GetBValue(color));
}

draw::TColor FromQColor(const QColor& color) { return draw::RGB(color.red(), color.green(), color.blue()); }

QFont ToQFont(const draw::TFont& font) {
  QFont f(ToQString(font.Name));
  f.setPixelSize(draw::FontPixelHeight(font));  // |Height| when set, as on the canvases
  f.setBold(font.Style & draw::fsBold);
  f.setItalic(font.Style & draw::fsItalic);
  f.setUnderline(font.Style & draw::fsUnderline);
  f.setStrikeOut(font.Style & draw::fsStrikeOut);
  return f;
}

QStringList ToNameFilters(std::string_view filter) {
  QStringList out;
  for (const forms::TFileFilter& f : forms::ParseFileFilter(std::string(filter))) {
    QStringList masks;
    for (const std::string& mask : f.Masks) masks << (mask == "*.*" ? QStringLiteral("*") : ToQString(mask));
    if (masks.isEmpty()) masks << QStringLiteral("*");
    out << ToQString(f.Description) + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out;
}

forms::TShiftState ShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  forms::TShiftState s = 0;
  if (modifiers & Qt::ShiftModifier) s |= forms::ssShift;
  if (modifiers & Qt::ControlModifier) s |= forms::ssCtrl;
  if (modifiers & Qt::AltModifier) s |= forms::ssAlt;
  if (buttons & Qt::LeftButton) s |= forms::ssLeft;
  if (buttons & Qt::RightButton) s |= forms::ssRight;
  if (buttons & Qt::MiddleButton) s |= forms::ssMiddle;
  return s;
}

uint16_t VirtualKey(int qtKey) {
  // Qt gives A to Z and 0 to 9 their ASCII codes, so these pass through unchanged: Key_A is 0x41.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<uint16_t>(qtKey);
  // Relies on both ranges of function keys being consecutive: Key_F5 lies four after Key_F1 and
  // gives VK_F1 + 4.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<uint16_t>(forms::VK_F1 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Backspace: return forms::VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return forms::VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return forms::VK_RETURN;
    case Qt::Key_Shift: return forms::VK_SHIFT;
    case Qt::Key_Control: return forms::VK_CONTROL;
    case Qt::Key_Alt: return forms::VK_MENU;
    case Qt::Key_Escape: return forms::VK_ESCAPE;
    case Qt::Key_Space: return forms::VK_SPACE;
    case Qt::Key_PageUp: return forms::VK_PRIOR;
    case Qt::Key_PageDown: return forms::VK_NEXT;
    case Qt::Key_End: return forms::VK_END;
    case Qt::Key_Home: return forms::VK_HOME;
    case Qt::Key_Left: return forms::VK_LEFT;
    case Qt::Key_Up: return forms::VK_UP;
    case Qt::Key_Right: return forms::VK_RIGHT;
    case Qt::Key_Down: return forms::VK_DOWN;
    case Qt::Key_Insert: return forms::VK_INSERT;
    case Qt::Key_Delete: return forms::VK_DELETE;
    default: return 0;
  }
}

QKeySequence ShortCutKeys(const std::string& shortCut) {
  if (shortCut.empty()) return {};
  QString text = ToQString(shortCut);
  // Key names of the classic shortcut texts that Qt spells differently.
  int plus = text.size() > 1 ? static_cast<int>(text.lastIndexOf(QLatin1Char('+'), text.size() - 2)) : -1;
  // The search for the last plus leaves out the final character, so a plus that is itself the key
  // survives: "Ctrl++" gives plus = 4 and the key "+". Without a modifier plus is -1, and the
  // whole text is the key.
  QString key = text.mid(plus + 1);
  if (key.compare(QLatin1String("PgDn"), Qt::CaseInsensitive) == 0) key = QStringLiteral("PgDown");
  if (key.compare(QLatin1String("BkSp"), Qt::CaseInsensitive) == 0) key = QStringLiteral("Backspace");
  QKeySequence seq = QKeySequence::fromString(text.left(plus + 1) + key, QKeySequence::PortableText);
  // A text that names several combinations in a row, or a key Qt does not know, counts as no
  // shortcut.
  if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown) return {};
  return seq;
}

int GbkOffset(const QString& text, int pos, bool crlf) {
  // Converts the text before pos and measures it: in "中a文", pos 2 has "中a" before it and gives 3
  // bytes. With crlf, pos 2 in "a\nb" gives 2 + 1 = 3.
  QString head = text.left(pos);
  int bytes = static_cast<int>(FromQString(head).size());
  return crlf ? bytes + static_cast<int>(head.count(QLatin1Char('\n'))) : bytes;
}

int Utf16Position(const QString& text, int bytes, bool crlf) {
  // Offsets grow with the position: search for the first position that reaches `bytes`.
  int lo = 0, hi = static_cast<int>(text.size());
  // In "中a" the offsets are 0, 2 and 3, so 1 byte, which falls inside the first character, gives
  // position 1. A count beyond the end gives text.size().
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (GbkOffset(text, mid, crlf) < bytes)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace qthost
