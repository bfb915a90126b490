/*
 * Serves canned HTTP answers on a loopback port, each after the stall its route asks for. The
 * constructor binds and listens before it starts the accept thread, so a client may connect as
 * soon as it returns. That thread gives each connection its own worker, which reads one request,
 * notes its target, picks a route, answers and closes. The shared stop_ flag, set by the
 * destructor or at the end of the lifetime, ends accepting, reading and stalls.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace eng::test {
namespace {

using Clock = std::chrono::steady_clock;

int BindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname below reads back which one.
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw std::runtime_error("bind to 127.0.0.1 failed");
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

LoopbackServer::LoopbackServer(std::map<std::string, Route> routes, Route fallback, std::chrono::milliseconds lifetime)
    : routes_(std::move(routes)), fallback_(std::move(fallback)) {
  listenFd_ = BindLoopback(port_);
  if (::listen(listenFd_, 64) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("listen failed");
  }
  acceptThread_ = std::thread([this, end = Clock::now() + lifetime] { AcceptLoop(end); });
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  // Only the accept thread adds to workers_, so once it is joined the list can be walked without
  // the lock.
  acceptThread_.join();
  for (std::thread& worker : workers_) worker.join();
  ::close(listenFd_);
}

std::vector<std::string> LoopbackServer::Targets() const {
  std::lock_guard<std::mutex> lock(targetsMutex_);
  return targets_;
}

std::string LoopbackServer::Url(const std::string& target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + target;
}

void LoopbackServer::AcceptLoop(Clock::time_point end) {
  while (!stop_ && Clock::now() < end) {
    pollfd waiting{listenFd_, POLLIN, 0};
    // The short timeout brings the loop back to check stop_ and the deadline even when nobody
    // connects.
    if (::poll(&waiting, 1, 10) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(workersMutex_);
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
  stop_ = true;
}

// Sleeps in short steps so a stop ends a stall at once. False when stopped.
bool LoopbackServer::Sleep(std::chrono::milliseconds duration) {
  const auto end = Clock::now() + duration;
  while (Clock::now() < end) {
    if (stop_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return !stop_;
}

void LoopbackServer::Serve(int fd) {
  int now = ++active_;
  int seen = maxActive_;
  // A failed exchange reloads seen, so the loop ends once another worker has stored a peak at
  // least as high: with now 3, a stored 4 stands.
  while (now > seen && !maxActive_.compare_exchange_weak(seen, now)) {
  }

  std::string request;
  const auto readEnd = Clock::now() + std::chrono::seconds(2);
  // The blank line may arrive split over two reads, so the whole text so far is searched.
  while (request.find("\r\n\r\n") == std::string::npos && !stop_ && Clock::now() < readEnd) {
    pollfd readable{fd, POLLIN, 0};
    if (::poll(&readable, 1, 10) <= 0) continue;
    char buffer[2048];
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }

  // "GET <target> HTTP/1.1"
  std::string target;
  size_t start = request.find(' ');
  // For "GET /a?x=1 HTTP/1.1" start is 3 and stop is 10, giving target "/a?x=1" and path "/a".
  size_t stop = start == std::string::npos ? start : request.find(' ', start + 1);
  if (stop != std::string::npos) target = request.substr(start + 1, stop - start - 1);
  const std::string path = target.substr(0, target.find('?'));
  if (!target.empty()) {
    std::lock_guard<std::mutex> lock(targetsMutex_);
    targets_.push_back(target);
  }

  Route route = fallback_;
  if (path == "/echo") {
    route = {200, target, {}};
  } else if (auto it = routes_.find(path); it != routes_.end()) {
    route = it->second;
  }

  // A stop during the stall closes the connection with no answer, and answered_ stays as it was.
  if (Sleep(route.stall)) {
    std::string response = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) +
                           "\r\nContent-Length: " + std::to_string(route.body.size()) +
                           "\r\nConnection: close\r\n\r\n" + route.body;
    // A 204 carries no body, so the route's body and the length header are left out.
    if (route.status == 204) {
      response = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
    }
    size_t sent = 0;
    while (sent < response.size()) {
      // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that
      // would end the process.
      ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    ++answered_;
  }
  ::close(fd);
  --active_;
}

int ClosedPort() {
  int port = 0;
  int fd = BindLoopback(port);
  ::close(fd);
  return port;
}

}  // namespace eng::test
