/*
 * Counts what a production run does: travel per pen with the pen up and down, lines, arcs, changes
 * of direction, and busy and idle time. LoadMoveCounts clears the counts of travel and moves and
 * reads the knife data; AddLine and AddArc then feed AddDistance and CountAngle, while SetBusy
 * switches the two clocks. Save ends the run: it stops the clocks, adds the cuts to the stored
 * knife counters, writes the log and adds a database row. A fake run writes only the log. The
 * current pen and its up state are shared members that some methods change temporarily and
 * restore.
 */
#include "production/core/statistics/ProductionStatistic.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <system_error>
#include <utility>

#include "common/core/Messages.h"
#include "common/core/SharedSettingAccess.h"
#include "common/dialogs/CProgressDlg.h"
#include "common/dialogs/MoveCountDlg.h"
#include "common/geometry/Rounding.h"
#include "platform/files/AtomicFile.h"
#include "platform/process/PlaySound.h"
#include "platform/registry/RegistryTransaction.h"
#include "platform/ui/ErrorReport.h"
#include "production/core/statistics/GDbRec.h"
#include "resources/production/ProductionIds.h"

namespace {

constexpr int64_t kKm = ProductionStatistic::kMicrometresPerKm;
// The longest single distance counted: a million kilometres keeps every sum far inside 64 bits.
constexpr int64_t kLongestDistance = int64_t{1000000} * kKm;
constexpr int32_t kPenNone = 0;

// Upper bounds of the angle classes 0 to 4; anything larger is class 5.
constexpr std::array<double, 5> kAngleBounds = {5.0, 10.0, 20.0, 45.0, 90.0};

// A total in micrometres split into whole kilometres and the micrometres below, both clamped
// to what a 32-bit value holds (so the split never wraps and never shrinks a total that grew).
ProductionStatistic::Distance Split(int64_t total) {
    int64_t km = total / kKm;
    int64_t my = total - km * kKm;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    if (km > kMax) {
        km = kMax;
        // What the clamped kilometres cannot hold goes into my as far as it fits, so Total of the
        // result stays as near to the input as the two fields allow.
        my = std::min(total - km * kKm, kMax);
    } else if (km < kMin) {
        km = kMin;
        my = std::max(total - km * kKm, kMin);
    }
    return {static_cast<int32_t>(my), static_cast<int32_t>(km)};
}

int64_t Total(ProductionStatistic::Distance distance) {
    // Widened before multiplying, since the product would not fit 32 bits. This is the inverse of
    // Split.
    return int64_t{distance.km} * kKm + distance.my;
}

// Whether the number is a knife the counters keep (0 is no knife).
bool IsRealKnife(int32_t knife) {
    return knife > 0 && knife < KnifeCounters::kKnives;
}

int64_t MonotonicMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int32_t ClampedCount(int64_t value) {
    return ClampToInt32(value);
}

}  // namespace

// A fake run still reads the knife data and shows the counters; Save is where it differs.
ProductionStatistic::ProductionStatistic(bool fake, std::filesystem::path programFolder)
    : fake_(fake ? 1 : 0),
      programFolder_(std::move(programFolder)),
      playSound_([](const std::filesystem::path& file) { PlaySoundAsync(file); }),
      clock_(MonotonicMilliseconds) {
    LoadMoveCounts();
}

ProductionStatistic::~ProductionStatistic() {
    // The run is saved even when nobody called Save. Save does not clear the counters;
    // LoadMoveCounts does.
    Save();
}

void ProductionStatistic::SetSoundPlayer(std::function<void(const std::filesystem::path&)> player) {
    playSound_ = std::move(player);
}

void ProductionStatistic::SetClock(std::function<int64_t()> clock) {
    clock_ = std::move(clock);
}

int64_t ProductionStatistic::Now() const {
    return clock_();
}

int64_t ProductionStatistic::Metres(int64_t km, int64_t my) {
    // Rounds the part below a kilometre to the nearest metre: 2 km and 1500000 give 2000 + 2 =
    // 2002, while 1499999 gives 2001.
    return km * 1000 + (my + 500000) / 1000000;
}

int64_t ProductionStatistic::Millimetres(Distance distance) {
    // Cuts off below the millimetre; the rounding comes from the 500 micrometres Save adds
    // beforehand.
    return int64_t{distance.km} * 1000000 + distance.my / 1000;
}

void ProductionStatistic::SetPen(int32_t pen) {
    pen_ = pen;
}

