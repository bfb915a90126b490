#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/CsvCells.h"
#include "game/config/CsvFile.h"

namespace qb {

// How a column's cells are read.
enum class ColumnKind { UInt32, UInt64, Float, Text };

template <class T>
constexpr ColumnKind ColumnKindOf();
template <>
constexpr ColumnKind ColumnKindOf<uint32_t>() { return ColumnKind::UInt32; }
template <>
constexpr ColumnKind ColumnKindOf<uint64_t>() { return ColumnKind::UInt64; }
template <>
constexpr ColumnKind ColumnKindOf<float>() { return ColumnKind::Float; }
template <>
constexpr ColumnKind ColumnKindOf<std::string>() { return ColumnKind::Text; }

namespace table_detail {

inline void ReadCell(std::string_view cell, uint32_t& out) { out = ParseUInt32(cell); }
inline void ReadCell(std::string_view cell, uint64_t& out) { out = ParseUInt64(cell); }
inline void ReadCell(std::string_view cell, float& out) { out = ParseFloat(cell); }
inline void ReadCell(std::string_view cell, std::string& out) { out.assign(cell); }

}  // namespace table_detail

// The shared half of every Struct_<Name> table record: the two static row
// collections filled once at start-up and the parser and lookups over them.
// T lists its columns with VisitColumns (see Tables.h) and names its file and
// table in kFile and kName.
template <class T>
class TableRecord {
 public:
  // Row position in the file (the DatasMap key), not the `id` column.
  uint32_t _id = 0;

  // Rows in file order; most consumers address a row by its position here.
  static inline std::vector<std::unique_ptr<T>> DatasList;
  static inline std::map<uint32_t, T*> DatasMap;

  static const char* GetCSVFile() { return T::kFile; }

  // Turns one file row into a record; a row without cells adds nothing.
  // Cells past the last column are ignored; missing cells read as empty.
  static void CreateFromCSVRow(uint32_t index, const CSVRow& row) {
    if (row.empty()) return;
    auto record = std::make_unique<T>();
    record->_id = index;
    std::size_t k = 0;
    T::VisitColumns(*record, [&](const char*, auto& field) { table_detail::ReadCell(row.Cell(k++), field); });
    DatasMap[index] = record.get();
    DatasList.push_back(std::move(record));
  }

  // The first row, in file order, whose column `field` written as text equals
  // `value`; null when none does (or the table has no such column).
  static const T* GetStruct(std::string_view field, std::string_view value) {
    if (ColumnIndex(field) < 0) {
      eng::Log::Error(std::string(T::kName) + " has no column " + std::string(field));
      return nullptr;
    }
    for (const auto& record : DatasList) {
      bool match = false;
      T::VisitColumns(*record, [&](const char* name, const auto& column) {
        if (!match && field == name) match = CellText(column) == value;
      });
      if (match) return record.get();
    }
    return nullptr;
  }

  // The row at list position `index`; out of range logs the table and the
  // index and gives null.
  static const T* Row(std::size_t index) {
    if (index < DatasList.size()) return DatasList[index].get();
    eng::Log::Error(std::string(T::kName) + " has no row " + std::to_string(index) + " (" +
                    std::to_string(DatasList.size()) + " rows)");
    return nullptr;
  }

  static std::size_t Count() { return DatasList.size(); }

  static void Clear() {
    DatasMap.clear();
    DatasList.clear();
  }

  static int ColumnIndex(std::string_view name) {
    for (std::size_t i = 0; i < T::kColumns.size(); ++i) {
      if (name == T::kColumns[i]) return static_cast<int>(i);
    }
    return -1;
  }
};

}  // namespace qb

// Table definitions list their columns once, in file order, as X(type, name);
// the macros below turn that list into the fields, the column names and the
// visitor the parser and lookups use.
#define QB_TABLE_FIELD(type, name) type name{};
#define QB_TABLE_NAME(type, name) #name,
#define QB_TABLE_KIND(type, name) ::qb::ColumnKindOf<type>(),
#define QB_TABLE_COUNT(type, name) +1
#define QB_TABLE_VISIT(type, name) f(#name, r.name);

#define QB_DEFINE_TABLE(Name, file, COLUMNS)                                              \
  struct Name : ::qb::TableRecord<Name> {                                                 \
    static constexpr const char* kName = #Name;                                           \
    static constexpr const char* kFile = file;                                            \
    static constexpr std::size_t kColumnCount = 0 COLUMNS(QB_TABLE_COUNT);                \
    static constexpr std::array<const char*, kColumnCount> kColumns = {COLUMNS(QB_TABLE_NAME)}; \
    static constexpr std::array<::qb::ColumnKind, kColumnCount> kColumnKinds = {COLUMNS(QB_TABLE_KIND)}; \
    COLUMNS(QB_TABLE_FIELD)                                                               \
    template <class R, class F>                                                           \
    static void VisitColumns(R& r, F&& f) {                                               \
      COLUMNS(QB_TABLE_VISIT)                                                             \
    }                                                                                     \
  };
