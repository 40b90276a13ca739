// The layer dialog driven through the headless host: the fields a tool uses, its defaults, the
// router's labels, the range checks on OK and the colour chooser.
#include "editor/document/EditLayer.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/core/Units.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

using namespace editor_ids;

// Each test fills a dialog with the values of a layer, queues an action that works its controls
// and then runs it modally. The tool list of the job is shared with the dialog, and a test picks
// tools by their place in it: Pen 0, Knife 1, Laser 2, Both speeds 3, camera 4.
class EditLayerTest : public test::HeadlessUiTest {
protected:
    EditLayerTest() {
        // The expected texts, such as " 12.500 mm", are metric, so the unit switch must not be
        // left to an earlier setting.
        UseInches = false;
        // Before the camera tool: a knife (the new-tool switches), a laser and a tool with
        // both speeds and both accelerations.
        auto knife = std::make_unique<Tool>("Knife", "", "", "", "");
        // The defaults all differ from one another, so a value that ends up in the wrong field is
        // noticed.
        knife->DefaultSP = 2;
        knife->DefaultVS = 300;
        knife->DefaultAS = 3;
        knife->DefaultFS = 250;
        knife->DefaultPW1 = 5;
        knife->DefaultZP1 = 150;
        auto laser = std::make_unique<Tool>("Laser", "", "", "", "");
        // The laser switches off the parameters that the knife uses, so no field is common to the
        // two tools.
        laser->UseSP = laser->UseVS = laser->UseAS = laser->UseFS = laser->UsePW = 0;
        laser->UseLL = laser->UseML = laser->UseLF = 1;
        // Powers are held in thousandths of a percent: 75500 appears in the dialog as 75.5 and
        // 1250 as 1.25.
        laser->DefaultLL = 75500;
        laser->DefaultML = 1250;
        laser->DefaultLF = 5000;
        auto both = std::make_unique<Tool>("Both speeds", "", "", "", "");
        both->UseVS2 = 1;
        both->UseAS2 = 1;
        both->UseZP = 1;
        auto& tools = job->tools;
        // Inserting before the last element keeps the camera tool at the end, where the job
        // expects it. The position is worked out anew each time, because an insertion makes
        // earlier iterators of a vector invalid.
        tools.insert(tools.end() - 1, std::move(knife));
        tools.insert(tools.end() - 1, std::move(laser));
        tools.insert(tools.end() - 1, std::move(both));
    }

    // A dialog filled as for a fresh layer with that tool.
    std::unique_ptr<EditLayer> DialogFor(const std::string& tool) {
        auto dialog = std::make_unique<EditLayer>(job.get(), "");
        Layer fresh("Layer", 0x00FF00, 0, 0);
        dialog->m_name = fresh.Name;
        dialog->m_color = fresh.Color;
        dialog->m_tool = tool;
        dialog->m_pen = fresh.Pen;
        dialog->m_velocity = fresh.Velocity;
        dialog->m_velocity2 = fresh.Velocity2;
        dialog->m_acceleration = fresh.Acceleration;
        dialog->m_acceleration2 = fresh.Acceleration2;
        dialog->m_pressure = fresh.Pressure;
        dialog->m_wait[0] = dialog->m_wait[1] = dialog->m_wait[2] = dialog->m_wait[3] = 10;
        // The dialog holds heights in micrometres and the layer in hundredths of a millimetre,
        // hence the factor 10: 150 in a layer is 1500 here and is shown as 1.500 mm.
        dialog->m_zUp = fresh.ZUp * 10;
        dialog->m_zDown = fresh.ZDown * 10;
        // The layer's thousandths become percent, the unit that the power fields show and check.
        dialog->m_laserPower = fresh.LaserPower * 0.001;
        dialog->m_minimalPower = fresh.MinimalLaser * 0.001;
        dialog->m_laserFrequency = fresh.LaserFrequency;
        return dialog;
    }

    int32_t Run(EditLayer& dialog, std::function<void(ui::DialogDriver&)> action) {
        // The action must be queued before DoModal, which runs it while the dialog is open and
        // returns once the dialog has closed. An action therefore has to end by pressing a button
        // that closes it; the result is that button's id.
        host.answerNextDialog(EditLayer::IDD, std::move(action));
        return dialog.DoModal();
    }

