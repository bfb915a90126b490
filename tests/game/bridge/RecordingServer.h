#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qb::test {

// A tiny HTTP server on 127.0.0.1 that answers every GET with `status` and
// keeps the request targets exactly as they arrived, for the tracking tests.
class RecordingServer {
 public:
  explicit RecordingServer(int status = 200);
  ~RecordingServer();
  RecordingServer(const RecordingServer&) = delete;
  RecordingServer& operator=(const RecordingServer&) = delete;

  std::string Url(const std::string& path) const;
  std::vector<std::string> Targets() const;

 private:
  void AcceptLoop();
  void Serve(int fd);

  int status_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
  std::thread thread_;
};

// A loopback port nothing listens on.
int UnusedPort();

}  // namespace qb::test
