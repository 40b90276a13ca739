#include "production/core/statistics/GDbRec.h"

#include <sqlite3.h>

#include <memory>

#include "platform/registry/SqliteStatement.h"

const std::array<GDbRec::FieldInfo, GDbRec::kFieldCount> GDbRec::kFields = {{
    {"StartTime", DaoFieldType::Date, 8},    {"SecondsBusy", DaoFieldType::Long, 4},
    {"SecondsIdle", DaoFieldType::Long, 4},  {"VectorCount", DaoFieldType::Long, 4},
    {"ArcCount", DaoFieldType::Long, 4},     {"Pen1Up", DaoFieldType::Long, 4},
    {"Pen1Down", DaoFieldType::Long, 4},     {"Pen2Up", DaoFieldType::Long, 4},
    {"Pen2Down", DaoFieldType::Long, 4},     {"Pen3Up", DaoFieldType::Long, 4},
    {"Pen3Down", DaoFieldType::Long, 4},     {"Pen4Up", DaoFieldType::Long, 4},
    {"Pen4Down", DaoFieldType::Long, 4},     {"AngleBelow5", DaoFieldType::Long, 4},
    {"AngleBelow10", DaoFieldType::Long, 4}, {"AngleBelow20", DaoFieldType::Long, 4},
    {"AngleBelow45", DaoFieldType::Long, 4}, {"AngleBelow90", DaoFieldType::Long, 4},
    {"AngleAbove90", DaoFieldType::Long, 4},
}};

namespace {

// INSERT INTO "Statistics" ("StartTime", ...) VALUES (?1, ..., ?19): fixed names only.
std::string InsertSql() {
    std::string names;
    std::string parameters;
    for (int32_t i = 0; i < GDbRec::kFieldCount; ++i) {
        names += (i == 0 ? "\"" : ", \"") + std::string(GDbRec::kFields[i].name) + '"';
        parameters += (i == 0 ? "?" : ", ?") + std::to_string(i + 1);
    }
    return std::string("INSERT INTO \"") + GDbRec::kTableName + "\" (" + names + ") VALUES (" +
           parameters + ")";
}

}  // namespace

GDbRec::GDbRec(std::filesystem::path programFolder)
    : StartTime(std::time(nullptr)), programFolder_(std::move(programFolder)) {}

std::filesystem::path GDbRec::GetDefaultDBName() const {
    return programFolder_ / kDatabaseName;
}

std::string GDbRec::StartTimeText() const {
    std::tm local{};
    if (localtime_r(&StartTime, &local) == nullptr) {
        return {};
    }
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

bool GDbRec::AddRecord() const {
    DaoDatabaseHolder database;
    if (DaoOpenDatabase(database, GetDefaultDBName(), false) != 1) {
        return false;
    }
    const std::string sql = InsertSql();
    SqliteStatement insert(database->Handle(), sql.c_str());
    const std::string start = StartTimeText();
    if (!start.empty()) {
        insert.BindText(1, start);
    }
    for (size_t i = 0; i < values.size(); ++i) {
        insert.BindInt(static_cast<int>(i) + 2, values[i]);
    }
    return insert.Step() == SQLITE_DONE;
}
