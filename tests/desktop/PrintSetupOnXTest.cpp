// Print Setup on a real X server: the paper's lengths come in the units the program shows
// lengths in, and a machine without an installed printer (whose printing goes to a PDF file)
// gets no Qt note on standard error for it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include "tests/desktop/QtHostOnX.h"
#include "tests/support/TempFolder.h"

#include <X11/keysym.h>

namespace {

// Standard error of this process goes to a file while it lives.
class StandardErrorToFile {
public:
    explicit StandardErrorToFile(const std::string& path)
        : saved_(dup(STDERR_FILENO)),
          file_(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)) {
        std::fflush(stderr);
        dup2(file_, STDERR_FILENO);
    }
    ~StandardErrorToFile() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(file_);
        close(saved_);
    }
    StandardErrorToFile(const StandardErrorToFile&) = delete;
    StandardErrorToFile& operator=(const StandardErrorToFile&) = delete;

private:
    int saved_;
    int file_;
};

class PrintSetupOnX : public test::QtHostOnX {};

TEST_F(PrintSetupOnX, ThePaperIsInTheProgramsUnitsAndQtSaysNothing) {
    if (IsSkipped()) {
        return;
    }
    test::TempFolder folder;
    const std::string errors = (folder.path() / "stderr.txt").string();
    for (const bool inches : {false, true}) {
        SCOPED_TRACE(inches ? "inches" : "millimetres");
        std::string unit;
        {
            const StandardErrorToFile capture(errors);
            WhileModal(
                [&] {
                    EXPECT_TRUE(WaitOnUiThread([&] {
                        QWidget* dialog = QApplication::activeModalWidget();
                        auto* combo = dialog != nullptr ? dialog->findChild<QComboBox*>("unitCombo")
                                                        : nullptr;
                        if (combo == nullptr || !dialog->isVisible()) {
                            return false;
                        }
                        unit = combo->currentText().toStdString();
                        return true;
                    }));
                    x->TapKey(XK_Escape);
                },
                [&] { EXPECT_FALSE(host->PrinterSetup(inches)); });
        }
        EXPECT_EQ(unit, inches ? "Inches (in)" : "Millimeters (mm)");
        EXPECT_EQ(test::readFile(errors).find("QPageSetupDialog"), std::string::npos)
            << test::readFile(errors);
    }
}

}  // namespace