    Tool& ToolNamed(const std::string& name) {
        for (auto& tool : job->tools) {
            // The name has to match exactly, including case. An unknown name throws, so a misspelt
            // tool ends the test instead of handing out a null reference.
            if (tool->Name == name) {
                return *tool;
            }
        }
        throw std::logic_error("no tool " + name);
    }

    // Member initialisers run before the body of the constructor, so the job and its default tools
    // are there when the constructor adds the other tools.
    std::unique_ptr<CorvaneData> job = doctest::NewJob();
};

TEST_F(EditLayerTest, OpensWithTheLayersValuesAndItsToolChosen) {
    // The tool is named in lower case on purpose: the dialog still finds "Knife", the entry at
    // index 1.
    auto dialog = DialogFor("knife");
    dialog->m_single = false;
    dialog->m_pen = 3;
    dialog->m_zUp = 12500;
    dialog->m_laserPower = 100.0;
    std::string caption;
    // The controls can be read only while the dialog is open, so they are checked inside the
    // action. The caption is copied out and compared afterwards.
    Run(*dialog, [&](ui::DialogDriver& d) {
        caption = d.caption();
        EXPECT_EQ(d.text(kCtlEditLayerName), "Layer");
        EXPECT_FALSE(d.isEnabled(kCtlEditLayerName));  // several layers: no name
        EXPECT_EQ(
            d.items(kCtlEditLayerTool),
            (std::vector<std::string>{"Pen", "Knife", "Laser", "Both speeds", "Velto Camera"}));
        EXPECT_EQ(d.currentItem(kCtlEditLayerTool), 1);
        EXPECT_EQ(d.text(kCtlEditLayerPen), "3");
        EXPECT_EQ(d.text(kCtlEditLayerZUp), " 12.500 mm");
        // A whole number is shown without decimals, although the member is a floating-point value.
        EXPECT_EQ(d.text(kCtlEditLayerLaserPower), "100");
        EXPECT_EQ(d.control(kCtlEditLayerColor)->iconId, kIconColor);
        d.press(IDCANCEL);
    });
    EXPECT_EQ(caption, "Edit Layer");

    // This dialog gets a caption of its own and no tool. The empty caption used above stands for
    // the default "Edit Layer", and without a tool nothing is chosen in the list.
    auto titled = std::make_unique<EditLayer>(job.get(), "New Layer");
    Run(*titled, [&](ui::DialogDriver& d) {
        caption = d.caption();
        EXPECT_TRUE(d.isEnabled(kCtlEditLayerName));
        EXPECT_EQ(d.currentItem(kCtlEditLayerTool), -1);  // no tool named
        d.press(IDCANCEL);
    });
    EXPECT_EQ(caption, "New Layer");
}

