// The web player control's window: the stand-alone player's window (player::TForm1) embedded in a
// page. The page's script sets its caption to the page's address and then names the courseware,
// which the window loads from a local file or downloads over HTTP, and plays.
//
// Where it differs from the stand-alone player: an ordinary window that its container sizes, with
// the drawing surface made at creation and no 退出课件 in the popup; the reader refuses a document
// with another header or a newer version (the courseware that was playing stays); 关闭 does
// nothing (only the container ends the control); 打开 opens only http, https and mailto addresses;
// deactivation stops the clock and the animation.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/download.h"
#include "player/player_form.h"

namespace webplayer {

// Where a newer web player can be had, named in the newer-version message: the registry's value
// kUpgradeValue under kSettingsKey, or kUpgradeAddress when it holds none.
inline constexpr char kUpgradeAddress[] = "http://www.tavo3d.com/";
inline constexpr char kSettingsKey[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Tavo3d\\Tavo3dProj1";
inline constexpr char kUpgradeValue[] = "UpgradeAddress";
std::string UpgradeAddress();

// The reader's messages.
inline constexpr char kWrongFormat[] = "文件格式不对";
std::string NewerVersionMessage();  // "你现在打开的课件版本高于网络插件版本，请到" + UpgradeAddress() + "升级你的网络插件"

// The download's label texts and its failure message.
inline constexpr char kConnected[] = "已经连接";
inline constexpr char kOpening[] = "打开课件";
inline constexpr char kNetworkFailed[] = "网络连接失败";
std::string ProgressText(int64_t received, int64_t total);  // 已经收到课件信息<n>字节,总共<m>字节

// What a courseware name resolves to against the page's caption: a web address to download or a
// local path to open (both GBK).
struct ResolvedName {
  bool download = false;
  std::string target;
};
// The caption cut after its last '/' or '\' followed by the name (the name alone when the caption
// is empty or has no separator), every "%20" decoded to a blank; an address when it begins
// (after leading blanks) with "http", "HTTP" or "Http"; otherwise a path, from which a caption's
// leading "file://" is dropped.
ResolvedName ResolveName(const std::string& caption, const std::string& name);

// Whether a page address is a web address (http: or https:, in any case).
bool IsWebPage(const std::string& address);

// The outcome of a property put: ok, or an exception with its message text (GBK).
struct PutResult {
  bool ok = true;
  std::string message;
  static PutResult Ok() { return {}; }
  static PutResult Error(std::string text) { return {false, std::move(text)}; }
};

class TTavo3dX : public player::TForm1 {
 public:
  explicit TTavo3dX(forms::TComponent* AOwner);
  // Aborts a running download; the put that waits for it then returns without touching the window.
  ~TTavo3dX() override;

  // The page's true address as the container knows it; the caption stands for it while empty.
  std::string pageAddress;
  // Bodies above this size fail as a network failure.
  int64_t maxDownloadBytes = net::kMaxBodyBytes;

  // ---- properties ------------------------------------------------------------------------------
  void PutCaption(const std::string& gbk) { Caption = gbk; }
  const std::string& GetCaption() const { return Caption; }
  // Loads the courseware `gbk` names, resolved against the caption: downloaded (the put waits for
  // the transfer while messages flow) or opened from a local path. From a web page only web
  // addresses load. A document that cannot be loaded leaves the courseware that was playing.
  PutResult PutFileName(const std::string& gbk);

  // ---- life cycle ------------------------------------------------------------------------------
  void ActiveFormCreate(forms::TObject* Sender);
  // The window loses the activation: the clock and the animation stop, nothing else changes.
  void ActiveFormDeactivate(forms::TObject* Sender);
  // Frees the run copy and aborts a running download.
  void ActiveFormDestroy(forms::TObject* Sender);

  // Loads the local courseware at `path` (GBK) and draws it on a new 800 x 600 picture and back
  // buffer. A refused document (another header, a newer version) shows its message and returns
  // ok; an unreadable or broken one is an error. Either way the courseware playing stays.
  PutResult Open(const std::string& path);

  // F1 (the form's help, TForm::Help): the help file opens as 打开 opens its target, through the
  // checked opener, at most once a second.
  void ActiveFormHelp(forms::TObject* Sender);

  // ---- engine hooks ----------------------------------------------------------------------------
  void CloseHook() override {}  // 关闭: only the container ends the control
  // 打开 resolves no file names: only addresses open.
  std::string DocumentPathHook() override { return {}; }

 private:
  net::Download download_;
  // Cleared when the window goes, for the put that waits for a download.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  PutResult DownloadAndOpen(const std::string& address);
};

}  // namespace webplayer
