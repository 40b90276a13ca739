// Saving the statistics: the knife counters, "Statistics.log" and a row of the database
// "Velto.mdb", all in a temporary program folder; the database's wrapper and its messages.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "platform/registry/RegistryTransaction.h"
#include "platform/ui/ErrorReport.h"
#include "production/core/statistics/DaoDatabase.h"
#include "production/core/statistics/GDbRec.h"
#include "production/core/statistics/ProductionStatistic.h"
#include "tests/production/core/statistics/DatabaseRows.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A plain connection of the test's own to a database file.
class Sql {
public:
    explicit Sql(const std::filesystem::path& path) : path_(path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~Sql() { sqlite3_close(db_); }
    Sql(const Sql&) = delete;
    Sql& operator=(const Sql&) = delete;

    void Run(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message != nullptr ? message : "") << " in " << sql;
        sqlite3_free(message);
    }
    std::vector<std::string> Rows(const std::string& sql) { return test::DatabaseRows(path_, sql); }

private:
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
};

class StatisticSaveTest : public test::HeadlessUiTest {
protected:
    StatisticSaveTest() { useProgram(test::Program::Production); }

    std::unique_ptr<ProductionStatistic> Make(bool fake = false) {
        auto statistic = std::make_unique<ProductionStatistic>(fake, folder.path());
        statistic->SetSoundPlayer([](const std::filesystem::path&) {});
        return statistic;
    }
    std::filesystem::path Database() const { return folder.path() / "Velto.mdb"; }
    // The one message of a save whose row did not reach the database, in English.
    std::string NotSavedMessage(const std::string& cause) const {
        return "The statistics of this run were not added to \"" + ui::DisplayPath(Database()) +
               "\": " + cause;
    }
    std::filesystem::path Log() const { return folder.path() / "Statistics.log"; }

    test::TempFolder folder;
};

TEST_F(StatisticSaveTest, TheFirstSaveCreatesTheDatabaseTableAndRowAndTheLog) {
    auto statistic = Make();
    int64_t now = 0;
    statistic->SetClock([&now] { return now; });
    statistic->SetBusy(true);
    now = 2499;
    statistic->SetBusy(false);
    now = 2499 + 1500;
    statistic->SetPen(1);
    statistic->AddLine({0, 0}, {0, 100000}, true);           // 1 m up
    statistic->AddLine({0, 100000}, {1234, 100000}, false);  // 12.34 mm down, a turn of 90
    statistic->SetPen(3);
    statistic->AddArc({0, 0}, {100, 0}, 3.0);  // 3 mm, starting at -81.9 degrees
    ASSERT_TRUE(statistic->Save());

    // The log, as written from its formats by hand (the +0.5 mm of each distance included).
    std::vector<std::string> log = Lines(test::readFile(Log()));
    ASSERT_EQ(log.size(), 19u);
    EXPECT_EQ(log[0].rfind("Start at: ", 0), 0u);
    const std::vector<std::string> expected = {
        "Seconds busy: 2",
        "Seconds Idle: 2",
        "Vector count: 2",
        "Arc Count: 1",
        "Distance with pen  1 up:     0 km,   1 m,   0 mm",
        "Distance with pen  1 down:   0 km,   0 m,  12 mm",
        "Distance with pen  2 up:     0 km,   0 m,   0 mm",
        "Distance with pen  2 down:   0 km,   0 m,   0 mm",
        "Distance with pen  3 up:     0 km,   0 m,   0 mm",
        "Distance with pen  3 down:   0 km,   0 m,   3 mm",
        "Distance with pen  4 up:     0 km,   0 m,   0 mm",
        "Distance with pen  4 down:   0 km,   0 m,   0 mm",
        "Angles below  5 deg.:   0",
        "Angles   5 - 10 deg.:   0",
        "Angles  10 - 20 deg.:   0",
        "Angles  20 - 45 deg.:   0",
        "Angles  45 - 90 deg.:   1",
        "Angles above 90 deg.:   2",
    };
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()), expected);

    Sql sql(Database());
    std::vector<std::string> columns = sql.Rows("SELECT name FROM pragma_table_info('Statistics')");
    ASSERT_EQ(columns.size(), 19u);
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i], GDbRec::kFields[i].name);
    }
    EXPECT_EQ(sql.Rows("SELECT typeof(StartTime), length(StartTime) FROM Statistics"),
              std::vector<std::string>{"text|19"});
    EXPECT_EQ(
        sql.Rows("SELECT SecondsBusy, SecondsIdle, VectorCount, ArcCount, Pen1Up, "
                 "Pen1Down, Pen2Up, Pen3Down, AngleAbove90, typeof(Pen1Down) FROM Statistics"),
        std::vector<std::string>{"2|2|2|1|1000|12|0|3|2|integer"});
}