void ProductionStatistic::LoadMoveCounts() {
    startTime_ = std::time(nullptr);
    up_ = {};
    down_ = {};
    vectorCount_ = 0;
    arcCount_ = 0;
    angleClass_ = {};
    {
        // One state of the counters, even while the job editor saves its knife dialog.
        RegistryTransaction transaction;
        for (int32_t pen = 0; pen < kPens; ++pen) {
            const int32_t knife = ReadSetting(shared_settings::kKnifeOfPen, pen);
            if (knife < 0) {
                // A negative number skips the pen, so its limit and base from an earlier load stay
                // in force.
                continue;  // as it was
            }
            const auto index = static_cast<size_t>(pen);
            if (knife >= KnifeCounters::kKnives) {
                // No such knife: nothing to show or warn about.
                warnLimit_[index] = 0;
                knifeBase_[index] = 0;
                continue;
            }
            warnLimit_[index] = Metres(ReadSetting(shared_settings::kKnifeWarnKm, knife),
                                       ReadSetting(shared_settings::kKnifeWarnMy, knife));
            knifeBase_[index] = Metres(ReadSetting(shared_settings::kKnifeCountKm, knife),
                                       ReadSetting(shared_settings::kKnifeCountMy, knife));
        }
        transaction.Commit();
    }
    // The bases may have changed, so the counter lines of an attached dialog are drawn anew.
    AttachProgress(progress_);
}

void ProductionStatistic::AddDistance(int64_t micrometres) {
    const auto p = static_cast<size_t>(PenIndex(pen_));
    Distance& distance = penUp_ != 0 ? up_[p] : down_[p];
    // Taken before the distance grows, because the warning below depends on the step from one
    // value to the other.
    const int64_t before = knifeBase_[p] + Metres(distance.km, distance.my);
    // The clamp makes a negative length count as 0, so a total never shrinks here.
    distance = Split(Total(distance) + std::clamp<int64_t>(micrometres, 0, kLongestDistance));
    // Only cutting travel of a real pen has a counter line and a warning; travel with the pen up
    // is counted but not shown.
    if (progress_ == nullptr || p == kPenNone || penUp_ != 0) {
        return;
    }
    const int64_t after = knifeBase_[p] + Metres(distance.km, distance.my);
    const int64_t limit = warnLimit_[p];
    // Sounds once, on the crossing: with a limit of 1000 m the step from 999 to 1000 plays it,
    // while the next call starts at 1000 and stays silent. A limit of 0 means no warning.
    if (limit > 0 && before < limit && after >= limit && playSound_) {
        playSound_(programFolder_ / "Knife.wav");
    }
    progress_->SetCounterLine(static_cast<int32_t>(p), ClampToInt32(after),
                              limit > 0 && after >= limit);
}

void ProductionStatistic::AddLine(GIntPoint from, GIntPoint to, bool penUp) {
    penUp_ = penUp ? 1 : 0;
    // The subtraction is done in 64 bits because the difference of two far coordinates may not fit
    // 32.
    const double dx = static_cast<double>(int64_t{to.x} - from.x);
    const double dy = static_cast<double>(int64_t{to.y} - from.y);
    // One coordinate unit is 10 micrometres: from (0, 0) to (30, 40) the length is 50 units,
    // counted as 500.
    AddDistance(static_cast<int64_t>(std::floor(std::hypot(dx, dy) * 10.0)));
    vectorCount_ = ClampedCount(int64_t{vectorCount_} + 1);
    const double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    // The turn against the previous move is what counts, not the direction itself. Moves with the
    // pen up take part as well.
    CountAngle(angle - lastAngle_);
    lastAngle_ = angle;
}

