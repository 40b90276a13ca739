#pragma once

// Asking the user for one value (a text, an integer or a number) under a title and two lines
// of explanation.
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/common/CommonIds.h"

class EnterString : public CDialog {
public:
    enum { IDD = common_ids::kDlgEnterString };
    enum Mode : int32_t { TextMode = 0, IntegerMode = 1, NumberMode = 2 };

    // An empty title keeps the template's caption "Enter String".
    explicit EnterString(const std::string& title, CWnd* parent = nullptr);

    std::string m_firstLine;
    std::string m_secondLine;
    std::string m_text;     // the value in text mode
    int32_t m_integer = 0;  // the value in integer mode
    double m_number = 0.0;  // the value in number mode
    std::string m_title;
    int32_t m_mode = TextMode;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
};

// Shows EnterString in text mode with the title, the preset text and the two lines. Returns
// the text entered after OK; after Cancel an empty text.
std::string PromptForString(const std::string& title, const std::string& preset,
                            const std::string& firstLine, const std::string& secondLine);
