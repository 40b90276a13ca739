/*
 * Takes the place of the run's statistics in tests: pens and control calls are listed in the order
 * they come, so a test can compare a whole sequence at once, while lines and arcs are only
 * counted. The public flags answer the queries, and a test may set them beforehand.
 */
#pragma once

// Statistics that note the calls the production run makes of them.
#include <cstdint>
#include <string>
#include <vector>

#include "production/core/Statistic.h"

namespace test {

class FakeStatistic : public Statistic {
public:
    void SetPen(int32_t pen) override { pens.push_back(pen); }
    void AddLine(GIntPoint from, GIntPoint to, bool penUp) override { ++lines; }
    void AddArc(GIntPoint centre, GIntPoint end, double sweep) override { ++arcs; }
    // Sets running for false as well as for true; after that only Stop() clears it, and Stop()
    // leaves busy as it was.
    void SetBusy(bool value) override {
        calls.push_back(value ? "SetBusy(1)" : "SetBusy(0)");
        busy = value;
        running = true;
    }
    bool IsBusy() const override { return busy; }
    bool IsRunning() const override { return running; }
    void Stop() override {
        calls.push_back("Stop");
        running = false;
    }
    bool Save() override {
        calls.push_back("Save");
        return true;
    }
    void LoadMoveCounts() override { calls.push_back("LoadMoveCounts"); }
    bool IsFake() const override { return fake; }
    void AttachProgress(CProgressDlg* progress) override { calls.push_back("AttachProgress"); }
    void DetachProgress() override { calls.push_back("DetachProgress"); }

    std::vector<int32_t> pens;
    std::vector<std::string> calls;
    int32_t lines = 0;
    int32_t arcs = 0;
    bool busy = false;
    bool running = false;
    bool fake = false;
};

}  // namespace test