void ProductionStatistic::AddArc(GIntPoint centre, GIntPoint end, double sweep) {
    // An arc is always counted as cut, and the state stays down until the next AddLine sets it.
    penUp_ = 0;
    const double dx = static_cast<double>(int64_t{end.x} - centre.x);
    const double dy = static_cast<double>(int64_t{end.y} - centre.y);
    // Radius times sweep in radians. A radius of 100 and a quarter turn give 157.08 units, floored
    // to 1570 micrometres.
    const double length = std::floor(std::hypot(dx, dy) * std::fabs(sweep) * 10.0);
    // A sweep that is no number adds nothing.
    AddDistance(length >= 0.0 && length < static_cast<double>(kLongestDistance)
                    ? static_cast<int64_t>(length)
                    : (length >= 0.0 ? kLongestDistance : 0));
    arcCount_ = ClampedCount(int64_t{arcCount_} + 1);
    // The direction of travel at the arc's end.
    const double end_direction =
        std::atan2(dy, dx) * 180.0 / std::numbers::pi + (sweep >= 0.0 ? 90.0 : -90.0);
    // Taking the sweep off the end direction gives the direction at the arc's start. For centre
    // (0, 0), end (0, 100) and a quarter turn anticlockwise the arc ends at 180 degrees and
    // started at 90; the 90 is compared with the last direction.
    CountAngle(end_direction - sweep * 180.0 / std::numbers::pi - lastAngle_);
    // An infinite or NaN direction kept here would make every later difference uncountable.
    if (std::isfinite(end_direction)) {
        lastAngle_ = end_direction;
    }
}

void ProductionStatistic::CountAngle(double degrees) {
    if (!std::isfinite(degrees)) {
        return;
    }
    // Into -180 .. 180 as adding or taking whole turns does.
    const double turn = std::fabs(std::remainder(degrees, 360.0));
    size_t index = 0;
    // A bound belongs to the class above it: exactly 10 degrees is class 2, and exactly 90 is
    // class 5.
    while (index < kAngleBounds.size() && turn >= kAngleBounds[index]) {
        ++index;
    }
    angleClass_[index] = ClampedCount(int64_t{angleClass_[index]} + 1);
}

void ProductionStatistic::AttachProgress(CProgressDlg* progress) {
    progress_ = progress;
    if (progress_ == nullptr) {
        return;
    }
    const int32_t pen = pen_;
    const uint8_t penUp = penUp_;
    // AddDistance leaves before the display when the pen is up, so the state is set to down for
    // this loop. Adding 0 changes no total and cannot cross a limit, so it only refreshes the
    // lines without a sound.
    penUp_ = 0;
    for (int32_t n = 1; n < kPens; ++n) {
        pen_ = n;
        AddDistance(0);
    }
    pen_ = pen;
    penUp_ = penUp;
}

int64_t ProductionStatistic::BusyMs() const {
    return busyRunning_ != 0 ? Now() - busyBase_ : busyMs_;
}

int64_t ProductionStatistic::IdleMs() const {
    return idleRunning_ != 0 ? Now() - idleBase_ : idleMs_;
}

// Turns the running clock back into a plain sum. One reading of the time serves both clocks, and a
// second call changes nothing.
void ProductionStatistic::Stop() {
    const int64_t now = Now();
    if (busyRunning_ != 0) {
        busyMs_ = now - busyBase_;
        busyRunning_ = 0;
    }
    if (idleRunning_ != 0) {
        idleMs_ = now - idleBase_;
        idleRunning_ = 0;
    }
}

void ProductionStatistic::SetBusy(bool busy) {
    // Stopping first keeps the two clocks from running together, and makes a repeated call with
    // the same value harmless to the sums.
    Stop();
    const int64_t now = Now();
    if (busy) {
        // The base is set back by the time already gathered. With 3000 ms so far and a start at
        // 10000 it is 7000, so a stop at 12000 gives 5000.
        busyBase_ = now - busyMs_;
        busyRunning_ = 1;
    } else {
        idleBase_ = now - idleMs_;
        idleRunning_ = 1;
    }
}

void ProductionStatistic::SaveMoveCounts() {
    // Read and written in one transaction: a reset the job editor's knife dialog saves at the
    // same time comes either wholly before (and this run's travel is added to it) or after.
    RegistryTransaction transaction;
    for (int32_t pen = 1; pen < kPens; ++pen) {
        // Knife and count are read again here, not taken from the load, because both may have been
        // changed during the run. knifeBase_ would not do either, as it holds only rounded metres.
        const int32_t knife = ReadSetting(shared_settings::kKnifeOfPen, pen);
        const Distance cut = down_[static_cast<size_t>(pen)];
        // Travel with the pen up is not added to the knife. A pen without a real knife, or one
        // that cut nothing, leaves the settings alone.
        if (!IsRealKnife(knife) || Total(cut) <= 0) {
            continue;
        }
        const Distance stored{ReadSetting(shared_settings::kKnifeCountMy, knife),
                              ReadSetting(shared_settings::kKnifeCountKm, knife)};
        const Distance sum = Split(Total(stored) + Total(cut));
        WriteSetting(shared_settings::kKnifeCountMy, knife, sum.my);
        WriteSetting(shared_settings::kKnifeCountKm, knife, sum.km);
    }
    transaction.Commit();
}

