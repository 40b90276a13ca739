#pragma once

// The knife travel counters and their dialog "Move Counter": up to 19 named knives, each with
// the distance it has cut and a warning limit, and the knife in each of the four pen sockets.
// The object is also the counter store: it loads the counters when built and saves them on
// request. The production program keeps the same counters and advances them while it cuts, so
// saving writes only what the operator changed here, in one write transaction, and then loads
// everything again: a counter the production program advanced meanwhile is kept.
#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"

// The stored values: the knife in each pen socket and per knife its counter, limit and name.
struct KnifeCounters {
    static constexpr int32_t kPens = 5;     // sockets 0 to 4; 0 is not shown
    static constexpr int32_t kKnives = 20;  // knives 0 to 19; 0 is no knife

    // The socket table: the knife in each pen.
    std::array<int32_t, kPens> knives{};
    std::array<int32_t, kKnives> countMy{};
    std::array<int32_t, kKnives> countKm{};
    std::array<int32_t, kKnives> warnMy{};
    std::array<int32_t, kKnives> warnKm{};
    std::array<std::string, kKnives> names;
};

class MoveCountDlg : public CDialog, public KnifeCounters {
public:
    // The name of knife 0, stored as it is in every language.
    static constexpr const char* kNoKnifeName = "<None>";

    // Builds the store and loads it.
    explicit MoveCountDlg(CWnd* parent = nullptr);

    // Reads the section MoveCount; values missing there are written with their defaults.
    void Load();
    // Writes what changed since the last Load (names, limits, sockets, 0 for a reset counter)
    // in one write transaction, then loads again. False when the store refused the writes.
    bool Save();

    // The name of the knife in the pen's socket; "<None>" for a pen outside 1 to 4 or a knife
    // outside 1 to 19.
    std::string GetKnifeName(int32_t pen) const;
    // The knife's counter in metres, "%9.3f"; empty when the pen or knife is out of range.
    std::string GetCountText(int32_t pen) const;
    // Whether the pen's knife has reached its warning limit (never without a limit).
    bool IsWarning(int32_t pen) const;
    // "Change" for the pen's knife: name, warning limit, reset.
    void OnChange(int32_t pen);

    // The knife of pens 1 to 4 as the combo boxes show it (-1 for none).
    std::array<int32_t, 4> selected{-1, -1, -1, -1};
    std::array<std::string, 4> countTexts;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // The knife in the pen's socket when both are in range, else 0.
    int32_t KnifeOfPen(int32_t pen) const;
    void ShowCounterControls();

    // The values as Load found them, to tell what the operator changed.
    KnifeCounters loaded_;
};
