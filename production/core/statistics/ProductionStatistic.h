#pragma once

// The statistics of a production run and the knife travel counters: busy and idle time, the
// line and arc moves, each pen's travel with the pen up and down, and how sharply the direction
// changes from one move to the next. While a progress window is attached, its four counter
// lines show the travel of the knife in each of pens 1 to 4, and a sound warns when a knife
// reaches its limit. Saving adds the run's cutting travel to the knives' counters, rewrites
// "Statistics.log" and adds a row to the statistics database "Velto.mdb", both in the program
// folder; destroying the object saves once more.
//
// Distances are kept as whole kilometres and the micrometres below one kilometre; every sum is
// made in 64 bits and saturates, so neither a long run nor a damaged setting can overflow.
#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/core/ProgramDirectory.h"
#include "production/core/Statistic.h"
#include "production/core/statistics/DaoDatabase.h"

class ProductionStatistic : public Statistic {
public:
    static constexpr int32_t kPens = 5;
    static constexpr int32_t kAngleClasses = 6;
    static constexpr int32_t kMicrometresPerKm = 1000000000;

    // A distance split as the counters store it.
    struct Distance {
        int32_t my = 0;
        int32_t km = 0;
    };

    // A stopped clock at zero, pen 0 up, no progress window; then LoadMoveCounts. fake: the job
    // editor's statistics-only re-run (no counters, no database row; the log still).
    explicit ProductionStatistic(bool fake = false,
                                 std::filesystem::path programFolder = GetProgramDirectory());
    // Saves what was gathered since the last save.
    ~ProductionStatistic() override;
    ProductionStatistic(const ProductionStatistic&) = delete;
    ProductionStatistic& operator=(const ProductionStatistic&) = delete;

    void SetPen(int32_t pen) override;
    void AddLine(GIntPoint from, GIntPoint to, bool penUp) override;
    void AddArc(GIntPoint centre, GIntPoint end, double sweep) override;
    void SetBusy(bool busy) override;
    bool IsBusy() const override { return busyRunning_ != 0; }
    bool IsRunning() const override { return busyRunning_ != 0 || idleRunning_ != 0; }
    void Stop() override;
    // The counters (unless fake), the log and the row; true when all that was due got written.
    bool Save() override;
    // Starts the statistics again and reads the knives in the pens, their counters and limits.
    void LoadMoveCounts() override;
    bool IsFake() const override { return fake_ != 0; }
    // Sets the window whose counter lines show the knives, and fills them at once; null: none.
    void AttachProgress(CProgressDlg* progress) override;
    void DetachProgress() override { AttachProgress(nullptr); }

    // Adds micrometres to the current pen in its current state (negative counts as 0), and
    // shows the knife's travel for a cut of pens 1 to 4.
    void AddDistance(int64_t micrometres);
    // Counts one change of direction by its size.
    void CountAngle(double degrees);
    // Adds the pen-down travel of pens 1 to 4 to the counters of their knives, in one write
    // transaction of the settings store.
    void SaveMoveCounts();
    // Opens (or creates) "Velto.mdb", begins its write transaction and makes sure its table has
    // every field; true with the transaction open, for AddRow to end. A file that is damaged,
    // locked past the busy timeout or laid out by another program is left as it is, and the
    // user is told.
    bool OpenDatabase();
    bool EnsureFields(DaoTableDef& table);
    bool EnsureField(DaoTableDef& table, const char* name, DaoFieldType type, int32_t size);

    // The text of "Statistics.log" for what was gathered so far.
    std::string LogText() const;

    // Where the log, the database and the warning sound are; the program's folder unless set.
    const std::filesystem::path& GetProgramFolder() const { return programFolder_; }
    void SetProgramFolder(std::filesystem::path folder) { programFolder_ = std::move(folder); }
    // What plays the warning sound (PlaySoundAsync unless replaced) and what tells the time in
    // milliseconds (a monotonic clock unless replaced).
    void SetSoundPlayer(std::function<void(const std::filesystem::path&)> player);
    void SetClock(std::function<int64_t()> clock);

    Distance UpDistance(int32_t pen) const { return up_[static_cast<size_t>(PenIndex(pen))]; }
    Distance DownDistance(int32_t pen) const { return down_[static_cast<size_t>(PenIndex(pen))]; }
    int64_t KnifeBase(int32_t pen) const { return knifeBase_[static_cast<size_t>(PenIndex(pen))]; }
    int64_t WarnLimit(int32_t pen) const { return warnLimit_[static_cast<size_t>(PenIndex(pen))]; }
    int32_t VectorCount() const { return vectorCount_; }
    int32_t ArcCount() const { return arcCount_; }
    int32_t AngleClass(int32_t index) const { return angleClass_.at(static_cast<size_t>(index)); }
    int64_t BusyMs() const;
    int64_t IdleMs() const;
    std::time_t StartTime() const { return startTime_; }
    void SetStartTime(std::time_t time) { startTime_ = time; }

    // Metres of a split value: the micrometres taken to the nearest metre, halves up.
    static int64_t Metres(int64_t km, int64_t my);
    // Millimetres of a split value.
    static int64_t Millimetres(Distance distance);

private:
    static int32_t PenIndex(int32_t pen) { return pen >= 0 && pen < kPens ? pen : 0; }
    int64_t Now() const;
    bool WriteLog() const;
    // Adds the row inside the transaction OpenDatabase began and commits both: what was
    // checked is what the row goes into.
    bool AddRow() const;
    // Says once that this save's row did not reach the database, and why; an empty cause means
    // the failure's own message was shown already.
    void ReportRowNotSaved(const std::string& cause) const;

    std::array<Distance, kPens> up_{};
    std::array<Distance, kPens> down_{};
    std::array<int64_t, kPens> knifeBase_{};
    std::array<int64_t, kPens> warnLimit_{};
    int32_t vectorCount_ = 0;
    int32_t arcCount_ = 0;
    std::array<int32_t, kAngleClasses> angleClass_{};
    std::time_t startTime_ = 0;
    int64_t busyMs_ = 0;
    int64_t busyBase_ = 0;
    uint8_t busyRunning_ = 0;
    int64_t idleMs_ = 0;
    int64_t idleBase_ = 0;
    uint8_t idleRunning_ = 0;
    DaoDatabaseHolder database_;
    double lastAngle_ = 0.0;
    CProgressDlg* progress_ = nullptr;
    uint8_t penUp_ = 1;
    int32_t pen_ = 0;
    uint8_t fake_ = 0;

    std::filesystem::path programFolder_;
    std::function<void(const std::filesystem::path&)> playSound_;
    std::function<int64_t()> clock_;
};