std::string ProductionStatistic::LogText() const {
    std::string text = "Start at: ";
    std::tm local{};
    const std::time_t start = startTime_;
    if (localtime_r(&start, &local) != nullptr) {
        char when[256];
        const size_t length = std::strftime(when, sizeof when, "%c", &local);
        if (length > 0 && length <= 127) {
            text.append(when, length);
        }
    }
    text += '\n';
    char line[128];
    auto add = [&text, &line](int length) {
        if (length > 0) {
            // snprintf returns the length the full text would have had, so it is limited to the
            // 127 characters the buffer can hold.
            text.append(line, std::min(static_cast<size_t>(length), sizeof line - 1));
        }
    };
    add(std::snprintf(line, sizeof line, "Seconds busy: %d\n",
                      ClampToInt32((BusyMs() + 500) / 1000)));
    add(std::snprintf(line, sizeof line, "Seconds Idle: %d\n",
                      ClampToInt32((IdleMs() + 500) / 1000)));
    add(std::snprintf(line, sizeof line, "Vector count: %d\n", vectorCount_));
    add(std::snprintf(line, sizeof line, "Arc Count: %d\n", arcCount_));
    for (int32_t pen = 1; pen < kPens; ++pen) {
        const Distance up = up_[static_cast<size_t>(pen)];
        const Distance down = down_[static_cast<size_t>(pen)];
        add(std::snprintf(line, sizeof line, "Distance with pen %2d up:   %3d km, %3d m, %3d mm\n",
                          pen, up.km, up.my / 1000000, (up.my / 1000) % 1000));
        add(std::snprintf(line, sizeof line, "Distance with pen %2d down: %3d km, %3d m, %3d mm\n",
                          pen, down.km, down.my / 1000000, (down.my / 1000) % 1000));
    }
    add(std::snprintf(line, sizeof line, "Angles below  5 deg.: %3d\n", angleClass_[0]));
    add(std::snprintf(line, sizeof line, "Angles   5 - 10 deg.: %3d\n", angleClass_[1]));
    add(std::snprintf(line, sizeof line, "Angles  10 - 20 deg.: %3d\n", angleClass_[2]));
    add(std::snprintf(line, sizeof line, "Angles  20 - 45 deg.: %3d\n", angleClass_[3]));
    add(std::snprintf(line, sizeof line, "Angles  45 - 90 deg.: %3d\n", angleClass_[4]));
    add(std::snprintf(line, sizeof line, "Angles above 90 deg.: %3d\n", angleClass_[5]));
    return text;
}

bool ProductionStatistic::WriteLog() const {
    std::error_code error;
    return WriteFileAtomically(programFolder_ / "Statistics.log", LogText(), error);
}

bool ProductionStatistic::Save() {
    Stop();
    if (fake_ == 0) {
        // Must come before the distances grow below, or the stored knife counters would take in
        // that rounding as real travel.
        SaveMoveCounts();
    }
    // Every distance grows by half a millimetre, so that the millimetres written are rounded.
    const int32_t pen = pen_;
    const uint8_t penUp = penUp_;
    for (int32_t n = 1; n < kPens; ++n) {
        pen_ = n;
        penUp_ = 0;
        // Both later divisions by 1000 cut off: 1600 becomes 2100 and is written as 2 mm, 1400
        // becomes 1900 and is written as 1 mm.
        AddDistance(500);
        penUp_ = 1;
        AddDistance(500);
    }
    pen_ = pen;
    penUp_ = penUp;

    // A log that cannot be written is skipped; the rest goes on.
    bool saved = WriteLog();
    if (fake_ != 0) {
        return saved;
    }
    // The earlier result stands last, so a failed log does not keep the row from being written but
    // still makes the whole result false.
    saved = OpenDatabase() && AddRow() && saved;
    DaoCloseDatabase(database_);
    return saved;
}

