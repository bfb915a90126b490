#pragma once

#include <atomic>
#include <chrono>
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

// What a name lookup found: addresses as text ("203.0.113.7", "2001:db8::1"),
// or why it found none.
struct NameLookupResult {
  std::vector<std::string> addresses;
  std::string error;
};

// Looks up a host name; may block for as long as the system's resolver does.
// It runs on a thread of its own and is never waited for.
using NameLookup = std::function<NameLookupResult(const std::string& host)>;

// The system's resolver (getaddrinfo), IPv4 addresses first.
NameLookupResult SystemNameLookup(const std::string& host);

// HTTP GET requests that never hold up a frame. A host name is looked up on
// a thread of its own that nothing ever joins, so a lookup that hangs costs a
// thread, not a frame; the request fails when the connect time is up. The
// transfers run on libcurl's multi interface with the looked-up addresses
// handed in, so libcurl never resolves (nor joins a resolver) itself. The
// frame loop calls Poll once a frame, which does one non-blocking step of
// every transfer and then calls back, on the calling thread, for each one
// that finished. At most maxInFlight requests are being looked up or run at
// once (a lookup still hanging after its request gave up counts too) and at
// most maxWaiting wait behind them; a request past that fails at once,
// through its callback on the next Poll. Destroying the client drops every
// pending request without calling back. Main thread only.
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
    // Empty: SystemNameLookup. Tests plug in one that answers or hangs.
    NameLookup nameLookup;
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

  // Requests being looked up or transferred.
  size_t InFlight() const { return resolving_.size() + running_.size(); }
  size_t Waiting() const { return waiting_.size(); }
  // Lookup threads not yet returned, including those of requests that gave up.
  size_t LookupsOutstanding() const;
  // Nothing running, waiting or waiting to be reported.
  bool Idle() const { return resolving_.empty() && running_.empty() && waiting_.empty() && finished_.empty(); }

  const Options& GetOptions() const { return options_; }

 private:
  struct Transfer;
  struct Lookup;

  static size_t AppendBody(char* data, size_t size, size_t count, void* transfer);
  void StartWaiting();
  void BeginLookup(std::unique_ptr<Transfer> transfer);
  void CheckLookups();
  void Start(std::unique_ptr<Transfer> transfer);
  void CollectFinished();

  Options options_;
  void* multi_ = nullptr;
  std::deque<std::unique_ptr<Transfer>> waiting_;
  std::vector<std::unique_ptr<Transfer>> resolving_;
  std::vector<std::unique_ptr<Transfer>> running_;
  // Shared with the lookup threads, which may outlive the client.
  std::shared_ptr<std::atomic<size_t>> lookupsOutstanding_ = std::make_shared<std::atomic<size_t>>(0);
  // Results ready to hand to their callbacks at the next Poll.
  std::vector<std::pair<Callback, HttpResult>> finished_;
  // Cleared on destruction, so a callback that destroys the client stops the
  // loop that called it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
