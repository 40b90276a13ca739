/*
 * Turns one production run into a row of the statistics table and judges whether a database may
 * receive it. The field list drives it all: the INSERT text, the parameter numbers and the schema
 * check are derived from its names, order and kinds. CheckSchema should run in the same write
 * transaction as AddRecord, so that the schema checked is still the one written to; AddRecord
 * itself neither begins nor commits.
 */
#include "production/core/statistics/GDbRec.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/registry/SqliteStatement.h"

// The position is a contract: entry 0 is StartTime and entry i + 1 belongs to values[i], which
// ProductionStatistic::AddRow fills by fixed index. A field inserted in the middle shifts every
// count behind it.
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
        // The columns are named because their stored order can differ from this list: a field
        // missing from an existing table is added at its end.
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

bool GDbRec::AddRecord(DaoDatabase& database, std::string& cause) const {
    const std::string sql = InsertSql();
    SqliteStatement insert(database.Handle(), sql.c_str());
    const std::string start = StartTimeText();
    // A parameter left unbound is NULL in SQLite, which is how an unconvertible time is stored.
    if (!start.empty()) {
        insert.BindText(1, start);
    }
    for (size_t i = 0; i < values.size(); ++i) {
        // Parameters count from 1 and the first is the start time, so values[0] goes to ?2 and
        // values[17] to ?19.
        insert.BindInt(static_cast<int>(i) + 2, values[i]);
    }
    if (insert.Step() != SQLITE_DONE) {
        cause = database.ErrorText();
        return false;
    }
    return true;
}

GDbRec::Schema GDbRec::CheckSchema(DaoDatabase& database) {
    SqliteStatement objects(database.Handle(), "SELECT type, name, sql FROM sqlite_master");
    int rc = objects.Step();
    if (rc == SQLITE_DONE) {
        return Schema::Own;  // made a moment ago, the table not yet
    }
    if (rc != SQLITE_ROW) {
        return Schema::Unreadable;
    }
    // An exact comparison, case included, unlike the lookup in DaoOpenTableDef.
    if (objects.ColumnText(0) != "table" || objects.ColumnText(1) != kTableName) {
        return Schema::Other;
    }
    const std::string tableSql = objects.ColumnText(2);
    // One object is all that is allowed. An index, trigger, view or second table is another row
    // and makes the schema Other.
    rc = objects.Step();
    if (rc != SQLITE_DONE) {
        return rc == SQLITE_ROW ? Schema::Other : Schema::Unreadable;
    }
    // The columns in their stored order, each one of ours; the table's text must then be the
    // very text this program writes for them, which leaves no room for anything else.
    SqliteStatement columns(database.Handle(), "SELECT name FROM pragma_table_xinfo(?1)");
    columns.BindText(1, kTableName);
    std::vector<DaoTableDef::Field> fields;
    while ((rc = columns.Step()) == SQLITE_ROW) {
        const std::string name = columns.ColumnText(0);
        const auto field = std::find_if(kFields.begin(), kFields.end(),
                                        [&name](const FieldInfo& f) { return name == f.name; });
        if (field == kFields.end()) {
            return Schema::Other;
        }
        fields.push_back({name, field->type});
    }
    if (rc != SQLITE_DONE) {
        return Schema::Unreadable;
    }
    // A column declared "ArcCount" INTEGER NOT NULL has a known name but a text different from
    // "ArcCount" INTEGER, so the table is refused.
    return tableSql == DaoTableSql(kTableName, fields) ? Schema::Own : Schema::Other;
}
