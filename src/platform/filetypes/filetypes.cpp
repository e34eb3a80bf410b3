#include "platform/filetypes/filetypes.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QString>

#include "platform/core/paths.h"

namespace filetypes {

namespace {

// Types that run something when opened, or install, or point elsewhere; a type inheriting one of
// them (every script inherits application/x-executable) counts too.
constexpr const char16_t* kProgramTypes[] = {
    u"application/x-executable",       u"application/x-sharedlib",      u"application/x-object",
    u"application/x-core",             u"application/x-desktop",        u"application/x-shellscript",
    u"application/x-ms-dos-executable", u"application/x-msi",           u"application/x-java-archive",
    u"application/vnd.appimage",       u"application/vnd.debian.binary-package", u"application/x-rpm",
    u"application/vnd.flatpak",        u"application/vnd.flatpak.ref",  u"application/vnd.flatpak.repo",
    u"application/x-mswinurl",         u"text/vbscript",
};

// Office documents: word processing, spreadsheets and presentations.
constexpr const char16_t* kOfficeTypes[] = {
    u"application/msword",
    u"application/vnd.ms-excel",
    u"application/vnd.ms-powerpoint",
    u"application/rtf",
    u"text/rtf",
};
constexpr const char16_t* kOfficeTypePrefixes[] = {
    u"application/vnd.openxmlformats-officedocument.",
    u"application/vnd.oasis.opendocument.text",
    u"application/vnd.oasis.opendocument.spreadsheet",
    u"application/vnd.oasis.opendocument.presentation",
    u"application/vnd.ms-word.",
    u"application/vnd.ms-excel.",
    u"application/vnd.ms-powerpoint.",
};

// Generic containers that office formats are stored in.
constexpr const char16_t* kContainerTypes[] = {u"application/zip", u"application/x-ole-storage"};

// The type is one of `names` or inherits one.
template <size_t N>
bool InheritsAny(const QMimeType& t, const char16_t* const (&names)[N]) {
  for (const char16_t* name : names)
    if (t.inherits(QString::fromUtf16(name))) return true;
  return false;
}

bool IsProgramType(const QMimeType& t) { return InheritsAny(t, kProgramTypes); }

bool IsOfficeType(const QMimeType& t) {
  if (InheritsAny(t, kOfficeTypes)) return true;
  const QString name = t.name();
  for (const char16_t* prefix : kOfficeTypePrefixes)
    if (name.startsWith(QString::fromUtf16(prefix))) return true;
  return false;
}

// Web pages, plain text (and the text types built on it), PDF, pictures, sound, video and office
// documents. Program types are refused before this is asked.
bool IsDocumentType(const QMimeType& t) {
  const QString name = t.name();
  if (name.startsWith(u"text/") || name.startsWith(u"image/") || name.startsWith(u"audio/") ||
      name.startsWith(u"video/"))
    return true;
  if (t.inherits(QStringLiteral("application/xhtml+xml")) || t.inherits(QStringLiteral("application/pdf"))) return true;
  return IsOfficeType(t);
}

// The type the name gives; application/octet-stream when the name gives none.
bool NamesNoType(const QMimeType& t) { return !t.isValid() || t.isDefault(); }

}  // namespace

bool IsOpenableDocument(const std::string& gbkPath) {
  const QString path = QFile::decodeName(QByteArray::fromStdString(core::ToNativePath(gbkPath)));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.peek(2);
  if (head.startsWith("#!")) return false;  // the kernel runs it with the named interpreter

  static const QMimeDatabase db;
  const QMimeType byContent = db.mimeTypeForFile(QFileInfo(path), QMimeDatabase::MatchContent);
  const QMimeType byName = db.mimeTypeForFile(QFileInfo(path), QMimeDatabase::MatchExtension);
  if (IsProgramType(byContent) || IsProgramType(byName)) return false;
  // A name that gives a type must give a document type: the opener may choose by the name.
  const bool nameGivesType = !NamesNoType(byName);
  if (nameGivesType && !IsDocumentType(byName)) return false;
  if (IsDocumentType(byContent)) return true;
  if (InheritsAny(byContent, kContainerTypes)) return nameGivesType && IsOfficeType(byName);
  if (byContent.inherits(QStringLiteral("application/x-zerosize"))) return nameGivesType;
  return false;
}

}  // namespace filetypes
