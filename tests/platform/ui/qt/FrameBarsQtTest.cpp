// A program's toolbar and keys on the Qt host: the buttons with their pictures and tooltips
// follow the model at each idle pass, a click and a key reach the frame's command only while it
// is enabled, the pointer on a button gives its prompt.
#include <cstdint>
#include <string>
#include <vector>

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

#include <gtest/gtest.h>

#include "platform/ui/BarResources.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/IconResource.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/qt/QtAccelerators.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

// The fixture registers strings, a picture strip, a toolbar and an accelerator table for three
// commands, and BarFrame answers those commands and records what reaches it. The first test works
// inside the main loop's idle callback: pass 2 inspects and triggers the buttons and keys and then
// hides the bar, and pass 3 reads the outcome and destroys the window, which ends the loop. What
// the passes see is copied into locals, because the widgets are gone when the final checks run.
// The second test needs no window and only compares key translations.
constexpr uint32_t kBar = 9300;
constexpr uint32_t kCmdOn = 9301;
constexpr uint32_t kCmdOff = 9302;
constexpr uint32_t kCmdChecked = 9303;

// kCmdOn has no update handler and counts as enabled. kCmdOff is disabled at every update, yet its
// command handler still records, so a click or key that slips through would show up in commands.
class BarFrame : public CFrameWnd {
public:
    BarFrame() {
        MapMenuCommand(kCmdOn, [this] { commands.push_back(kCmdOn); });
        MapMenuCommand(kCmdOff, [this] { commands.push_back(kCmdOff); });
        MapMenuUpdate(kCmdOff, [](CCmdUI& ui) { ui.Enable(false); });
        MapMenuCommand(kCmdChecked, [this] { commands.push_back(kCmdChecked); });
        MapMenuUpdate(kCmdChecked, [](CCmdUI& ui) {
            ui.Enable(true);
            ui.SetCheck(1);
        });
    }
    void OnSetMessageString(uint32_t commandId) override { prompts.push_back(commandId); }

    std::vector<uint32_t> commands;
    std::vector<uint32_t> prompts;
};

class FrameBarsQtTest : public test::QtHostTest {
protected:
    FrameBarsQtTest() {
        // Each string holds the prompt, a line break and then the tooltip: "Runs it\nOn" must give
        // a button with the tooltip "On".
        ui::InstallProgramResources({{kCmdOn, {"Runs it\nOn"}},
                                     {kCmdOff, {"Cannot run\nOff"}},
                                     {kCmdChecked, {"Is checked\nChecked"}}},
                                    {});
        ui::IconResource strip;
        strip.id = kBar;
        // Three pictures of 16 pixels side by side make 48. The bar below has four entries, but
        // its 0 is a separator and not a button.
        strip.width = 48;
        strip.height = 15;
        strip.pixels.assign(48 * 15, 0xFF000000u);
        ui::InstallProgramIcons({strip});
        ui::InstallProgramToolBars({{kBar, 16, 15, {kCmdOn, 0, kCmdOff, kCmdChecked}}});
        ui::InstallProgramAccelerators(
            {{kBar, {{FCONTROL, 'N', kCmdOn}, {0, VK_DELETE, kCmdOff}}}});
    }
    ~FrameBarsQtTest() override { ui::RemoveProgramResources(); }

    // Dereferences the frame's handle, so the frame must have been created. The result is null
    // when the host's window is not a QMainWindow.
    QMainWindow* WindowOf(const CFrameWnd& frame) const {
        return qobject_cast<QMainWindow*>(host->windowOf(*frame.GetSafeHwnd()));
    }
};

// Searches the actions attached to the window itself, not those of the toolbar, and returns the
// first whose shortcut matches exactly, or null.
QAction* ActionWithShortcut(QMainWindow& window, const QKeySequence& keys) {
    for (QAction* action : window.actions()) {
        if (action->shortcut() == keys) {
            return action;
        }
    }
    return nullptr;
}

