/*
 * Fills the choice boxes of the serial port dialog and moves their values between the controls and
 * the members. Only parity is translated: the box holds texts in the program's language, while the
 * member keeps the stored word, so DoDataExchange converts in both directions. The other values
 * are shown exactly as they are stored.
 */
#include "production/core/PortOptionsDlg.h"

#include <array>
#include <initializer_list>

#include "common/core/Messages.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"

using namespace dravon_ids;

namespace {

// Emptying the box first keeps a second fill from doubling the entries. The cast is unchecked, so
// box must be a combo box.
void Fill(CWnd* box, std::initializer_list<const char*> choices) {
    auto* combo = static_cast<CComboBox*>(box);
    combo->ResetContent();
    for (const char* choice : choices) {
        combo->AddString(choice);
    }
}

// The parity words the settings store keeps, and the texts the box shows for them.
constexpr std::array<const char*, 5> kParityWords = {"None", "Odd", "Even", "Mark", "Space"};
// Paired with kParityWords by index, so a new parity needs an entry at the same place in both
// arrays.
constexpr std::array<uint32_t, 5> kParityTexts = {kStrParityNone, kStrParityOdd, kStrParityEven,
                                                  kStrParityMark, kStrParitySpace};

// The text shown for a stored word; a word of no choice is shown as it is.
std::string ShownParity(const std::string& word) {
    for (size_t i = 0; i < kParityWords.size(); ++i) {
        if (word == kParityWords[i]) {
            return LoadResString(kParityTexts[i]);
        }
    }
    return word;
}

// The stored word for a text the box shows.
std::string StoredParity(const std::string& shown) {
    for (size_t i = 0; i < kParityWords.size(); ++i) {
        // The texts are loaded at each comparison, so the match follows the strings that the box
        // was filled from.
        if (shown == LoadResString(kParityTexts[i])) {
            return kParityWords[i];
        }
    }
    return shown;
}

}  // namespace

PortOptionsDlg::PortOptionsDlg(CWnd* parent) : CDialog(IDD, parent) {}

bool PortOptionsDlg::OnInitDialog() {
    Fill(GetDlgItem(kCtlPortOptionsBaudRate), {"1200", "2400", "4800", "9600", "19200", "38400"});
    auto* parity = static_cast<CComboBox*>(GetDlgItem(kCtlPortOptionsParity));
    parity->ResetContent();
    for (const uint32_t text : kParityTexts) {
        parity->AddString(LoadResString(text));
    }
    Fill(GetDlgItem(kCtlPortOptionsDataBit), {"5", "6", "7", "8"});
    Fill(GetDlgItem(kCtlPortOptionsStopBit), {"1", "2"});
    // The base call comes last because in MFC it runs the first data exchange, and an exact
    // selection needs the choices to be in the boxes already.
    return CDialog::OnInitDialog();
}

void PortOptionsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kCtlPortOptionsPortNo, m_portNo);
    DDX_CBStringExact(dx, kCtlPortOptionsBaudRate, m_baudRate);
    // The exchange works on a local so that m_parity never holds a translated text. When loading,
    // "None" becomes its shown text; when saving, the local starts empty, takes the box's text and
    // is turned back into the stored word.
    std::string parity = dx->m_bSaveAndValidate ? std::string() : ShownParity(m_parity);
    DDX_CBStringExact(dx, kCtlPortOptionsParity, parity);
    if (dx->m_bSaveAndValidate) {
        m_parity = StoredParity(parity);
    }
    DDX_CBStringExact(dx, kCtlPortOptionsDataBit, m_dataBits);
    DDX_CBStringExact(dx, kCtlPortOptionsStopBit, m_stopBits);
}
