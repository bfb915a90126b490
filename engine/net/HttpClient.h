#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct HttpResult {
  enum Status { Success, NetworkError, HttpError };
  Status status = NetworkError;
  // The server's status code; 0 when no answer came.
  long httpCode = 0;
  std::string body;
  // Why it failed, for the log; empty on success.
  std::string error;
};

// HTTP GET requests that never hold up a frame. Requests run on libcurl's
// multi interface; the frame loop calls Poll once a frame, which does one
// non-blocking step of every transfer and then calls back, on the calling
// thread, for each one that finished. At most maxInFlight transfers run at
// once and at most maxWaiting wait behind them; a request past that fails at
// once, through its callback on the next Poll. Destroying the client drops
// every pending request without calling back. Main thread only.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  struct Options {
    long connectTimeoutMs = 2000;
    long totalTimeoutMs = 5000;
    size_t maxInFlight = 32;
    size_t maxWaiting = 64;
    // A longer answer fails rather than grow without bound.
    size_t maxBodyBytes = 1 << 20;
  };

  HttpClient();
  explicit HttpClient(Options options);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // `url` is used as given: whoever builds a query escapes its parts.
  // The callback runs during a later Poll, never inside Get.
  void Get(const std::string& url, Callback callback);

  void Poll();

  size_t InFlight() const { return running_.size(); }
  size_t Waiting() const { return waiting_.size(); }
  // Nothing running, waiting or waiting to be reported.
  bool Idle() const { return running_.empty() && waiting_.empty() && finished_.empty(); }

  const Options& GetOptions() const { return options_; }

 private:
  struct Transfer;

  static size_t AppendBody(char* data, size_t size, size_t count, void* transfer);
  void StartWaiting();
  void Start(std::unique_ptr<Transfer> transfer);
  void CollectFinished();

  Options options_;
  void* multi_ = nullptr;
  std::deque<std::unique_ptr<Transfer>> waiting_;
  std::vector<std::unique_ptr<Transfer>> running_;
  // Results ready to hand to their callbacks at the next Poll.
  std::vector<std::pair<Callback, HttpResult>> finished_;
  // Cleared on destruction, so a callback that destroys the client stops the
  // loop that called it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
