/*
 * A minimal HTTP server for tests, running on a thread of its own. The constructor binds and
 * listens before it starts the thread, so the port is ready when it returns; the thread then
 * serves one connection after another. Request targets are stored under a mutex that Targets()
 * also takes, so a test may read them while requests arrive.
 */
#include "RecordingServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace qb::test {
namespace {

// The port is left at 0, so the system picks a free one, which getsockname reads back into `port`.
// The caller owns the returned descriptor.
int BindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw std::runtime_error("bind failed");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

RecordingServer::RecordingServer(int status) : status_(status) {
  listenFd_ = BindLoopback(port_);
  if (::listen(listenFd_, 16) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("listen failed");
  }
  // Started last, so a failed bind or listen throws with no thread to join.
  thread_ = std::thread([this] { AcceptLoop(); });
}

RecordingServer::~RecordingServer() {
  // The idle loop wakes every 10 ms and sees the flag. The join comes before the close because the
  // loop still uses the socket.
  stop_ = true;
  thread_.join();
  ::close(listenFd_);
}

std::string RecordingServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> RecordingServer::Targets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

void RecordingServer::AcceptLoop() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!stop_ && std::chrono::steady_clock::now() < end) {
    pollfd waiting{listenFd_, POLLIN, 0};
    if (::poll(&waiting, 1, 10) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) Serve(fd);
  }
}

// One connection at a time is enough for a handful of tracking requests.
void RecordingServer::Serve(int fd) {
  // Reads up to the blank line that ends the headers, for at most 2 seconds.
  std::string request;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd readable{fd, POLLIN, 0};
    if (::poll(&readable, 1, 10) <= 0) continue;
    char buffer[4096];
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  // The target lies between the first two spaces: "GET /pb.txt?v=2 HTTP/1.1" gives "/pb.txt?v=2".
  // Without two spaces nothing is stored, but an answer is still sent.
  const size_t start = request.find(' ');
  const size_t stop = start == std::string::npos ? start : request.find(' ', start + 1);
  if (stop != std::string::npos) {
    // Stored before the answer goes out, so a client that has its response can count on finding
    // the target.
    std::lock_guard lock(mutex_);
    targets_.push_back(request.substr(start + 1, stop - start - 1));
  }
  const std::string body = "ok";
  const std::string response = "HTTP/1.1 " + std::to_string(status_) +
                               " Status\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: close\r\n\r\n" + body;
  size_t sent = 0;
  while (sent < response.size()) {
    // One send may take only part of the data. MSG_NOSIGNAL turns a closed connection into an
    // error instead of a signal that would end the test process.
    ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  ::close(fd);
}

// Binding finds a free port and closing releases it without ever listening.
int UnusedPort() {
  int port = 0;
  ::close(BindLoopback(port));
  return port;
}

}  // namespace qb::test
