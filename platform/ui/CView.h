#pragma once

// CView: a window that shows a document. It attaches with CDocument::AddView and is told of
// changes through OnUpdate.
#include <cstdint>

#include "platform/ui/CWnd.h"

class CDocument;

class CView : public CWnd {
public:
    CView() = default;
    // Detaches from its document.
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // The document changed; the hint says what (its meaning is the program's), hintObject
    // may carry what changed. The default does nothing.
    virtual void OnUpdate(CView* sender, intptr_t hint, void* hintObject) {}
    // The document was made new or read from a file: the default updates the view with
    // hint 0.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
