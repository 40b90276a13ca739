/*
 * Exchanges the two distances of a move with their length fields; the curves are not touched here.
 */
#include "editor/document/Move.h"

#include "common/dialogs/LengthField.h"
#include "platform/ui/CDataExchange.h"

using namespace editor_ids;

Move::Move(CWnd* parent) : CDialog(IDD, parent) {}

void Move::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Length(dx, kCtlMoveX, m_x);
    DDX_Length(dx, kCtlMoveY, m_y);
}
