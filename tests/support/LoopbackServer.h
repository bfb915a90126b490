#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {

// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for the tests
// of the HTTP client and of tracking. Each connection gets one fixed answer
// chosen by the path (the query is ignored); an unknown path answers the
// fallback route (404 unless set). "/echo" answers with the request target
// exactly as it arrived, and every target is recorded as it arrived. The
// server shuts itself down after `lifetime` even if the test forgets to;
// destruction stops it at once.
class LoopbackServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    // How long to hold the connection before answering.
    std::chrono::milliseconds stall{0};
  };

  explicit LoopbackServer(std::map<std::string, Route> routes = {}, Route fallback = {404, "not found", {}},
                          std::chrono::milliseconds lifetime = std::chrono::seconds(30));
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& target) const;
  // The most connections that were being answered at the same time.
  int MaxConcurrent() const { return maxActive_; }
  int Answered() const { return answered_; }
  // Every request target received, in arrival order.
  std::vector<std::string> Targets() const;

 private:
  void AcceptLoop(std::chrono::steady_clock::time_point end);
  void Serve(int fd);
  bool Sleep(std::chrono::milliseconds duration);

  std::map<std::string, Route> routes_;
  Route fallback_;
  mutable std::mutex targetsMutex_;
  std::vector<std::string> targets_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> active_{0};
  std::atomic<int> maxActive_{0};
  std::atomic<int> answered_{0};
  std::mutex workersMutex_;
  std::vector<std::thread> workers_;
  std::thread acceptThread_;
};

// A loopback port nothing listens on.
int ClosedPort();

}  // namespace eng::test
