#pragma once

// "Change": one knife's name and warning distance, and its counter, which can only be reset.
// Distances in metres.
#include <string>

#include "platform/ui/CDialog.h"

class MoveChange : public CDialog {
public:
    explicit MoveChange(CWnd* parent = nullptr);

    // "&Reset": takes the fields, sets the counter to 0 and shows it.
    void OnReset();

    std::string name;
    double warning = 0.0;
    double count = 0.0;

    // A warning whose kilometres fit the stored 32-bit number, and not negative.
    static bool IsStorableWarning(double metres);

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