// On success this returns with the write transaction still open; AddRow must follow and ends it.
// Once the transaction has begun, every failure path rolls it back.
bool ProductionStatistic::OpenDatabase() {
    const std::filesystem::path path = programFolder_ / GDbRec::kDatabaseName;
    if (!database_) {
        std::string cause;
        const int32_t opened = DaoOpenDatabase(database_, path, false, &cause);
        if (opened == 0) {
            // DaoCreateDatabase shows its own message, so nothing more is reported here.
            if (!DaoCreateDatabase(database_, path, {})) {
                return false;
            }
        } else if (opened < 0) {
            ReportRowNotSaved(cause);
            return false;
        }
    }
    // The table is checked and completed under the write lock, so that two programs saving at
    // once never both create it.
    if (!database_->Execute("BEGIN IMMEDIATE")) {
        ReportRowNotSaved(database_->ErrorText());
        return false;
    }
    const GDbRec::Schema schema = GDbRec::CheckSchema(*database_);
    if (schema != GDbRec::Schema::Own) {
        // The error text is fetched before the ROLLBACK, which would replace it.
        ReportRowNotSaved(schema == GDbRec::Schema::Other
                              ? LoadResString(dravon_ids::kStrStatisticsOtherSchema)
                              : database_->ErrorText());
        database_->Execute("ROLLBACK");
        return false;
    }
    std::unique_ptr<DaoTableDef> table;
    bool done = false;
    if (DaoTableExists(*database_, GDbRec::kTableName)) {
        // An existing table gets each missing field by its own ALTER TABLE; in the other branch
        // the fields are only collected and DaoAppendTableDef creates them in one statement.
        done = DaoOpenTableDef(*database_, table, GDbRec::kTableName) && EnsureFields(*table) &&
               DaoCloseTableDef(*table);
    } else {
        done = DaoCreateTableDef(*database_, table, GDbRec::kTableName) && EnsureFields(*table) &&
               DaoAppendTableDef(*database_, *table);
    }
    table.reset();
    if (!done) {
        database_->Execute("ROLLBACK");
    }
    return done;
}

bool ProductionStatistic::EnsureFields(DaoTableDef& table) {
    return std::all_of(GDbRec::kFields.begin(), GDbRec::kFields.end(),
                       [this, &table](const GDbRec::FieldInfo& field) {
                           return EnsureField(table, field.name, field.type, field.size);
                       });
}

bool ProductionStatistic::EnsureField(DaoTableDef& table, const char* name, DaoFieldType type,
                                      int32_t size) {
    // A lookup that fails counts as present, so nothing is added then and the error surfaces in a
    // later statement.
    return DaoFieldExists(table, name) || DaoCreateField(table, name, type, size, 0, false, false);
}

bool ProductionStatistic::AddRow() const {
    GDbRec row(programFolder_);
    // Replaces the time of construction with the start of the run.
    row.StartTime = startTime_;
    std::array<int64_t, GDbRec::kFieldCount - 1>& values = row.values;
    // Reads the sums directly, not through BusyMs and IdleMs, which is right only because Save has
    // stopped the clocks.
    values[0] = (busyMs_ + 500) / 1000;
    values[1] = (idleMs_ + 500) / 1000;
    values[2] = vectorCount_;
    values[3] = arcCount_;
    for (int32_t pen = 1; pen < kPens; ++pen) {
        const auto index = static_cast<size_t>(pen);
        // Pen 1 fills values 4 and 5 (Pen1Up, Pen1Down) and pen 4 fills 10 and 11; the angle
        // classes follow from 12 on.
        values[2 + 2 * index] = Millimetres(up_[index]);
        values[3 + 2 * index] = Millimetres(down_[index]);
    }
    for (size_t angle = 0; angle < angleClass_.size(); ++angle) {
        values[12 + angle] = angleClass_[angle];
    }
    std::string cause;
    if (!row.AddRecord(*database_, cause) || !database_->Execute("COMMIT")) {
        // AddRecord leaves its own cause; an empty one means the COMMIT failed. A failed COMMIT
        // can leave the transaction open, hence the ROLLBACK, after the text is fetched.
        if (cause.empty()) {
            cause = database_->ErrorText();
        }
        database_->Execute("ROLLBACK");
        ReportRowNotSaved(cause);
        return false;
    }
    return true;
}

void ProductionStatistic::ReportRowNotSaved(const std::string& cause) const {
    // An empty cause comes from a memory failure in DaoOpenDatabase, which has already shown its
    // message.
    if (!cause.empty()) {
        const std::string shown = ui::DisplayPath(programFolder_ / GDbRec::kDatabaseName);
        MessageBoxId(0, dravon_ids::kStrStatisticsNotSaved, shown.c_str(), cause.c_str());
    }
}
