#pragma once

// One row of the table "Statistics": when a stretch of production started and 18 counts, in
// the table's field order.
#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "production/core/statistics/DaoDatabase.h"

class GDbRec {
public:
    static constexpr int32_t kFieldCount = 19;
    static constexpr const char* kTableName = "Statistics";
    static constexpr const char* kDatabaseName = "Velto.mdb";

    // The fields in table order with their stored kinds.
    struct FieldInfo {
        const char* name;
        DaoFieldType type;
        int32_t size;
    };
    static const std::array<FieldInfo, kFieldCount> kFields;

    // StartTime now, the counts 0; the file is "Velto.mdb" in programFolder.
    explicit GDbRec(std::filesystem::path programFolder);

    std::filesystem::path GetDefaultDBName() const;
    std::string GetDefaultSQL() const { return std::string("[") + kTableName + "]"; }

    // Local "YYYY-MM-DD HH:MM:SS" of StartTime; empty when the time cannot be converted (the
    // field is then stored as NULL).
    std::string StartTimeText() const;

    // Adds the row to the open database (which must hold the table and its fields), on the
    // connection that checked it; false when it could not be added, with SQLite's description
    // of the failure in cause.
    bool AddRecord(DaoDatabase& database, std::string& cause) const;

    // Whether the open database holds what this program makes in it and nothing else: no table
    // yet, or the table "Statistics" with some of the fields, each of its kind, without
    // constraints, defaults, indexes, views or triggers. Another program's schema is refused
    // before anything is written: a trigger or a view of its own would run inside our writes,
    // and may never end.
    enum class Schema { Own, Other, Unreadable };
    static Schema CheckSchema(DaoDatabase& database);

    std::time_t StartTime;
    // SecondsBusy to AngleAbove90, in table order (fields 2 to 19).
    std::array<int64_t, kFieldCount - 1> values{};

private:
    std::filesystem::path programFolder_;
};