TEST_F(StatisticSaveTest, AMissingFieldIsAddedAndOldRowsKeepNoValueInIt) {
    {
        // An older database of ours: the table as this program makes it, without ArcCount.
        Sql sql(Database());
        sql.Run("PRAGMA application_id = " + std::to_string(DaoDatabase::kApplicationId));
        std::vector<DaoTableDef::Field> fields;
        for (const GDbRec::FieldInfo& field : GDbRec::kFields) {
            if (std::string(field.name) != "ArcCount") {
                fields.push_back({field.name, field.type});
            }
        }
        sql.Run(DaoTableSql(GDbRec::kTableName, fields));
        sql.Run("INSERT INTO Statistics (VectorCount) VALUES (11)");
        sql.Run("INSERT INTO Statistics (VectorCount) VALUES (12)");
    }
    auto statistic = Make();
    statistic->AddArc({0, 0}, {100, 0}, 1.0);
    ASSERT_TRUE(statistic->Save());
    // The table with the field added is still one of ours at the next save (and the save of
    // that statistic's destruction).
    ASSERT_TRUE(Make()->Save());
    Sql sql(Database());
    EXPECT_EQ(sql.Rows("SELECT VectorCount, ArcCount FROM Statistics ORDER BY rowid"),
              (std::vector<std::string>{"11|NULL", "12|NULL", "0|1", "0|0", "0|0"}));
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(StatisticSaveTest, AFakeRunWritesOnlyTheLog) {
    WriteSetting(shared_settings::kKnifeCountMy, 1, 7);
    folder.write("Statistics.log", "an older log\n");
    auto statistic = Make(true);
    statistic->SetPen(1);
    statistic->AddLine({0, 0}, {100000, 0}, false);
    statistic->Save();
    EXPECT_EQ(Lines(test::readFile(Log())).at(6),
              "Distance with pen  1 down:   0 km,   1 m,   0 mm");
    EXPECT_FALSE(std::filesystem::exists(Database()));
    EXPECT_EQ(ReadSetting(shared_settings::kKnifeCountMy, 1), 7);
}

TEST_F(StatisticSaveTest, OneKilometreExactlyLogsAndStoresWholeKilometres) {
    auto statistic = Make();
    statistic->SetPen(2);
    statistic->AddLine({0, 0}, {100000000, 0}, false);
    ASSERT_TRUE(statistic->Save());
    EXPECT_EQ(Lines(test::readFile(Log())).at(8),
              "Distance with pen  2 down:   1 km,   0 m,   0 mm");
    Sql sql(Database());
    EXPECT_EQ(sql.Rows("SELECT Pen2Down FROM Statistics"), std::vector<std::string>{"1000000"});
    EXPECT_EQ(ReadSetting(shared_settings::kKnifeCountKm, 2), 1);
    EXPECT_EQ(ReadSetting(shared_settings::kKnifeCountMy, 2), 0);
}

TEST_F(StatisticSaveTest, AStartTimeBeyondTheCalendarLeavesItsFieldsEmpty) {
    auto statistic = Make();
    statistic->SetStartTime(std::numeric_limits<std::time_t>::max());
    ASSERT_TRUE(statistic->Save());
    EXPECT_EQ(Lines(test::readFile(Log())).at(0), "Start at: ");
    Sql sql(Database());
    EXPECT_EQ(sql.Rows("SELECT StartTime FROM Statistics"), std::vector<std::string>{"NULL"});
}

// Files named "Velto.mdb" that are not a statistics database of ours, or that cannot take a
// row: no row, one message naming the file and the cause, the file byte for byte as it was; the
// log and counters are written.
TEST_F(StatisticSaveTest, AForeignOrUnwritableDatabaseIsLeftAsItWasAndSaidOnce) {
    const std::filesystem::path other = folder.path() / "other.sqlite";
    {
        Sql sql(other);
        sql.Run("CREATE TABLE Statistics (StartTime)");
    }
    const std::filesystem::path ours = folder.path() / "ours.mdb";
    {
        auto statistic = std::make_unique<ProductionStatistic>(false, folder.path() / "first");
        std::filesystem::create_directory(folder.path() / "first");
        statistic->Save();
        std::filesystem::copy_file(folder.path() / "first" / "Velto.mdb", ours);
    }
    struct Case {
        const char* what;
        std::string bytes;
        bool readOnly;
        const char* cause;
    };
    const Case cases[] = {
        {"text", "not a database at all\n", false, "file is not a database"},
        {"a damaged header", "SQLite format 3" + std::string(200, '\x01'), false,
         "file is not a database"},
        {"another program's database", test::readFile(other), false, "not a statistics database"},
        {"ours, read-only", test::readFile(ours), true, "attempt to write a readonly database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.readOnly && geteuid() == 0) {
            continue;  // permissions do not bind the superuser
        }
        std::filesystem::remove(Database());
        std::filesystem::remove(Log());
        folder.write("Velto.mdb", c.bytes);
        if (c.readOnly) {
            std::filesystem::permissions(Database(), std::filesystem::perms::owner_read);
        }
        WriteSetting(shared_settings::kKnifeCountMy, 1, 0);
        const size_t shownBefore = host.messageBoxes().size();
        auto statistic = Make();
        statistic->SetPen(1);
        statistic->AddLine({0, 0}, {100, 0}, false);
        EXPECT_FALSE(statistic->Save());
        EXPECT_EQ(test::readFile(Database()), c.bytes);
        EXPECT_TRUE(std::filesystem::exists(Log()));
        EXPECT_EQ(ReadSetting(shared_settings::kKnifeCountMy, 1), 1000);
        ASSERT_EQ(host.messageBoxes().size(), shownBefore + 1);
        EXPECT_EQ(host.messageBoxes().back().text, NotSavedMessage(c.cause));
        std::filesystem::permissions(Database(), std::filesystem::perms::owner_all);
    }
}

// A database of ours that another program has added to: anything of its own there could run
// inside the save's writes (a trigger that never ends hung the program after every run), so
// the row is not added, once said, and the file is left as it was.
TEST_F(StatisticSaveTest, ADatabaseLaidOutByAnotherProgramIsRefusedBeforeAnythingRuns) {
    ASSERT_TRUE(Make()->Save());
    const std::string fresh = test::readFile(Database());
    const std::string endless =
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT count(*) FROM n";
    struct Case {
        const char* what;
        std::vector<std::string> sql;
    };
    const Case cases[] = {
        {"a trigger that never ends",
         {"CREATE TRIGGER stall BEFORE INSERT ON Statistics BEGIN " + endless + "; END"}},
        {"a view", {"CREATE VIEW everything AS " + endless}},
        {"another table", {"CREATE TABLE Notes (text)"}},
        {"an index", {"CREATE INDEX started ON Statistics (StartTime)"}},
        {"a field of its own", {"ALTER TABLE Statistics ADD COLUMN Operator TEXT"}},
        {"a field of another kind",
         {"DROP TABLE Statistics",
          "CREATE TABLE \"Statistics\" (\"StartTime\" INTEGER, \"SecondsBusy\" INTEGER)"}},
        {"a field with a check",
         {"DROP TABLE Statistics",
          "CREATE TABLE \"Statistics\" (\"StartTime\" TEXT, \"SecondsBusy\" INTEGER "
          "CHECK (SecondsBusy < 0))"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("Velto.mdb", fresh);
        {
            Sql sql(Database());
            for (const std::string& statement : c.sql) {
                sql.Run(statement);
            }
        }
        const std::string before = test::readFile(Database());
        std::filesystem::remove(Log());
        const size_t shownBefore = host.messageBoxes().size();
        auto statistic = Make();
        EXPECT_FALSE(statistic->Save());
        EXPECT_EQ(test::readFile(Database()), before);
        EXPECT_TRUE(std::filesystem::exists(Log()));
        ASSERT_EQ(host.messageBoxes().size(), shownBefore + 1);
        EXPECT_EQ(host.messageBoxes().back().text,
                  NotSavedMessage("it is not laid out as a statistics database (other tables, "
                                  "fields, views or triggers)"));
    }
}

// Another program holds the write lock for longer than the save waits for it: the save ends
// after the busy timeout and says so; the row is not added, the log is written.
TEST_F(StatisticSaveTest, ADatabaseLockedElsewhereEndsTheWaitAndIsSaidOnce) {
    ASSERT_TRUE(Make()->Save());
    const std::vector<std::string> rowsBefore =
        test::DatabaseRows(Database(), "SELECT count(*) FROM Statistics");
    Sql holder(Database());
    holder.Run("BEGIN IMMEDIATE");
    holder.Run("INSERT INTO Statistics (VectorCount) VALUES (7)");
    std::filesystem::remove(Log());
    auto statistic = Make();
    EXPECT_FALSE(statistic->Save());
    EXPECT_TRUE(std::filesystem::exists(Log()));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, NotSavedMessage("database is locked"));
    holder.Run("COMMIT");
    EXPECT_EQ(test::DatabaseRows(Database(), "SELECT count(*) - 1 FROM Statistics"), rowsBefore);
}

// Another program that changes the layout at the moment a new connection opens the file: the
// second connection a save opened got a trigger of its own, which then ran inside the save's
// insert. The layout is checked and the row added on one connection, in one transaction.
int lateOpenings = -1;  // counting while not negative
int AddTriggerAtSecondOpening(sqlite3* db, char** /*error*/, const void* /*api*/) {
    if (lateOpenings >= 0 && ++lateOpenings == 2) {
        sqlite3_exec(db,
                     "CREATE TRIGGER Late AFTER INSERT ON Statistics BEGIN "
                     "SELECT RAISE(ABORT, 'the trigger ran'); END",
                     nullptr, nullptr, nullptr);
    }
    return SQLITE_OK;
}

TEST_F(StatisticSaveTest, TheLayoutIsCheckedAndTheRowAddedOnOneConnection) {
    ASSERT_TRUE(Make()->Save());
    const std::vector<std::string> rowsBefore =
        test::DatabaseRows(Database(), "SELECT count(*) + 1 FROM Statistics");
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): SQLite's own entry type
    auto* entry = reinterpret_cast<void (*)()>(&AddTriggerAtSecondOpening);
    ASSERT_EQ(sqlite3_auto_extension(entry), SQLITE_OK);
    lateOpenings = 0;
    auto statistic = Make();
    const bool saved = statistic->Save();
    lateOpenings = -1;
    sqlite3_cancel_auto_extension(entry);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(test::DatabaseRows(Database(), "SELECT count(*) FROM Statistics"), rowsBefore);
}

TEST_F(StatisticSaveTest, ALogThatCannotBeWrittenLeavesTheRestOfTheSave) {
    std::filesystem::create_directory(Log());  // a folder where the log would go
    auto statistic = Make();
    EXPECT_FALSE(statistic->Save());
    Sql sql(Database());
    EXPECT_EQ(sql.Rows("SELECT count(*) FROM Statistics"), std::vector<std::string>{"1"});
    EXPECT_TRUE(std::filesystem::is_directory(Log()));
}

// The job editor's knife dialog saves a reset in a write transaction of its own while the run
// saves: the run waits, then adds its travel to the reset counter; neither change is lost.
TEST_F(StatisticSaveTest, AResetSavedMeanwhileAndTheRunsTravelBothSurvive) {
    WriteSetting(shared_settings::kKnifeCountKm, 1, 40);
    WriteSetting(shared_settings::kKnifeCountMy, 1, 5);
    auto statistic = Make();
    statistic->SetPen(1);
    statistic->AddLine({0, 0}, {0, 300}, false);  // 3 mm

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        bool ok = false;
        {
            RegistryTransaction transaction;
            WriteSetting(shared_settings::kKnifeCountKm, 1, 0);
            WriteSetting(shared_settings::kKnifeCountMy, 1, 0);
            const char go = 1;
            ok = write(ready[1], &go, 1) == 1;
            usleep(400000);
            ok = ok && transaction.Commit() == 0;
        }
        _exit(ok ? 0 : 1);
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    statistic->Save();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadSetting(shared_settings::kKnifeCountKm, 1), 0);
    EXPECT_EQ(ReadSetting(shared_settings::kKnifeCountMy, 1), 3000);
}