// The tool decides which fields (with their labels) are there; the unit labels take the place
// of second fields that are not used.
TEST_F(EditLayerTest, ToolShowsTheFieldsItUsesAndMovesTheUnitLabels) {
    auto dialog = DialogFor("Knife");
    Run(*dialog, [&](ui::DialogDriver& d) {
        // The four waiting times have consecutive ids, so the fourth field is the first id plus 3;
        // their unit labels are numbered in the same way.
        for (int32_t id : {kCtlEditLayerPen, kCtlEditLayerVelocity, kCtlEditLayerAcceleration,
                           kCtlEditLayerAccelerationRange, kCtlEditLayerPressure,
                           kCtlEditLayerWait1, kCtlEditLayerWait1 + 3, kCtlEditLayerWaitLabel}) {
            EXPECT_TRUE(d.isVisible(id) && d.isEnabled(id)) << id;
        }
        for (int32_t id : {kCtlEditLayerVelocity2, kCtlEditLayerAcceleration2, kCtlEditLayerZUp,
                           kCtlEditLayerZDownLabel, kCtlEditLayerLaserPower,
                           kCtlEditLayerMinimalPowerUnit, kCtlEditLayerLaserFrequency}) {
            // Both states have to be off. A field that was hidden but still enabled would take
            // part in the range checks of OK.
            EXPECT_FALSE(d.isVisible(id) || d.isEnabled(id)) << id;
        }
        // The second fields are hidden but keep their places, and these x values are where the
        // unit labels have to stand while the fields are unused.
        const int16_t velocity2X = d.control(kCtlEditLayerVelocity2)->rect.x;
        const int16_t acceleration2X = d.control(kCtlEditLayerAcceleration2)->rect.x;
        EXPECT_EQ(d.control(kCtlEditLayerVelocityUnit)->rect.x, velocity2X);
        EXPECT_EQ(d.control(kCtlEditLayerAccelerationRange)->rect.x, acceleration2X);

        // A tool with both second fields: the labels go back right of them.
        d.select(kCtlEditLayerTool, 3);
        EXPECT_TRUE(d.isVisible(kCtlEditLayerVelocity2));
        EXPECT_TRUE(d.isVisible(kCtlEditLayerAcceleration2));
        EXPECT_TRUE(d.isVisible(kCtlEditLayerZUp));
        EXPECT_GT(d.control(kCtlEditLayerVelocityUnit)->rect.x, velocity2X);
        EXPECT_GT(d.control(kCtlEditLayerAccelerationRange)->rect.x, acceleration2X);

        d.select(kCtlEditLayerTool, 2);  // the laser
        EXPECT_FALSE(d.isVisible(kCtlEditLayerPen));
        EXPECT_FALSE(d.isVisible(kCtlEditLayerPenLabel));
        EXPECT_FALSE(d.isVisible(kCtlEditLayerWait1Unit + 2));
        EXPECT_TRUE(d.isVisible(kCtlEditLayerLaserPower));
        EXPECT_TRUE(d.isVisible(kCtlEditLayerLaserFrequencyUnit));
        d.press(IDCANCEL);
    });
}

