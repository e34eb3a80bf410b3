// The courseware named by the page: its name resolved against the page's address, then opened
// from a local path or downloaded into a private temporary file and opened from there.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/core/files.h"
#include "platform/core/gbk.h"
#include "platform/core/paths.h"
#include "webplayer/webplayer_form.h"

namespace webplayer {

namespace {

constexpr char kBusy[] = "课件正在下载";
constexpr char kLocalRefused[] = "网页上的课件只能从网络打开";
constexpr char kNoTempFile[] = "无法建立临时文件";
constexpr char kFilePrefix[] = "file://";

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// The position after the last '/' or '\' of a GBK text (a trail byte may be '\'); npos when none.
size_t AfterLastSeparator(std::string_view s) {
  size_t after = std::string_view::npos;
  for (size_t i = 0; i < s.size(); i += core::GbkCharLength(s, i))
    if (s[i] == '/' || s[i] == '\\') after = i + 1;
  return after;
}

// A private file for one download, made empty; "" when it cannot be made. Its GBK path.
std::string NewDownloadFile() {
  const std::string& dir = core::PrivateTempDir();
  if (dir.empty()) return {};
  std::string pattern = core::ToNativePath(core::JoinPath(dir, "download-XXXXXX"));
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  close(fd);
  return core::FromNativePath(pattern);
}

}  // namespace

std::string ProgressText(int64_t received, int64_t total) {
  return "已经收到课件信息" + std::to_string(received) + "字节,总共" + std::to_string(total) + "字节";
}

bool IsWebPage(const std::string& address) {
  return StartsWithNoCase(address, "http:") || StartsWithNoCase(address, "https:");
}

ResolvedName ResolveName(const std::string& caption, const std::string& name) {
  std::string path = name;
  if (!caption.empty()) {
    const size_t after = AfterLastSeparator(caption);
    if (after != std::string_view::npos) path = caption.substr(0, after) + name;
  }
  // Blanks written as %20; no other escape is decoded.
  std::string decoded;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path.compare(i, 3, "%20") == 0) {
      decoded += ' ';
      i += 2;
    } else {
      decoded += path[i];
    }
  }
  const size_t start = std::min(decoded.find_first_not_of(' '), decoded.size());
  const std::string_view head = std::string_view(decoded).substr(start, 4);
  if (head == "http" || head == "HTTP" || head == "Http") return {true, decoded};
  if (StartsWithNoCase(caption, kFilePrefix) && StartsWithNoCase(decoded, kFilePrefix))
    decoded.erase(0, std::string_view(kFilePrefix).size());
  return {false, decoded};
}

PutResult TTavo3dX::PutFileName(const std::string& gbk) {
  if (download_.Running()) return PutResult::Error(kBusy);
  const ResolvedName resolved = ResolveName(Caption, gbk);
  const std::string& page = pageAddress.empty() ? Caption : pageAddress;
  if (!resolved.download) {
    if (IsWebPage(page)) return PutResult::Error(kLocalRefused);
    return Open(resolved.target);
  }
  return DownloadAndOpen(resolved.target);
}

PutResult TTavo3dX::DownloadAndOpen(const std::string& address) {
  const std::string file = NewDownloadFile();
  if (file.empty()) return PutResult::Error(kNoTempFile);
  // The window may go while the transfer runs: then nothing of it is touched afterwards.
  const std::shared_ptr<bool> alive = alive_;
  net::DownloadEvents events;
  // The transfer's events come while the put waits, outside any handler: the label is shown at once.
  auto show = [this](std::string text) {
    Label1->Caption = std::move(text);
    Label1->Update();
  };
  events.connected = [show] { show(kConnected); };
  events.progress = [show](int64_t received, int64_t total) { show(ProgressText(received, total)); };
  download_.maxBytes = maxDownloadBytes;
  const net::DownloadResult got = download_.Get(address, core::ToNativePath(file), events);
  if (!*alive) {
    core::RemoveFile(file);
    return PutResult::Error(got.error);
  }
  PutResult result;
  switch (got.status) {
    case net::DownloadStatus::ok:
      Label1->Caption = kOpening;
      result = Open(file);
      break;
    case net::DownloadStatus::httpError:
    case net::DownloadStatus::tooLarge:
      Label1->Caption = kNetworkFailed;
      Message(kNetworkFailed);
      break;
    case net::DownloadStatus::invalidHost:
      Label1->Caption = kNetworkFailed;
      Message(kNetworkFailed);
      result = PutResult::Error(got.error);
      break;
    case net::DownloadStatus::failed:
      result = PutResult::Error(got.error);
      break;
  }
  core::RemoveFile(file);
  return result;
}

}  // namespace webplayer