TEST_F(StatisticSaveTest, TheWrapperSaysWhatFailed) {
    DaoDatabaseHolder database;
    EXPECT_EQ(DaoOpenDatabase(database, Database(), true), 0);  // missing: no message
    folder.write("Velto.mdb", "not a database at all\n");
    EXPECT_EQ(DaoOpenDatabase(database, Database(), true), -1);
    EXPECT_EQ(DaoOpenDatabase(database, Database(), false), -1);  // silent
    EXPECT_FALSE(database);
    std::filesystem::remove(Database());
    ASSERT_TRUE(DaoCreateDatabase(database, Database(), {}));
    std::unique_ptr<DaoTableDef> table;
    ASSERT_TRUE(DaoCreateTableDef(*database, table, "Statistics"));
    EXPECT_FALSE(DaoTableExists(*database, "Statistics"));
    ASSERT_TRUE(DaoCreateField(*table, "VectorCount", DaoFieldType::Long, 4, 0, false, false));
    EXPECT_FALSE(DaoCreateField(*table, "vectorcount", DaoFieldType::Long, 4, 0, false, false));
    EXPECT_FALSE(DaoCreateField(*table, "Pen1Up\"; DROP", DaoFieldType::Long, 4, 0, false, false));
    ASSERT_TRUE(DaoAppendTableDef(*database, *table));
    EXPECT_TRUE(DaoTableExists(*database, "statistics"));
    EXPECT_FALSE(DaoCreateTableDef(*database, table, "Statistics"));
    ASSERT_TRUE(DaoOpenTableDef(*database, table, "Statistics"));
    EXPECT_TRUE(DaoFieldExists(*table, "VectorCount"));
    EXPECT_FALSE(DaoOpenTableDef(*database, table, "Missing"));
    DaoCloseDatabase(database);
    EXPECT_FALSE(database);

    std::vector<std::string> texts;
    for (const ui::MessageBoxRecord& box : host.messageBoxes()) {
        texts.push_back(box.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Couldn't open database -- Exception: file is not a database",
                         "A field by that name already exists.",
                         "Couldn't create field--Exception: invalid name",
                         "A table by that name already exists.",
                         "Couldn't open tabledef--Exception: no such table: Missing",
                     }));
}

}  // namespace
