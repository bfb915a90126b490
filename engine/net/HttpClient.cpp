/*
 * Runs HTTP GET requests by moving each one, as a uniquely owned Transfer, through a chain of
 * lists. Get puts it in waiting_, and Poll moves it to resolving_ for a name lookup or straight to
 * running_ when the host is already an address. Successes and failures alike end in finished_, and
 * the last part of Poll is the one place that calls back. Lookup threads share only the Lookup and
 * a counter with the client, so the lists need no lock.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace eng {

using Clock = std::chrono::steady_clock;

// One name lookup, shared by the request and the thread that runs it; the
// thread may finish long after the request gave up, or never.
struct HttpClient::Lookup {
  // Guards done and result, which the lookup thread writes and CheckLookups reads.
  std::mutex mutex;
  bool done = false;
  NameLookupResult result;
};

// Held by unique_ptr so that its address stays the same while it moves between lists. libcurl
// keeps raw pointers to it and to its error buffer for as long as the transfer runs.
struct HttpClient::Transfer {
  std::string url;
  std::string host;  // as the URL spells it, without brackets
  long port = 0;
  bool hostIsAddress = false;
  Callback callback;
  CURL* easy = nullptr;
  curl_slist* resolved = nullptr;
  std::shared_ptr<Lookup> lookup;
  Clock::time_point lookupStarted{};
  size_t maxBodyBytes = 0;
  bool bodyTooLong = false;
  std::string body;
  char error[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because libcurl does not copy the resolve list and may use it until
  // then. A handle that was added to the multi handle must already have been removed from it.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (resolved) curl_slist_free_all(resolved);
  }
};

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// Global setup must come before the other libcurl calls and is needed once per process, however
// many clients are created.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult Failure(const std::string& error) {
  HttpResult result;
  result.status = HttpResult::NetworkError;
  result.error = error;
  return result;
}

// inet_pton takes IPv6 addresses without brackets, so SplitUrl has to strip them first. The buffer
// has the size of the larger, IPv6 form and serves both calls.
bool IsAddress(const std::string& host) {
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// Host and port of a URL, or false when libcurl cannot read it.
bool SplitUrl(const std::string& url, std::string& host, long& port) {
  CURLU* parts = curl_url();
  if (!parts) return false;
  bool ok = curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  char* text = nullptr;
  if (ok && curl_url_get(parts, CURLUPART_HOST, &text, 0) == CURLUE_OK) {
    host = text;
    curl_free(text);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  } else {
    ok = false;
  }
  text = nullptr;
  // The flag supplies the scheme's own port when the URL names none, such as 443 for https. The
  // port is needed later for the resolve entry.
  if (ok && curl_url_get(parts, CURLUPART_PORT, &text, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    port = std::strtol(text, nullptr, 10);
    curl_free(text);
  } else {
    ok = false;
  }
  curl_url_cleanup(parts);
  return ok && !host.empty();
}

// Every name the transfer would resolve was resolved before it started; a
// lookup libcurl starts itself (a redirect to another host) could hang and be
// joined on this thread, so it is refused.
int RefuseLookup(void*, void*, void*) { return 1; }

// A time point left at its default means there was no lookup, so the whole budget remains. With a
// budget of 2000 ms, 300 ms spent leaves 1700, and 2100 ms spent leaves 1. It never returns 0 for
// an overspent budget, since libcurl does not read 0 as "no time left" but falls back to its
// default or to no limit.
long Remaining(long budgetMs, Clock::time_point since) {
  if (since == Clock::time_point{}) return budgetMs;
  auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
  return std::max<long>(1, budgetMs - static_cast<long>(spent));
}

}  // namespace

NameLookupResult SystemNameLookup(const std::string& host) {
  NameLookupResult result;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type, getaddrinfo may list each address once for every type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int code = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (code != 0) {
    result.error = gai_strerror(code);
    return result;
  }
  // IPv6 addresses are collected apart and appended at the end, which puts IPv4 first whatever
  // order the system returned.
  std::vector<std::string> v6;
  for (addrinfo* a = found; a; a = a->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    if (a->ai_family == AF_INET) {
      inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
      if (std::find(result.addresses.begin(), result.addresses.end(), text) == result.addresses.end())
        result.addresses.emplace_back(text);
    } else if (a->ai_family == AF_INET6) {
      inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr, text, sizeof text);
      if (std::find(v6.begin(), v6.end(), text) == v6.end()) v6.emplace_back(text);
    }
  }
  freeaddrinfo(found);
  result.addresses.insert(result.addresses.end(), v6.begin(), v6.end());
  if (result.addresses.empty()) result.error = "no address";
  return result;
}

// libcurl may call this many times for one answer. The check comes before the append, so the body
// never grows past the limit, and one of exactly maxBodyBytes still passes. The flag lets
// CollectFinished report the real reason instead of a general write error.
size_t HttpClient::AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
    transfer->bodyTooLong = true;
    // Returning short makes libcurl end the transfer with a write error.
    return 0;
  }
  transfer->body.append(data, bytes);
  return bytes;
}

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : options_(std::move(options)) {
  if (!options_.nameLookup) options_.nameLookup = SystemNameLookup;
  InitCurlOnce();
  // A null handle is kept, and Start turns it into a failure for each request that gets that far.
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("HTTP client: libcurl could not start; every request will fail");
}

HttpClient::~HttpClient() {
  *alive_ = false;
  // libcurl wants each easy handle removed, then cleaned up, and the multi handle cleaned up last.
  // Clearing running_ does the middle step. Requests still waiting or resolving own no easy handle
  // yet, and their lookup threads carry on with their own shared pointers.
  for (auto& transfer : running_) curl_multi_remove_handle(Multi(multi_), transfer->easy);
  running_.clear();
  if (multi_) curl_multi_cleanup(Multi(multi_));
}

void HttpClient::Get(const std::string& url, Callback callback) {
  const size_t capacity = options_.maxInFlight + options_.maxWaiting;
  if (running_.size() + waiting_.size() >= capacity) {
    finished_.emplace_back(std::move(callback),
                           Failure("HTTP queue full (" + std::to_string(capacity) +
                                   " requests pending); request not sent: " + url));
    return;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->url = url;
  transfer->callback = std::move(callback);
  transfer->maxBodyBytes = options_.maxBodyBytes;
  // Checked before queueing, so a URL that cannot be read never takes a place in the queue. The
  // callback is moved back out because the transfer is destroyed on return.
  if (!SplitUrl(url, transfer->host, transfer->port)) {
    finished_.emplace_back(std::move(transfer->callback), Failure("URL not accepted: " + url));
    return;
  }
  transfer->hostIsAddress = IsAddress(transfer->host);
  waiting_.push_back(std::move(transfer));
}

size_t HttpClient::LookupsOutstanding() const { return lookupsOutstanding_->load(); }

// Lookups are checked first, so a place freed by one that failed can be filled in the same call.
// Transfers started by either step also get their first libcurl step right away.
void HttpClient::Poll() {
  CheckLookups();
  StartWaiting();
  if (!running_.empty()) {
    // One non-blocking step of every transfer; the answer count is not
    // needed because finished transfers are read from the message queue.
    int stillRunning = 0;
    CURLMcode code = curl_multi_perform(Multi(multi_), &stillRunning);
    if (code != CURLM_OK) {
      Log::Error(std::string("HTTP client: curl_multi_perform failed: ") + curl_multi_strerror(code));
    }
    CollectFinished();
  }

  // Callbacks may issue new requests or even destroy this client.
  std::vector<std::pair<Callback, HttpResult>> done;
  // Callbacks run from a local list because a Get inside one may append to finished_. Such a
  // result waits for the next Poll.
  done.swap(finished_);
  // A copy of the pointer, since the member is gone once a callback destroys the client. After
  // that only locals may be touched.
  std::shared_ptr<bool> alive = alive_;
  for (auto& [callback, result] : done) {
    if (callback) callback(result);
    if (!*alive) return;
  }
}

void HttpClient::StartWaiting() {
  for (auto it = waiting_.begin(); it != waiting_.end() && InFlight() < options_.maxInFlight;) {
    // Lookups that hang keep their threads; past the bound, requests that
    // need one wait (and the queue behind them fills and refuses), while a
    // request to an address goes ahead of them.
    if (!(*it)->hostIsAddress && LookupsOutstanding() >= options_.maxInFlight) {
      ++it;
      continue;
    }
    // Taken out of the queue before it starts. BeginLookup and Start leave waiting_ alone, so the
    // iterator from erase stays valid. A request that fails at once does not raise InFlight, and
    // the loop goes on to the next one.
    std::unique_ptr<Transfer> transfer = std::move(*it);
    it = waiting_.erase(it);
    if (transfer->hostIsAddress) Start(std::move(transfer));
    else BeginLookup(std::move(transfer));
  }
}

void HttpClient::BeginLookup(std::unique_ptr<Transfer> transfer) {
  auto lookup = std::make_shared<Lookup>();
  transfer->lookup = lookup;
  transfer->lookupStarted = Clock::now();
  std::shared_ptr<std::atomic<size_t>> outstanding = lookupsOutstanding_;
  // Counted before the thread exists. Otherwise a fast lookup could decrement first and wrap the
  // unsigned counter around.
  ++*outstanding;
  try {
    // Everything is captured by value and nothing points at the client, so the thread can outlive
    // it. The lookup function may run on several threads at once and must not throw, as an
    // exception leaving a thread ends the process.
    std::thread([lookup, outstanding, find = options_.nameLookup, host = transfer->host] {
      NameLookupResult result = find(host);
      {
        std::lock_guard lock(lookup->mutex);
        lookup->result = std::move(result);
        lookup->done = true;
      }
      --*outstanding;
    }).detach();
  } catch (const std::system_error& e) {
    --*outstanding;
    finished_.emplace_back(std::move(transfer->callback), Failure("could not start the name lookup: " + std::string(e.what())));
    return;
  }
  resolving_.push_back(std::move(transfer));
}

void HttpClient::CheckLookups() {
  const auto now = Clock::now();
  for (std::size_t i = 0; i < resolving_.size();) {
    Transfer& transfer = *resolving_[i];
    std::optional<NameLookupResult> result;
    {
      std::lock_guard lock(transfer.lookup->mutex);
      // Stays empty while the thread is still working, which sets "no answer yet" apart from an
      // answer without addresses.
      if (transfer.lookup->done) result = std::move(transfer.lookup->result);
    }
    // A finished lookup is used even when it is late; the time limit only matters while there is
    // no result.
    const bool late = now - transfer.lookupStarted >= std::chrono::milliseconds(options_.connectTimeoutMs);
    if (!result && !late) {
      ++i;
      continue;
    }
    std::unique_ptr<Transfer> ready = std::move(resolving_[i]);
    // The next element slides into this place, so i is not advanced.
    resolving_.erase(resolving_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!result) {
      finished_.emplace_back(std::move(ready->callback),
                             Failure("name lookup of " + ready->host + " timed out after " +
                                     std::to_string(options_.connectTimeoutMs) + " ms"));
    } else if (result->addresses.empty()) {
      finished_.emplace_back(std::move(ready->callback), Failure("could not resolve host " + ready->host + ": " +
                                                                 (result->error.empty() ? "no address" : result->error)));
    } else {
      std::string entry = ready->host + ":" + std::to_string(ready->port) + ":";
      for (std::size_t k = 0; k < result->addresses.size(); ++k) {
        const std::string& address = result->addresses[k];
        if (k > 0) entry += ",";
        entry += address.find(':') != std::string::npos ? "[" + address + "]" : address;
      }
      ready->resolved = curl_slist_append(nullptr, entry.c_str());
      Start(std::move(ready));
    }
  }
}

// Each early return passes the callback on to finished_ and lets the transfer's destructor free
// what was created. Only a transfer that the multi handle accepted enters running_, which is what
// CollectFinished and the destructor rely on when they remove handles.
void HttpClient::Start(std::unique_ptr<Transfer> transfer) {
  if (!multi_) {
    finished_.emplace_back(std::move(transfer->callback), Failure("HTTP client is not available"));
    return;
  }
  CURL* easy = curl_easy_init();
  if (!easy) {
    finished_.emplace_back(std::move(transfer->callback), Failure("could not create a transfer"));
    return;
  }
  // Stored at once so that the early returns below release it.
  transfer->easy = easy;
  if (curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str()) != CURLE_OK) {
    finished_.emplace_back(std::move(transfer->callback), Failure("URL not accepted: " + transfer->url));
    return;
  }
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Signals are not safe in a game's process; timeouts then rely on the
  // threaded resolver, which Debian's libcurl uses.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // The lookup spent part of both budgets.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Remaining(options_.connectTimeoutMs, transfer->lookupStarted));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Remaining(options_.totalTimeoutMs, transfer->lookupStarted));
  if (transfer->resolved) {
    curl_easy_setopt(easy, CURLOPT_RESOLVE, transfer->resolved);
    curl_easy_setopt(easy, CURLOPT_RESOLVER_START_FUNCTION, RefuseLookup);
  }
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirect targets have a scheme limit of their own, which the option above does not cover.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    finished_.emplace_back(std::move(transfer->callback), Failure("could not start the transfer"));
    return;
  }
  running_.push_back(std::move(transfer));
}

void HttpClient::CollectFinished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    // Copied now because removing the handle below makes the message invalid.
    const CURLcode code = message->data.result;
    auto it = std::find_if(running_.begin(), running_.end(),
                           [easy](const auto& transfer) { return transfer->easy == easy; });
    if (it == running_.end()) continue;
    // Keeps the easy handle alive to the end of this pass, since curl_easy_getinfo still needs it
    // after it has left the multi handle.
    std::unique_ptr<Transfer> transfer = std::move(*it);
    running_.erase(it);
    curl_multi_remove_handle(Multi(multi_), easy);

    HttpResult result;
    // Read for failures too, so a network error can carry a code, as when a 200 answer turns out
    // too long.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.httpCode);
    if (code != CURLE_OK) {
      result.status = HttpResult::NetworkError;
      if (transfer->bodyTooLong) {
        result.error = "response longer than " + std::to_string(options_.maxBodyBytes) + " bytes";
      } else {
        // libcurl does not fill the buffer for every error, so the general text for the code
        // stands in.
        result.error = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
      }
    } else if (result.httpCode >= 200 && result.httpCode < 300) {
      result.status = HttpResult::Success;
      result.body = std::move(transfer->body);
    } else {
      // An answer such as 404 is a completed transfer to libcurl, so it is sorted out here. Its
      // body is kept for the caller.
      result.status = HttpResult::HttpError;
      result.error = "HTTP " + std::to_string(result.httpCode);
      result.body = std::move(transfer->body);
    }
    finished_.emplace_back(std::move(transfer->callback), std::move(result));
  }
}

}  // namespace eng
