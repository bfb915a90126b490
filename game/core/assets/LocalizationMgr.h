#pragma once

#include "game/core/events/Singleton.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qb {

enum class Language : std::int32_t { US = 0, US2 = 1, CN2 = 2 };

// The language setting. It picks the UI atlas and screen folders
// ("GUI_" + languageStr), the table folder and the save file; US2 shares
// US's assets and profile and only has its own tables.
class LocalizationMgr : public Singleton<LocalizationMgr> {
 public:
  Language language = Language::US;
  std::string languageStr = "US";

  // languageStr from language: "US" for US and US2, "CN2" for CN2.
  void SetUp();
  // The table folder's language part: "US2" for US2, else languageStr.
  std::string TableFolder() const;

  // "US", "US2", "CN2" (as --lang spells them).
  static std::optional<Language> ParseLanguage(const std::string& name);
};

}  // namespace qb
