/*
 * Checks the conversions between GBK strings, colour words, fonts, filters, shortcut texts, key
 * codes and caret offsets on one side and their Qt forms on the other. Narrow literals here hold
 * GBK bytes, while u literals hold UTF-16 and give the expected text independently of the
 * conversion under test. Where a test runs a table of cases, a failure prints the case's input.
 * The tests share no state, so they can run in any order.
 */
#include "platform/qt/text.h"

#include <gtest/gtest.h>

namespace qthost {
namespace {

QString U(const char16_t* s) { return QString::fromUtf16(s); }

TEST(QtText, GbkTextCrossesBothWays) {
  const std::string gbk = "立体几何 A|B";
  QString q = ToQString(gbk);
  EXPECT_EQ(q, U(u"立体几何 A|B"));
  EXPECT_EQ(FromQString(q), gbk);
  // A character GBK cannot hold comes back as "?".
  EXPECT_EQ(FromQString(U(u"a\u0e01b")), "a?b");
}

TEST(QtText, ColourWordsHoldRedInTheLowByte) {
  // From high to low the word's bytes are 0x00, 0x33, 0x66, 0x99, giving blue 0x33, green 0x66 and
  // red 0x99, the reverse of Qt's own RGB order.
  QColor c = ToQColor(0x00336699);
  EXPECT_EQ(c.red(), 0x99);
  EXPECT_EQ(c.green(), 0x66);
  EXPECT_EQ(c.blue(), 0x33);
  EXPECT_EQ(FromQColor(c), 0x00336699u);
}

TEST(QtText, FontSizeIsInPointsAt96PixelsPerInch) {
  draw::TFont font;
  font.Size = 9;
  font.Style = draw::fsBold | draw::fsUnderline;
  QFont f = ToQFont(font);
  // The test sets no font name, so this is the family a default TFont gives.
  EXPECT_EQ(f.family(), U(u"宋体"));
  // 9 points * 96 pixels per inch / 72 points per inch = 12 pixels.
  EXPECT_EQ(f.pixelSize(), 12);
  EXPECT_TRUE(f.bold());
  EXPECT_TRUE(f.underline());
  EXPECT_FALSE(f.italic());
}

TEST(QtText, ClassicFiltersBecomeQtNameFilters) {
  struct Case {
    std::string filter;
    QStringList want;
  } cases[] = {
      {"", {}},
      {"课件(*.qv3)|*.qv3", {U(u"课件(*.qv3) (*.qv3)")}},
      {"课件(*.qv3)|*.qv3|所有文件(*.*)|*.*", {U(u"课件(*.qv3) (*.qv3)"), U(u"所有文件(*.*) (*)")}},
      {"图片|*.bmp; *.jpg", {U(u"图片 (*.bmp *.jpg)")}},
      {"只有描述", {U(u"只有描述 (*)")}},
      // The GBK character 0x81 0x7C has "|" as its trail byte: it is no separator.
      {"\x81\x7C|*.a", {ToQString("\x81\x7C") + QStringLiteral(" (*.a)")}},
  };
  // Descriptions and patterns alternate between the bars. "*.bmp; *.jpg" loses its semicolon and
  // becomes "(*.bmp *.jpg)", "*.*" becomes "*", and a description with no pattern also gets "*".
  for (const Case& c : cases) EXPECT_EQ(ToNameFilters(c.filter), c.want) << c.filter;
}

TEST(QtText, ShortCutTextsNameKeyCombinations) {
  struct Case {
    std::string text;
    QKeyCombination want;
  } cases[] = {
      {"Ctrl+S", QKeyCombination(Qt::ControlModifier, Qt::Key_S)},
      {"Ctrl+Shift+Z", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)},
      {"Shift+Ctrl+Z", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)},
      {"Del", QKeyCombination(Qt::Key_Delete)},
      {"F5", QKeyCombination(Qt::Key_F5)},
      {"PgDn", QKeyCombination(Qt::Key_PageDown)},
      {"Alt+BkSp", QKeyCombination(Qt::AltModifier, Qt::Key_Backspace)},
      {"Ctrl++", QKeyCombination(Qt::ControlModifier, Qt::Key_Plus)},
  };
  for (const Case& c : cases) {
    QKeySequence s = ShortCutKeys(c.text);
    // Fatal, because s[0] below needs an entry. In "Ctrl++" the first plus separates and the
    // second is the key itself.
    ASSERT_EQ(s.count(), 1) << c.text;
    EXPECT_EQ(s[0], c.want) << c.text;
  }
  EXPECT_TRUE(ShortCutKeys("").isEmpty());
  EXPECT_TRUE(ShortCutKeys("Ctrl+NoSuchKey").isEmpty());
}

TEST(QtText, ShiftStateAndVirtualKeys) {
  EXPECT_EQ(ShiftState(Qt::ShiftModifier | Qt::AltModifier, Qt::RightButton), forms::ssShift | forms::ssAlt | forms::ssRight);
  EXPECT_EQ(ShiftState(Qt::ControlModifier, Qt::LeftButton | Qt::MiddleButton), forms::ssCtrl | forms::ssLeft | forms::ssMiddle);
  struct Case {
    int qt;
    uint16_t vk;
  } cases[] = {{Qt::Key_A, 'A'}, {Qt::Key_Z, 'Z'},  {Qt::Key_7, '7'},
               {Qt::Key_F1, forms::VK_F1}, {Qt::Key_F5, forms::VK_F1 + 4}, {Qt::Key_Return, forms::VK_RETURN},
               {Qt::Key_Enter, forms::VK_RETURN}, {Qt::Key_Escape, forms::VK_ESCAPE}, {Qt::Key_Left, forms::VK_LEFT},
               {Qt::Key_Delete, forms::VK_DELETE}, {Qt::Key_Space, forms::VK_SPACE}, {Qt::Key_Eacute, 0}};
  // Both Return and Enter give VK_RETURN, and a key with no counterpart, such as Key_Eacute, gives
  // 0.
  for (const Case& c : cases) EXPECT_EQ(VirtualKey(c.qt), c.vk) << c.qt;
}

TEST(QtText, CaretPositionsCountGbkBytes) {
  // "a立\n体b": in GBK a=1 byte, each character 2, and the break 2 (CR LF) in a memo's text.
  QString text = U(u"a立\n体b");
  struct Case {
    int pos;
    int bytes;
    int memoBytes;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 3, 3}, {3, 4, 5}, {4, 6, 7}, {5, 7, 8}};
  for (const Case& c : cases) {
    // Position 3 follows the break: 1 + 2 + 1 = 4 bytes in plain text, 1 + 2 + 2 = 5 in a memo.
    EXPECT_EQ(GbkOffset(text, c.pos, false), c.bytes) << c.pos;
    EXPECT_EQ(GbkOffset(text, c.pos, true), c.memoBytes) << c.pos;
    EXPECT_EQ(Utf16Position(text, c.bytes, false), c.pos) << c.pos;
    EXPECT_EQ(Utf16Position(text, c.memoBytes, true), c.pos) << c.pos;
  }
  // An offset inside a character or past the end lands on the next position.
  EXPECT_EQ(Utf16Position(text, 2, false), 2);
  EXPECT_EQ(Utf16Position(text, 99, false), 5);
}

}  // namespace
}  // namespace qthost
