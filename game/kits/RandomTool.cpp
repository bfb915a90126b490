/*
 * Draws random integers, vectors, names and weighted choices from the engine's shared generator.
 * The functions keep no state of their own, but each draw advances that generator, so the number
 * and order of draws affect what later callers get. Several work by rejection: they draw again
 * until a value fits, which ends only if a fitting value exists, hence the caps and asserts before
 * the loops.
 */
#include "game/kits/RandomTool.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cassert>
#include <set>

namespace qb::Palvo {

// The last three entries repeat the first three, so the 103 entries hold 100 distinct names.
// GetRandomName counts the distinct ones and not the array size.
const std::array<const char*, 103> RandomTool::allName = {
    "James",   "Mary",    "John",     "Patricia", "Robert",  "Jennifer", "Michael", "Linda",   "William",
    "Elizabeth", "David", "Barbara",  "Richard",  "Susan",   "Joseph",   "Jessica", "Thomas",  "Sarah",
    "Charles", "Karen",   "Daniel",   "Nancy",    "Matthew", "Lisa",     "Anthony", "Betty",   "Mark",
    "Margaret", "Donald", "Sandra",   "Steven",   "Ashley",  "Paul",     "Kimberly", "Andrew", "Emily",
    "Joshua",  "Donna",   "Kenneth",  "Michelle", "Kevin",   "Carol",    "Brian",   "Amanda",  "George",
    "Melissa", "Edward",  "Deborah",  "Ronald",   "Stephanie", "Timothy", "Rebecca", "Jason",  "Sharon",
    "Jeffrey", "Laura",   "Ryan",     "Cynthia",  "Jacob",   "Kathleen", "Gary",    "Amy",     "Nicholas",
    "Shirley", "Eric",    "Angela",   "Jonathan", "Helen",   "Stephen",  "Anna",    "Larry",   "Brenda",
    "Justin",  "Pamela",  "Scott",    "Nicole",   "Brandon", "Emma",     "Benjamin", "Samantha", "Samuel",
    "Katherine", "Gregory", "Christine", "Frank", "Debra",   "Alexander", "Rachel", "Raymond", "Catherine",
    "Patrick", "Carolyn", "Jack",     "Janet",    "Dennis",  "Ruth",     "Jerry",   "Maria",   "Tyler",
    "Heather", "James",   "Mary",     "John"};

std::vector<int> RandomTool::GetRandomIntArrayNoRepeat(int neednum, int min, int max) {
  std::vector<int> out;
  // Capping at the size of the range lets the loop end, since there are never more values wanted
  // than exist. A zero or negative request, or an empty or reversed range, gives an empty list.
  const int count = std::min(neednum, max - min);
  if (count <= 0) return out;
  out.reserve(count);
  int low = min;
  while (static_cast<int>(out.size()) < count) {
    const int value = eng::Random::Range(low, max);
    if (std::find(out.begin(), out.end(), value) != out.end()) continue;
    out.push_back(value);
    // Raising the lower bound past a value just taken saves some redraws. It only ever skips taken
    // values: from [0, 3), drawing 0 narrows the next draw to [1, 3), and 1 and 2 stay reachable.
    if (value == low) ++low;
  }
  return out;
}

int RandomTool::RamdomRangeExcept(int min, int max, int except) {
  // A range of one value is accepted when that value is not the excluded one. If the excluded
  // value were the only one, the loop below would never end.
  assert(max - min >= 2 || (max - min == 1 && min != except));
  int value = eng::Random::Range(min, max);
  while (value == except) value = eng::Random::Range(min, max);
  return value;
}

glm::vec3 RandomTool::RandomVector3(float val) { return RandomVector3(-val, val); }

glm::vec3 RandomTool::RandomVector3(float min, float max) {
  const float x = eng::Random::Range(min, max);
  const float y = eng::Random::Range(min, max);
  const float z = eng::Random::Range(min, max);
  return {x, y, z};
}

glm::vec3 RandomTool::RandomVector3Except(RandomType type, float val) {
  glm::vec3 v = RandomVector3(val);
  // None has the value 3, which is no component of the vector, so it must not reach the index. All
  // three components are drawn in either case, so the generator advances equally for each type.
  if (type != RandomType::None) v[static_cast<int>(type)] = 0;
  return v;
}

std::vector<std::string> RandomTool::GetRandomName(int num) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  const std::set<std::string> distinct(allName.begin(), allName.end());
  assert(num <= static_cast<int>(distinct.size()));
  const int size = static_cast<int>(allName.size());
  while (static_cast<int>(names.size()) < num) {
    // From the drawn index on, the first name not taken yet; a draw near the
    // end of the table may find none and draws again.
    for (int k = eng::Random::Range(0, size); k < size; ++k) {
      // The insert both tests and records the name. A draw of 100 with James, Mary and John
      // already taken runs off the table and adds nothing, so the outer loop draws again.
      if (taken.insert(allName[k]).second) {
        names.push_back(allName[k]);
        break;
      }
    }
  }
  return names;
}

glm::vec3 RandomTool::GetHalfSpherePoint(int axis, float radius, const glm::vec3& center) {
  glm::vec3 p;
  // Uniform inside the ball: draw in the cube and keep what falls inside.
  do {
    p = RandomVector3(1.0f);
  } while (glm::dot(p, p) > 1.0f);
  p *= radius;
  // Folding the negative half over keeps the spread even and needs no further draws. With radius 2
  // and axis 1, (0.1, -0.5, 0.2) becomes (0.2, 1, 0.4). An axis outside 0 to 2 leaves the whole
  // ball.
  if (axis >= 0 && axis <= 2) p[axis] = std::abs(p[axis]);
  return center + p;
}

glm::vec3 RandomTool::GetHollowHalfSpherePoint(float radius, const glm::vec3& center, float offset) {
  const glm::vec3 p = GetHalfSpherePoint(1, radius, center);
  const float x = eng::Random::Range(-offset, offset);
  // The height shift has no negative side, so with a non-negative offset the point stays level
  // with or above the centre. The shift can carry it beyond the radius.
  const float y = eng::Random::Range(0.0f, offset);
  const float z = eng::Random::Range(-offset, offset);
  return p + glm::vec3(x, y, z);
}

int RandomTool::RamdomProbability(const std::vector<float>& probabilitys) {
  const float r = eng::Random::value();
  float sum = 0;
  for (std::size_t k = 0; k < probabilitys.size(); ++k) {
    sum += probabilitys[k];
    if (sum > r) return static_cast<int>(k);
  }
  // Weights are not normalised, so any share missing from 1 falls to index 0. With {0.2, 0.3, 0.5}
  // a draw of 0.4 gives index 1, but with {0.2, 0.3} a draw of 0.9 ends here.
  return 0;
}

}  // namespace qb::Palvo
