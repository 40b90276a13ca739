/*
 * Takes a dying view off its document, if it has one.
 */
#include "platform/ui/CView.h"

#include "platform/ui/CDocument.h"

CView::~CView() {
    if (m_pDocument != nullptr) {
        m_pDocument->RemoveView(this);
    }
}
