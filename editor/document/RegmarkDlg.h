#pragma once

// The "Add Regmark" dialog: one registration mark, a circle of the given diameter centred at
// a position, into a layer chosen from the job's or typed. OK does all the work: an undo
// record of the whole job, the remembered size (section AddRegmark), the layer ("Regmark"
// when none is named, created with the camera tool at the end of the list when missing), the
// mark and the work area grown round it.
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/editor/EditorIds.h"

class CorvaneData;

class RegmarkDlg : public CDialog {
public:
    static constexpr uint32_t IDD = editor_ids::kDlgAddRegmark;
    static constexpr const char* kSection = "AddRegmark";
    static constexpr int32_t kDefaultSize = 6350;

    // The centre from the caller (job coordinates); the size as last used.
    RegmarkDlg(CorvaneData* job, int32_t x, int32_t y, CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    std::string layerName;
    int32_t x = 0;
    int32_t y = 0;
    int32_t size = kDefaultSize;

private:
    void AddMark();

    CorvaneData* job_;
};
