/*
 * Defines the installer's strings, dialogs and icon, and registers them with the ui resource
 * registry. Each kind has an accessor that builds its list on the first call and afterwards
 * returns a reference to the same list. The dialogs come from one builder function each, and the
 * string table is merged with the shared strings. InstallInstallerResources collects all three
 * lists, and the parts refer to each other only by the numbers in InstallIds.h.
 */
#include "resources/install/InstallResources.h"

#include "platform/ui/Constants.h"
#include "resources/common/CommonResources.h"
#include "resources/install/InstallIds.h"

namespace resources {

namespace {

using namespace install_ids;
using ui::ControlKind;
namespace Style = ui::Style;

// Continue and Exit keep the standard ids IDOK and IDCANCEL under other captions, so code handling
// the dialog sees the usual accept and cancel commands. Help has its own id because it is neither.
// The template does not set the check box's initial state; AutoCheck only makes it toggle on a
// click.
ui::DialogTemplate InstallDialog() {
    return {
        .id = kDlgInstall,
        .caption = {"Velto Installation"},
        .rect = {0, 0, 250, 124},
        .controls =
            {
                {IDC_STATIC,
                 ControlKind::Static,
                 {"Welcome to the Velto installation program.\n\nSelect the components you "
                  "want to install and press Continue.\n\nIf in doubt press Help to view the "
                  "ReadMe file."},
                 {10, 8, 230, 58}},
                {kCtlMainProgram,
                 ControlKind::CheckBox,
                 {"Velto main program"},
                 {10, 74, 160, 10},
                 Style::TabStop | Style::AutoCheck},
                {IDOK,
                 ControlKind::PushButton,
                 {"&Continue"},
                 {10, 100, 70, 14},
                 Style::TabStop | Style::DefaultButton},
                {kCtlHelp, ControlKind::PushButton, {"&Help"}, {90, 100, 70, 14}, Style::TabStop},
                {IDCANCEL, ControlKind::PushButton, {"&Exit"}, {170, 100, 70, 14}, Style::TabStop},
            },
        .defaultButton = IDOK,
    };
}

// The picture is named only by kIconInstall, so it depends on ProgramIcon being registered under
// the same number. The 0 before it is the style, written out because the icon field follows it.
ui::DialogTemplate AboutDialog() {
    return {
        .id = kDlgAbout,
        .caption = {"About Install"},
        .rect = {0, 0, 180, 50},
        .controls =
            {
                {IDC_STATIC, ControlKind::Icon, {}, {10, 10, 20, 20}, 0, kIconInstall},
                {IDC_STATIC, ControlKind::Static, {"Install Version 1.0"}, {40, 14, 90, 9}},
                {IDOK,
                 ControlKind::PushButton,
                 {"OK"},
                 {134, 10, 40, 14},
                 Style::TabStop | Style::DefaultButton},
            },
        .defaultButton = IDOK,
    };
}

// The medium's "ReadMe.txt", to be read.
ui::DialogTemplate ReadMeDialog() {
    // The edit field starts empty and is filled through kCtlReadMeText once the window exists.
    // ReadOnly lets the user scroll and select but not change the text. Close uses IDOK since
    // there is nothing to cancel, and its right edge, 263 + 70 = 333, lines up with that of the
    // text field, 7 + 326.
    return {
        .id = kDlgReadMe,
        .caption = {"ReadMe.txt"},
        .rect = {0, 0, 340, 220},
        .controls =
            {
                {kCtlReadMeText,
                 ControlKind::Edit,
                 {},
                 {7, 7, 326, 181},
                 Style::TabStop | Style::Border | Style::MultiLine | Style::VScroll |
                     Style::HScroll | Style::ReadOnly},
                {IDOK,
                 ControlKind::PushButton,
                 {"&Close"},
                 {263, 197, 70, 14},
                 Style::TabStop | Style::DefaultButton},
            },
        .defaultButton = IDOK,
    };
}

// A box going into a folder: the medium's content going onto the disk.
ui::IconResource ProgramIcon() {
    // Sixteen rows of sixteen characters, one character per pixel. Each letter or sign must have
    // an entry in the colour list at the end; the space has none. When editing the picture, keep
    // all rows at the same length.
    return ui::IconFromRows(kIconInstall,
                            {
                                "                ",
                                "      AAAA      ",
                                "      AAAA      ",
                                "      AAAA      ",
                                "    AAAAAAAA    ",
                                "     AAAAAA     ",
                                "      AAAA      ",
                                "       AA       ",
                                " ############## ",
                                " #FFFFFFFFFFFF# ",
                                " #FFFFFFFFFFFF# ",
                                " #FFFFFFFFFFFF# ",
                                " #FFFFFFFFFFFF# ",
                                " #FFFFFFFFFFFF# ",
                                " ############## ",
                                "                ",
                            },
                            {{'#', 0xFF604010u}, {'F', 0xFFE8C060u}, {'A', 0xFF2060C0u}});
}

}  // namespace

// Seven of the messages hold exactly one "%s" for a path or file name, so the caller must supply
// one string for these; the menu text, kStrNotInstalled and kStrNoDisplay take none. The texts
// also say how far the installation got: "nothing was copied" fits only before copying starts,
// while the last three are for when the programs are already in place.
const std::vector<ui::StringEntry>& InstallStringTable() {
    // With the shared strings: the settings store's refusal is one of them.
    static const std::vector<ui::StringEntry> kTable = WithCommonStrings({
        {kStrAboutInstall, {"&About Install..."}},
        {kStrNotInstalled, {"The main program was not installed; nothing was copied."}},
        {kStrFolderNotAbsolute,
         {"The installation folder \"%s\" is not an absolute path; nothing was copied."}},
        {kStrFolderInsideMedium,
         {"The installation folder \"%s\" lies inside the installation medium; nothing was "
          "copied."}},
        {kStrSetupNotStarted,
         {"The setup program \"%s\" could not be started; nothing was copied."}},
        {kStrReadMeNotOpened, {"\"%s\" could not be opened."}},
        {kStrNoDisplay,
         {"Install needs a display to ask what to install; nothing was installed. Without a "
          "display run the setup script itself, as \"ReadMe.txt\" says."}},
        {kStrNoExtraFolder,
         {"The programs were installed in \"%s\". The medium holds no folder \"Extra\": no "
          "sample jobs or drawings were copied."}},
        {kStrExtraIncomplete,
         {"The programs were installed in \"%s\", but not all files of the folder \"Extra\" "
          "could be copied there."}},
        {kStrInstallationDone, {"The installation in \"%s\" is complete."}},
    });
    return kTable;
}

const std::vector<ui::DialogTemplate>& InstallDialogTemplates() {
    // The braces copy each template into the vector, a cost paid once because the list is static.
    static const std::vector<ui::DialogTemplate> kDialogs = {InstallDialog(), AboutDialog(),
                                                             ReadMeDialog()};
    return kDialogs;
}

// Kept apart from the dialogs because the registry takes icons through a call of its own.
const std::vector<ui::IconResource>& InstallIcons() {
    static const std::vector<ui::IconResource> kIcons = {ProgramIcon()};
    return kIcons;
}

// Both calls are needed: the first brings the strings and dialogs, the second the icon that the
// About box refers to.
void InstallInstallerResources() {
    ui::InstallProgramResources(InstallStringTable(), InstallDialogTemplates());
    ui::InstallProgramIcons(InstallIcons());
}

}  // namespace resources