TEST_F(EditLayerTest, ChoosingAToolFillsInItsDefaults) {
    auto dialog = DialogFor("Pen");
    dialog->m_pen = 99;  // out of range, but never checked while the tool list refills
    const int32_t result = Run(*dialog, [&](ui::DialogDriver& d) {
        // Choosing a tool replaces the values in the fields with its defaults, which also does
        // away with the pen number 99.
        d.select(kCtlEditLayerTool, 1);
        EXPECT_EQ(d.text(kCtlEditLayerPen), "2");
        EXPECT_EQ(d.text(kCtlEditLayerVelocity), "300");
        EXPECT_EQ(d.text(kCtlEditLayerAcceleration), "3");
        EXPECT_EQ(d.text(kCtlEditLayerPressure), "250");
        EXPECT_EQ(d.text(kCtlEditLayerWait1), "5");
        EXPECT_EQ(d.text(kCtlEditLayerZUp), "  1.500 mm");
        // The second choice overwrites the first. The power defaults 75500 and 1250 are shown in
        // percent, without trailing zeros.
        d.select(kCtlEditLayerTool, 2);
        EXPECT_EQ(d.text(kCtlEditLayerLaserPower), "75.5");
        EXPECT_EQ(d.text(kCtlEditLayerMinimalPower), "1.25");
        EXPECT_EQ(d.text(kCtlEditLayerLaserFrequency), "5000");
        d.press(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(dialog->m_tool, "Laser");
    EXPECT_DOUBLE_EQ(dialog->m_laserPower, 75.5);
    EXPECT_EQ(dialog->m_laserFrequency, 5000);
    // The pen field is hidden for the laser, yet its value was replaced too; otherwise the knife's
    // pen 2 would still be here.
    EXPECT_EQ(dialog->m_pen, 1);  // the laser's own default
}

// A router's language: the acceleration field takes the spindle speed, speeds are inches per
// minute, and the tool's second speed follows its first (in the job's tool list, even when
// the dialog is cancelled).
TEST_F(EditLayerTest, RouterLanguageRelabelsTheFieldsAndAdjustsTheTool) {
    job->plotterLanguage.SelectLanguage(3);
    // The switch is turned on so that the dialog has something to turn off. UseVS2 is off for the
    // knife to begin with, so both changes can be seen afterwards.
    ToolNamed("Knife").UseAS2 = 1;
    auto dialog = DialogFor("Knife");
    Run(*dialog, [&](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlEditLayerAccelerationLabel), "Spindle RPM");
        EXPECT_EQ(d.text(kCtlEditLayerVelocityUnit), "In/min");
        EXPECT_FALSE(d.isVisible(kCtlEditLayerAccelerationRange));
        EXPECT_TRUE(d.isVisible(kCtlEditLayerVelocity2));
        EXPECT_FALSE(d.isVisible(kCtlEditLayerAcceleration2));
        d.press(IDCANCEL);
    });
    // The dialog was cancelled, and the tool in the job has changed all the same: the switches are
    // set while the fields are laid out, not on OK.
    EXPECT_EQ(ToolNamed("Knife").UseVS2, 1);
    EXPECT_EQ(ToolNamed("Knife").UseAS2, 0);
}

// The checks of OK, one case per row: one layer or several, the tool and the language, the
// field and what is typed into it, and the message (empty: accepted).
TEST_F(EditLayerTest, RangeChecksRunOnOkForEnabledFieldsOnly) {
    struct Case {
        const char* what;
        bool several;  // the template of several layers
        const char* tool;
        // Language 1 is HPGL and 3 the router. The language decides some of the limits: pens run
        // from 1 to 8 in the first and from 1 to 2 in the second.
        int32_t language;
        int32_t field;
        const char* typed;
        const char* message;
    };
    const char* const integer1to8 = "Please enter an integer between 1 and 8.";
    // With several layers, -1 in the pen field and a negative power mean "leave unchanged" and
    // pass, while pen -2 is refused. For a single layer the same entries are ordinary values out
    // of range. Waiting times have no range check, so -7 is accepted. Text that cannot be read as
    // a number or a length gets a message of its own.
    const Case cases[] = {
        {"pen below", false, "Knife", 1, kCtlEditLayerPen, "0", integer1to8},
        {"pen above", false, "Knife", 1, kCtlEditLayerPen, "9", integer1to8},
        {"pen at the top", false, "Knife", 1, kCtlEditLayerPen, "8", ""},
        {"pen of a router", false, "Knife", 3, kCtlEditLayerPen, "3",
         "Please enter an integer between 1 and 2."},
        {"velocity", false, "Knife", 1, kCtlEditLayerVelocity, "801",
         "Please enter an integer between 1 and 800."},
        {"second velocity", false, "Both speeds", 1, kCtlEditLayerVelocity2, "1201",
         "Please enter an integer between 1 and 1200."},
        {"acceleration", false, "Knife", 1, kCtlEditLayerAcceleration, "5",
         "Please enter an integer between 1 and 4."},
        {"spindle speed", false, "Knife", 3, kCtlEditLayerAcceleration, "4",
         "Please enter an integer between 1000 and 24000."},
        {"spindle speed in range", false, "Knife", 3, kCtlEditLayerAcceleration, "12000", ""},
        {"second acceleration", false, "Both speeds", 1, kCtlEditLayerAcceleration2, "0",
         "Please enter an integer between 1 and 4."},
        {"pressure", false, "Knife", 1, kCtlEditLayerPressure, "1501",
         "Please enter an integer between 1 and 1500."},
        {"pressure at the top", false, "Knife", 1, kCtlEditLayerPressure, "1500", ""},
        {"laser power", false, "Laser", 1, kCtlEditLayerLaserPower, "100.5",
         "Please enter a number between 0 and 100."},
        {"minimal power", false, "Laser", 1, kCtlEditLayerMinimalPower, "100.01",
         "Please enter a number between 0 and 100."},
        {"frequency", false, "Laser", 1, kCtlEditLayerLaserFrequency, "499",
         "Please enter an integer between 500 and 20000."},
        {"frequency at the top", false, "Laser", 1, kCtlEditLayerLaserFrequency, "20000", ""},
        {"unchanged pen", true, "Knife", 1, kCtlEditLayerPen, "-1", ""},
        {"unchanged power", true, "Laser", 1, kCtlEditLayerLaserPower, "-0.001", ""},
        {"unchanged powers", true, "Laser", 1, kCtlEditLayerMinimalPower, "-0.4", ""},
        {"no marker for one layer", false, "Knife", 1, kCtlEditLayerPen, "-1", integer1to8},
        {"negative power of one layer", false, "Laser", 1, kCtlEditLayerMinimalPower, "-0.4",
         "Please enter a number between 0 and 100."},
        {"unchanged marker only", true, "Knife", 1, kCtlEditLayerPen, "-2", integer1to8},
        {"waiting time", false, "Knife", 1, kCtlEditLayerWait1, "-7", ""},
        {"not a number", false, "Knife", 1, kCtlEditLayerPen, "2a", "Please enter an integer."},
        {"not a length", false, "Both speeds", 1, kCtlEditLayerZDown, "x3",
         "Invalid Coordinate format"},
    };
    for (const Case& c : cases) {
        // A router's language changes the knife's switches: each case starts from the knife.
        ToolNamed("Knife").UseVS2 = 0;
        job->plotterLanguage.SelectLanguage(c.language);
        auto dialog = DialogFor(c.tool);
        dialog->m_single = !c.several;
        // The host collects messages over all cases, so each case compares the count with the one
        // before it.
        const size_t messagesBefore = host.messageBoxes().size();
        bool stayedOpen = false;
        int32_t focused = 0;
        const int32_t result = Run(*dialog, [&](ui::DialogDriver& d) {
            ASSERT_TRUE(d.setText(c.field, c.typed)) << c.what;
            d.press(IDOK);
            // An accepted OK has closed the dialog by now. A refused one leaves it open, and the
            // action must then cancel it, or the modal run would not end.
            stayedOpen = d.isOpen();
            focused = d.focusedId();
            if (stayedOpen) {
                d.press(IDCANCEL);
            }
        });
        const bool rejected = *c.message != '\0';
        EXPECT_EQ(stayedOpen, rejected) << c.what;
        // A refused case ends with the Cancel pressed above, an accepted one with OK.
        EXPECT_EQ(result, rejected ? IDCANCEL : IDOK) << c.what;
        if (rejected) {
            ASSERT_EQ(host.messageBoxes().size(), messagesBefore + 1) << c.what;
            EXPECT_EQ(host.messageBoxes().back().text, c.message) << c.what;
            // The focus goes to the field that was refused, so the user can correct it at once.
            EXPECT_EQ(focused, c.field) << c.what;
        } else {
            EXPECT_EQ(host.messageBoxes().size(), messagesBefore) << c.what;
        }
    }
}

// A field the tool does not use keeps whatever it holds: it is not checked.
TEST_F(EditLayerTest, FieldsOfUnusedParametersAreNotChecked) {
    auto dialog = DialogFor("Laser");
    // Pen 99 and pressure 0 would both be refused for the knife. The laser uses neither field, so
    // OK goes through.
    dialog->m_pen = 99;
    dialog->m_pressure = 0;
    EXPECT_EQ(Run(*dialog, [](ui::DialogDriver& d) { d.press(IDOK); }), IDOK);
    EXPECT_TRUE(host.messageBoxes().empty());
    // The value comes back as it was. Opening the dialog on a tool does not fill in that tool's
    // defaults; choosing one from the list does.
    EXPECT_EQ(dialog->m_pen, 99);
}

// The colour chooser opens on the layer's colour, beside the dialog; OK takes its colour,
// Cancel keeps the old one.
TEST_F(EditLayerTest, ColourButtonOpensTheChooserBesideTheDialog) {
    auto dialog = DialogFor("Knife");
    dialog->m_color = 0x00336699;
    // The answers are used in the order in which they are queued: the first press of the button
    // gets a colour, the second a cancel.
    host.answerNextColorDialog(0x000000FF);
    host.cancelNextColorDialog();
    Run(*dialog, [](ui::DialogDriver& d) {
        d.press(kCtlEditLayerColor);
        d.press(kCtlEditLayerColor);
        d.press(IDOK);
    });
    ASSERT_EQ(host.colorDialogs().size(), 2u);
    const ui::ColorDialogRecord& first = host.colorDialogs()[0];
    EXPECT_EQ(first.initialColor, 0x00336699u);
    EXPECT_TRUE(first.placeByOwner);
    // The chooser is placed relative to the dialog that owns it, 10 units from its top and from
    // its right edge.
    EXPECT_EQ(first.ownerTopOffset, -10);
    EXPECT_EQ(first.ownerRightOffset, 10);
    // The second chooser opens on the colour just picked, so the dialog takes it over at once and
    // does not wait for its own OK.
    EXPECT_EQ(host.colorDialogs()[1].initialColor, 0x000000FFu);
    // The cancelled second chooser has not undone the first choice.
    EXPECT_EQ(dialog->m_color, 0x000000FFu);
}

}  // namespace