TEST_F(FrameBarsQtTest, ToolBarAndKeysFollowTheModelAndReachEnabledCommandsOnly) {
    BarFrame frame;
    CToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(kBar));
    ASSERT_TRUE(frame.Create("Main"));
    frame.SetToolBar(&bar);
    ASSERT_TRUE(frame.LoadAccelTable(kBar));
    frame.ShowMaximized();
    QMainWindow* window = WindowOf(frame);
    ASSERT_NE(window, nullptr);

    std::vector<std::string> tooltips;
    std::vector<bool> enabled;
    bool checked = false;
    bool hiddenAfterToggle = false;
    int32_t pass = 0;
    host->RunMainLoop(*frame.GetSafeHwnd(), [&] {
        ++pass;
        // Runs before the look at the buttons in the same pass, so pass 2 finds the disabled and
        // checked states already applied.
        frame.UpdateToolBar();
        if (pass == 2) {
            auto* toolBar = window->findChild<QToolBar*>(QStringLiteral("toolBar"));
            if (toolBar == nullptr) {
                ADD_FAILURE() << "no toolbar";
                // Ends the loop at once, since pass 3 has nothing left to learn without a toolbar.
                frame.DestroyWindow();
                return;
            }
            std::vector<QAction*> buttons;
            for (QAction* action : toolBar->actions()) {
                if (!action->isSeparator()) {
                    buttons.push_back(action);
                    tooltips.push_back(action->toolTip().toStdString());
                    enabled.push_back(action->isEnabled());
                    EXPECT_FALSE(action->icon().isNull());
                }
            }
            // Checked before the buttons are used by index. With the separator left out, 0, 1 and
            // 2 are kCmdOn, kCmdOff and kCmdChecked.
            if (buttons.size() != 3u) {
                ADD_FAILURE() << buttons.size() << " buttons";
                frame.DestroyWindow();
                return;
            }
            checked = buttons[2]->isChecked();
            buttons[0]->trigger();
            buttons[1]->trigger();  // greyed: nothing runs
            buttons[0]->hover();
            // The keys: Ctrl+N runs its command, Delete's is disabled.
            QAction* ctrlN = ActionWithShortcut(*window, QKeySequence(Qt::CTRL | Qt::Key_N));
            QAction* del = ActionWithShortcut(*window, QKeySequence(Qt::Key_Delete));
            EXPECT_NE(ctrlN, nullptr);
            EXPECT_NE(del, nullptr);
            // Both actions are needed here, but a missing one only records a failure, so the bar
            // is still hidden and pass 3 still closes the window.
            if (ctrlN != nullptr && del != nullptr) {
                ctrlN->trigger();
                del->trigger();
            }
            bar.SetVisible(false);
        } else if (pass == 3) {
            auto* toolBar = window->findChild<QToolBar*>(QStringLiteral("toolBar"));
            // Asks whether the bar would show if the window did, so the answer depends on the
            // bar's own hidden state and not on the window's.
            hiddenAfterToggle = toolBar != nullptr && !toolBar->isVisibleTo(window);
            frame.DestroyWindow();
        }
    });
    EXPECT_EQ(tooltips, (std::vector<std::string>{"On", "Off", "Checked"}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(checked);
    // One entry comes from the first button and one from Ctrl+N. The disabled command adds none by
    // either way.
    EXPECT_EQ(frame.commands, (std::vector<uint32_t>{kCmdOn, kCmdOn}));
    ASSERT_FALSE(frame.prompts.empty());
    // Only the first prompt is pinned down, so further prompts after the hover do no harm.
    EXPECT_EQ(frame.prompts.front(), kCmdOn);
    EXPECT_TRUE(hiddenAfterToggle);
}

TEST_F(FrameBarsQtTest, TheNumericPadKeysAreKeysOfTheirOwn) {
    // The keypad modifier keeps the pad's plus apart from the plus of the main keys.
    EXPECT_EQ(
        ui::AcceleratorKeySequence(VK_ADD, FCONTROL),
        QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)));
    EXPECT_EQ(ui::AcceleratorKeySequence(VK_BACK, FALT), QKeySequence(Qt::ALT | Qt::Key_Backspace));
    EXPECT_EQ(ui::AcceleratorKeySequence(VK_F6, FSHIFT), QKeySequence(Qt::SHIFT | Qt::Key_F6));
    // A code without a Qt key gives an empty sequence.
    EXPECT_TRUE(ui::AcceleratorKeySequence(0x07, 0).isEmpty());
}

}  // namespace
