// One HTTP(S) GET into a file, waited for in a nested event loop: the caller's function returns
// when the transfer has ended, while the program's window messages (and any other downloads) go on
// being handled meanwhile. Needs the process's Qt application object.
//
// Only http and https addresses are fetched; a redirection is followed only to http or https, and
// never from https to http. A body larger than maxBytes, announced or received, fails the
// download. The file is written only by a transfer that succeeds.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace net {

inline constexpr int64_t kMaxBodyBytes = int64_t{64} << 20;

enum class DownloadStatus {
  ok,           // the whole body is in the file
  httpError,    // the server answered with a status of 400 or above
  invalidHost,  // the host name did not resolve
  tooLarge,     // the body was announced or found larger than maxBytes
  failed,       // any other error (connection, address, redirection refused, aborted); see error
};

struct DownloadResult {
  DownloadStatus status = DownloadStatus::failed;
  int httpStatus = 0;
  std::string error;  // GBK: the reason of a failure
  std::string address;  // GBK: the address last asked for, after the redirections followed
};

struct DownloadEvents {
  std::function<void()> connected;                             // the server answered
  std::function<void(int64_t received, int64_t total)> progress;  // total 0 when none is announced
};

// Whether a redirection from `from` to `to` (absolute addresses, GBK) is followed: to http or https
// only, and never from https to http.
bool RedirectAllowed(const std::string& from, const std::string& to);

class Download {
 public:
  Download();
  // A transfer under way is aborted; its Get returns `failed` without touching this object.
  ~Download();
  Download(const Download&) = delete;
  Download& operator=(const Download&) = delete;

  int64_t maxBytes = kMaxBodyBytes;

  // Fetches `address` (GBK) into the file `nativePath`. The events run on this thread while Get
  // waits; they may destroy this object (Get then returns `failed` once the loop ends).
  DownloadResult Get(const std::string& address, const std::string& nativePath, const DownloadEvents& events);
  // Whether a Get is under way.
  bool Running() const;
  // Ends a running transfer; its Get returns `failed`.
  void Abort();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace net
