/*
 * Turns the chosen language into folder names, and a spelled name into a language. SetUp must run
 * after language changes, since languageStr is stored and TableFolder reads it for all but US2.
 */
#include "game/core/assets/LocalizationMgr.h"

namespace qb {

void LocalizationMgr::SetUp() {
  switch (language) {
    case Language::US:
    case Language::US2:
      languageStr = "US";
      break;
    case Language::CN2:
      languageStr = "CN2";
      break;
  }
}

std::string LocalizationMgr::TableFolder() const { return language == Language::US2 ? "US2" : languageStr; }

std::optional<Language> LocalizationMgr::ParseLanguage(const std::string& name) {
  if (name == "US") return Language::US;
  if (name == "US2") return Language::US2;
  if (name == "CN2") return Language::CN2;
  return std::nullopt;
}

}  // namespace qb
