#pragma once

// CWaitCursor: the wait cursor for as long as it lives (or until Restore), around work that
// keeps the user waiting without a progress dialog. Nested ones keep the cursor up until the
// last one ends.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Ends this one's wait cursor before its end of life; a second call does nothing.
    void Restore();

private:
    bool shown_ = true;
};
