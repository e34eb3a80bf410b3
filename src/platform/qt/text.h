// Conversions between the components' values and Qt's: GBK text and QString, colour words and
// QColor, fonts, the classic file-dialog filter, shift states, key codes and shortcut texts, and
// caret positions (GBK byte offsets against UTF-16 positions).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QString>
#include <QStringList>

#include "platform/draw/types.h"
#include "platform/forms/types.h"

namespace qthost {

QString ToQString(std::string_view gbk);
std::string FromQString(const QString& text);

QColor ToQColor(draw::TColor color);
draw::TColor FromQColor(const QColor& color);

// A widget font: the face, Size points at 96 pixels per inch (as pixels, so the screen's own
// resolution does not change the layout) and the style bits.
QFont ToQFont(const draw::TFont& font);

// "描述|*.a;*.b|描述|*.c" -> {"描述 (*.a *.b)", "描述 (*.c)"}: Qt's name filters, one per pair.
// "*.*" (every file) becomes "*"; a description without a pattern matches every file.
QStringList ToNameFilters(std::string_view filter);

// ssShift/ssCtrl/ssAlt from the modifiers, ssLeft/ssRight/ssMiddle from the buttons.
forms::TShiftState ShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = {});

// The virtual key code of a Qt key (letters and digits as their upper-case ASCII codes); 0 for
// keys without one.
uint16_t VirtualKey(int qtKey);

// The key combination of a menu item's ShortCut text ("Ctrl+S", "Shift+Ctrl+Z", "Del", "F5",
// "PgDn"); an empty sequence when the text is empty or names no key.
QKeySequence ShortCutKeys(const std::string& shortCut);

// Caret positions: the GBK byte offset of UTF-16 position `pos` in `text`, and back (the first
// position whose offset reaches `bytes`). With crlf, each "\n" counts as the two bytes of CR LF, as
// in a memo's Text().
int GbkOffset(const QString& text, int pos, bool crlf);
int Utf16Position(const QString& text, int bytes, bool crlf);

}  // namespace qthost
