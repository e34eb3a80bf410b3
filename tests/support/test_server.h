// A tiny HTTP server on 127.0.0.1 for the web player's tests and benchmark: it answers on the
// thread's event loop, so a download that waits in a nested loop is served meanwhile.
#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test_support {

// A tiny HTTP server: one response per connection, by the request's decoded path (UTF-8).
class TestServer {
 public:
  struct Response {
    // Written as {status, body, location, announceLength, announced}, the rest left out.
    Response(int status = 200, std::string body = {}, std::string location = {}, bool announceLength = true,
             int64_t announced = -1)
        : status(status), body(std::move(body)), location(std::move(location)), announceLength(announceLength),
          announced(announced) {}
    int status = 200;
    std::string body;
    std::string location;        // a Location header
    bool announceLength = true;  // a Content-Length header
    int64_t announced = -1;      // a Content-Length other than the body's
    std::function<void()> onRequest;  // runs when the request has come, before the answer
    std::function<void()> midway;     // with the answer half sent
  };

  TestServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto* request = new QByteArray;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
          delete request;
          socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
          *request += socket->readAll();
          if (!request->contains("\r\n\r\n")) return;
          const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
          request->clear();
          Answer(socket, words.size() > 1 ? QUrl::fromPercentEncoding(words[1]).toStdString() : std::string());
        });
      }
    });
  }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
  std::map<std::string, Response> routes;
  std::vector<std::string> requests;

 private:
  void Answer(QTcpSocket* socket, const std::string& path) {
    requests.push_back(path);
    auto found = routes.find(path);
    Response r;
    if (found != routes.end()) {
      r = found->second;
    } else {
      r.status = 404;
      r.body = "missing";
    }
    if (r.onRequest) r.onRequest();
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nConnection: close\r\n";
    if (!r.location.empty()) head += "Location: " + r.location + "\r\n";
    if (r.announceLength)
      head += "Content-Length: " + std::to_string(r.announced >= 0 ? r.announced : static_cast<int64_t>(r.body.size())) + "\r\n";
    head += "\r\n";
    const size_t half = r.midway ? r.body.size() / 2 : r.body.size();
    socket->write(QByteArray::fromStdString(head + r.body.substr(0, half)));
    socket->flush();
    if (!r.midway) {
      socket->disconnectFromHost();
      return;
    }
    const std::string rest = r.body.substr(half);
    QTimer::singleShot(50, socket, [socket, rest, midway = r.midway] {
      midway();
      socket->write(QByteArray::fromStdString(rest));
      socket->disconnectFromHost();
    });
  }

  QTcpServer server_;
};

}  // namespace test_support
