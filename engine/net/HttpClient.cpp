#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace eng {

struct HttpClient::Transfer {
  std::string url;
  Callback callback;
  CURL* easy = nullptr;
  size_t maxBodyBytes = 0;
  bool bodyTooLong = false;
  std::string body;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
};

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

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

}  // namespace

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

HttpClient::HttpClient(Options options) : options_(options) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("HTTP client: libcurl could not start; every request will fail");
}

HttpClient::~HttpClient() {
  *alive_ = false;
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
  waiting_.push_back(std::move(transfer));
}

void HttpClient::Poll() {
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
  done.swap(finished_);
  std::shared_ptr<bool> alive = alive_;
  for (auto& [callback, result] : done) {
    if (callback) callback(result);
    if (!*alive) return;
  }
}

void HttpClient::StartWaiting() {
  while (!waiting_.empty() && running_.size() < options_.maxInFlight) {
    std::unique_ptr<Transfer> transfer = std::move(waiting_.front());
    waiting_.pop_front();
    Start(std::move(transfer));
  }
}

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
  transfer->easy = easy;
  if (curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str()) != CURLE_OK) {
    finished_.emplace_back(std::move(transfer->callback), Failure("URL not accepted: " + transfer->url));
    return;
  }
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Signals are not safe in a game's process; timeouts then rely on the
  // threaded resolver, which Debian's libcurl uses.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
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
    const CURLcode code = message->data.result;
    auto it = std::find_if(running_.begin(), running_.end(),
                           [easy](const auto& transfer) { return transfer->easy == easy; });
    if (it == running_.end()) continue;
    std::unique_ptr<Transfer> transfer = std::move(*it);
    running_.erase(it);
    curl_multi_remove_handle(Multi(multi_), easy);

    HttpResult result;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.httpCode);
    if (code != CURLE_OK) {
      result.status = HttpResult::NetworkError;
      if (transfer->bodyTooLong) {
        result.error = "response longer than " + std::to_string(options_.maxBodyBytes) + " bytes";
      } else {
        result.error = transfer->error[0] ? transfer->error : curl_easy_strerror(code);
      }
    } else if (result.httpCode >= 200 && result.httpCode < 300) {
      result.status = HttpResult::Success;
      result.body = std::move(transfer->body);
    } else {
      result.status = HttpResult::HttpError;
      result.error = "HTTP " + std::to_string(result.httpCode);
      result.body = std::move(transfer->body);
    }
    finished_.emplace_back(std::move(transfer->callback), std::move(result));
  }
}

}  // namespace eng
