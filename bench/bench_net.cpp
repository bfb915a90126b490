#include "engine/net/HttpClient.h"

#include <benchmark/benchmark.h>

#include <future>
#include <memory>
#include <string>

namespace {

// A tracking host whose name lookup never answers: every lookup blocks until
// the benchmark ends. The HTTP client runs lookups on threads of their own,
// so a frame's Poll must cost microseconds however long they hang.
void BM_PollWhileTheNameLookupHangs(benchmark::State& state) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  eng::HttpClient::Options options;
  // Longer than the run, so the requests stay hung throughout.
  options.connectTimeoutMs = 600000;
  options.nameLookup = [released](const std::string&) {
    released.wait();
    return eng::NameLookupResult{{}, "released"};
  };
  eng::HttpClient client(options);
  const auto queued = static_cast<std::size_t>(state.range(0));
  for (std::size_t i = 0; i < queued; ++i)
    client.Get("http://tracker.test/pb.txt?type=" + std::to_string(i), [](const eng::HttpResult&) {});
  client.Poll();
  for (auto _ : state) client.Poll();
  state.counters["inFlight"] = static_cast<double>(client.InFlight());
  state.counters["waiting"] = static_cast<double>(client.Waiting());
  release->set_value();
}
BENCHMARK(BM_PollWhileTheNameLookupHangs)->Arg(1)->Arg(96)->Unit(benchmark::kMicrosecond);

}  // namespace
