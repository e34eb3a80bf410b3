/*
 * Maps message-box flags to the answers their buttons give and picks the default one, which is
 * looked up in that same list.
 */
#include "platform/forms/types.h"

namespace forms {

int MessageBoxButtons(unsigned flags, int answers[3]) {
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
      answers[0] = IDOK, answers[1] = IDCANCEL;
      return 2;
    case MB_ABORTRETRYIGNORE:
      answers[0] = IDABORT, answers[1] = IDRETRY, answers[2] = IDIGNORE;
      return 3;
    case MB_YESNOCANCEL:
      answers[0] = IDYES, answers[1] = IDNO, answers[2] = IDCANCEL;
      return 3;
    case MB_YESNO:
      answers[0] = IDYES, answers[1] = IDNO;
      return 2;
    case MB_RETRYCANCEL:
      answers[0] = IDRETRY, answers[1] = IDCANCEL;
      return 2;
    default:
      answers[0] = IDOK;
      return 1;
  }
}

int DefaultMessageBoxAnswer(unsigned flags) {
  int answers[3];
  int count = MessageBoxButtons(flags, answers);
  // The default-button bits give a zero-based index: MB_YESNO with MB_DEFBUTTON2 is 0x104, so 1
  // and IDNO.
  int which = static_cast<int>((flags & MB_DEFMASK) >> 8);
  return answers[which < count ? which : 0];
}

}  // namespace forms
