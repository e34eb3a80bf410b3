/*
 * Downloads a web address into a file while the caller waits in a nested event loop, so events and
 * other handlers keep running meanwhile. Get makes one request per hop, follows redirects itself,
 * gathers the body in memory and writes the file only after a successful reply. The shared State
 * carries the running and aborted flags and the current reply, which is how Abort, the destructor
 * and a re-entrant Get reach a transfer in progress.
 */
#include "platform/net/download.h"

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <QVariant>

#include "platform/core/gbk.h"

namespace net {

namespace {

// Counts the requests of one download: the tenth reply in a row that redirects fails, so at most
// nine redirects are followed.
constexpr int kRedirectLimit = 10;

// The reasons this module gives itself (GBK).
constexpr char kBusy[] = "正在下载";
constexpr char kNotAnAddress[] = "不是网络地址";
constexpr char kAborted[] = "下载已中止";
constexpr char kRedirectRefused[] = "拒绝转向";
constexpr char kTooManyRedirects[] = "转向次数太多";
constexpr char kFileNotWritten[] = "无法写入下载文件";

bool IsWebScheme(const QUrl& url) {
  return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

std::string Gbk(const QString& text) { return core::Utf8ToGbk(text.toUtf8().toStdString()); }

DownloadResult Failed(std::string error, int status = 0) {
  return {DownloadStatus::failed, status, std::move(error), {}};
}

QUrl AddressUrl(const std::string& address) {
  size_t start = address.find_first_not_of(' ');
  // An address of spaces alone becomes an empty URL, which IsWebScheme then rejects.
  if (start == std::string::npos) start = address.size();
  return QUrl(QString::fromUtf8(core::GbkToUtf8(address.substr(start))), QUrl::TolerantMode);
}

// A redirect may go from http to https but not back, and must lead to a web address with a host.
bool Allowed(const QUrl& from, const QUrl& to) {
  return IsWebScheme(to) && !(from.scheme() == u"https" && to.scheme() == u"http");
}

}  // namespace

bool RedirectAllowed(const std::string& from, const std::string& to) { return Allowed(AddressUrl(from), AddressUrl(to)); }

struct Download::State {
  QNetworkAccessManager manager;
  QNetworkReply* reply = nullptr;
  bool running = false;
  bool aborted = false;
};

Download::Download() : state_(std::make_shared<State>()) {}

Download::~Download() { Abort(); }

bool Download::Running() const { return state_->running; }

void Download::Abort() {
  // Set before the reply is aborted, because abort() emits finished and the handlers and Get must
  // already see the flag.
  state_->aborted = true;
  if (state_->reply) state_->reply->abort();
}

DownloadResult Download::Get(const std::string& address, const std::string& nativePath, const DownloadEvents& events) {
  // The state outlives this object when an event destroys it while the loop below waits.
  const std::shared_ptr<State> st = state_;
  if (st->running) return Failed(kBusy);
  // Copied because an event may destroy this object, after which the member is gone.
  const int64_t limit = maxBytes;
  QUrl url = AddressUrl(address);
  if (!IsWebScheme(url)) return Failed(kNotAnAddress);

  st->running = true;
  // An Abort made while nothing was running is forgotten here.
  st->aborted = false;
  // Kept outside the loop, so the connected event fires once per download, not once per redirect.
  bool connected = false;
  DownloadResult result;
  for (int redirects = 0;; ++redirects) {
    QNetworkRequest request(url);
    // Manual policy hands each redirect to the code below, where Allowed and the limit apply.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = st->manager.get(request);
    st->reply = reply;
    QByteArray body;
    bool tooLarge = false;
    auto status = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
    auto refuse = [&] {
      tooLarge = true;
      reply->abort();
    };
    // Being the context object of the connections, the loop drops them when it goes out of scope,
    // before the locals that the lambdas capture by reference.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
      if (st->aborted) return;
      if (!connected) {
        connected = true;
        if (events.connected) events.connected();
        // The connected handler may itself have called Abort.
        if (st->aborted) return;
      }
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      if (length.isValid() && length.toLongLong() > limit) refuse();
    });
    // The progress is counted here, at every arrival (Qt's own progress signal is throttled).
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
      if (st->aborted || tooLarge) return;
      const QByteArray part = reply->readAll();
      if (status() >= 300) return;  // the body of a redirection or an error is not kept
      // Catches replies that declare no length or too small a one; a body of exactly the limit
      // still passes.
      if (body.size() + part.size() > limit) {
        refuse();
        return;
      }
      body += part;
      if (!events.progress) return;
      const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
      events.progress(body.size(), length.isValid() ? length.toLongLong() : 0);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A quit sent before exec() would be lost, so a reply that has already finished must not be
    // waited for.
    if (!reply->isFinished()) loop.exec();
    st->reply = nullptr;
    reply->deleteLater();

    const int code = status();
    // The two flags come first because aborting a reply also gives it a network error, which would
    // hide the real reason.
    if (st->aborted) {
      result = Failed(kAborted, code);
    } else if (tooLarge) {
      result = {DownloadStatus::tooLarge, code, {}, {}};
    } else if (code >= 400) {
      result = {DownloadStatus::httpError, code, {}, {}};
    } else if (reply->error() == QNetworkReply::HostNotFoundError) {
      result = {DownloadStatus::invalidHost, 0, Gbk(reply->errorString()), {}};
    } else if (code >= 300 && code < 400) {
      // Location may be relative: "/b" keeps the scheme and host of the current URL.
      const QUrl target = url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
      if (!Allowed(url, target)) {
        result = Failed(kRedirectRefused, code);
      } else if (redirects + 1 >= kRedirectLimit) {
        result = Failed(kTooManyRedirects, code);
      } else {
        url = target;
        continue;
      }
    } else if (reply->error() != QNetworkReply::NoError) {
      result = Failed(Gbk(reply->errorString()), code);
    } else {
      QFile file(QString::fromUtf8(nativePath));
      // A failed transfer never gets here, so an existing file is truncated only once the whole
      // body has arrived.
      if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(body) == body.size() && file.flush())
        result = {DownloadStatus::ok, code, {}, {}};
      else
        result = Failed(kFileNotWritten, code);
    }
    break;
  }
  st->running = false;
  // The caller's own spelling is returned unless a redirect changed the URL; after a refused
  // redirect this is the URL that sent it, not its target.
  result.address = url == AddressUrl(address) ? address : Gbk(url.toString());
  return result;
}

}  // namespace net
