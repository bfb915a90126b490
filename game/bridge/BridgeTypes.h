#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace qb {

enum class RewardAdsResult { SUCCESS = 0, FAIL = 1 };
enum class IAPResult { SUCCESS = 0, FAIL = 1 };

using RewardAdsResultCallback = std::function<void(RewardAdsResult result)>;
using IAPCallback = std::function<void(IAPResult result, const std::string& productId)>;

// The string-to-string dictionary the bridge operations take. It keeps the
// order keys were first added in, because a tracking event goes on the wire
// in that order; setting a key again replaces its value in place.
class ParamDic {
 public:
  using Entry = std::pair<std::string, std::string>;

  ParamDic() = default;
  ParamDic(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Set(e.first, e.second);
  }

  void Set(const std::string& key, std::string value) {
    for (Entry& e : entries_) {
      if (e.first == key) {
        e.second = std::move(value);
        return;
      }
    }
    entries_.emplace_back(key, std::move(value));
  }
  const std::string* Find(const std::string& key) const {
    for (const Entry& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace qb
