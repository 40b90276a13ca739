#pragma once

// "Language": the resource language of the next start, as a radio group Neutral, English,
// German, Spanish, French.
#include <cstdint>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class LanguageDlg : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgLanguage;

    explicit LanguageDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    // The button chosen: 0 Neutral, 1 English, 2 German, 3 Spanish, 4 French.
    int32_t m_language = 0;

    // The button of a stored Locale (by its primary language), and the Locale of a button.
    static int32_t ButtonOfLocale(int32_t locale);
    static int32_t LocaleOfButton(int32_t button);
};
