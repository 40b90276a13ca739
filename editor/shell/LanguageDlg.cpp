#include "editor/shell/LanguageDlg.h"

#include "platform/ui/CDataExchange.h"

namespace {

constexpr int32_t kNeutral = 0;
// The locale of each button after Neutral, in button order.
constexpr int32_t kLocales[] = {1033, 1031, 1034, 1036};
// The primary language is the low ten bits of a locale.
constexpr int32_t kPrimaryLanguageMask = 0x3FF;

}  // namespace

LanguageDlg::LanguageDlg(CWnd* parent) : CDialog(IDD, parent) {}

void LanguageDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, editor_ids::kCtlLanguageNeutral, m_language);
}

int32_t LanguageDlg::ButtonOfLocale(int32_t locale) {
    for (int32_t i = 0; i < 4; ++i) {
        if ((locale & kPrimaryLanguageMask) == (kLocales[i] & kPrimaryLanguageMask)) {
            return i + 1;
        }
    }
    return kNeutral;
}

int32_t LanguageDlg::LocaleOfButton(int32_t button) {
    return button >= 1 && button <= 4 ? kLocales[button - 1] : 0;
}
