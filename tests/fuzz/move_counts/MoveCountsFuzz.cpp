// The knife counters of a fuzzed settings section MoveCount, loaded by the statistics and
// advanced by a run's cuts: no overflow anywhere (under the sanitizers), the counters only
// grow (as kilometres times 10^9 plus micrometres), and a knife that is in no pen keeps its
// counter.
//
// Input: the section's values (see FuzzSettings.h, names from the choices in CounterName), then
// up to 16 moves: a pen byte (modulo 7, minus 1), a pen-up byte, and the move's end as two
// int32 from the last end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/core/SharedSettingAccess.h"
#include "production/core/statistics/ProductionStatistic.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzInput.h"
#include "tests/fuzz/support/FuzzSettings.h"

namespace {

const std::string kKeyPath = "SoftWare\\Pendrax\\Velto\\MoveCount";
constexpr int32_t kKnives = 20;

std::string CounterName(fuzz::FuzzInput& in) {
    static const char* const kNames[] = {"Count", "Warn"};
    switch (in.Byte() % 6) {
        case 0:
            return "Pen" + std::to_string(static_cast<int32_t>(in.Byte() % 7) - 1);
        case 1:
            return std::string(kNames[in.Byte() % 2]) + std::to_string(in.Byte() % 22) + "_km";
        case 2:
            return std::string(kNames[in.Byte() % 2]) + std::to_string(in.Byte() % 22) + "_my";
        case 3:
            return "Pen" + std::to_string(in.I32());
        case 4:
            return "Fake";
        default:
            return in.String(12);
    }
}

int64_t Total(int32_t knife) {
    return int64_t{ReadSetting(shared_settings::kKnifeCountKm, knife)} *
               ProductionStatistic::kMicrometresPerKm +
           ReadSetting(shared_settings::kKnifeCountMy, knife);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    fuzz::FillSection(kKeyPath, in, CounterName);
    std::array<int64_t, kKnives> before{};
    for (int32_t knife = 0; knife < kKnives; ++knife) {
        before[static_cast<size_t>(knife)] = Total(knife);
    }
    std::array<bool, kKnives> inAPen{};
    for (int32_t pen = 1; pen <= 4; ++pen) {
        const int32_t knife = ReadSetting(shared_settings::kKnifeOfPen, pen);
        if (knife > 0 && knife < kKnives) {
            inAPen[static_cast<size_t>(knife)] = true;
        }
    }

    const std::filesystem::path folder = fuzz::ScratchFolder() / "program";
    {
        ProductionStatistic statistic(false, folder / "gone");
        statistic.SetSoundPlayer([](const std::filesystem::path&) {});
        GIntPoint last;
        for (int i = 0; i < 16 && !in.Empty(); ++i) {
            statistic.SetPen(static_cast<int32_t>(in.Byte() % 7) - 1);
            const bool up = in.Bool();
            const GIntPoint next(in.I32(), in.I32());
            if (in.Bool()) {
                statistic.AddArc(last, next, in.Double());
            } else {
                statistic.AddLine(last, next, up);
            }
            last = next;
        }
        statistic.SaveMoveCounts();
        statistic.LoadMoveCounts();  // nothing gathered: the final save adds nothing
    }

    for (int32_t knife = 0; knife < kKnives; ++knife) {
        const int64_t now = Total(knife);
        fuzz::Require(now >= before[static_cast<size_t>(knife)], "the counters only grow");
        if (!inAPen[static_cast<size_t>(knife)]) {
            fuzz::Require(now == before[static_cast<size_t>(knife)],
                          "a knife in no pen keeps its counter");
        }
    }
    return 0;
}
