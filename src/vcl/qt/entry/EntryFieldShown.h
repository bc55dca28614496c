#pragma once

// The stretch of the line an entry field has laid out, with what an input method composes in it.

#include "vcl/qt/entry/EntryField.h"

#include <QTextLayout>

namespace vcl::qt {

struct EntryField::Shown {
    // Closer than this to a cut of the laid-out stretch, a grapheme might be cut too.
    static constexpr int kEdge = 256;
    int start = 0, end = 0; // the stretch of the text laid out
    int preeditAt = 0;      // where the input method's text stands, if any
    int preeditLength = 0;
    int preeditCursor = 0; // where in it the cursor stands
    QTextLayout layout;

    int toLayout(int position) const {
        int at = position - start;
        if (preeditLength && position > preeditAt)
            at += preeditLength;
        return at;
    }
    int fromLayout(int at) const {
        if (preeditLength) {
            const int preedit = preeditAt - start;
            if (at > preedit + preeditLength)
                at -= preeditLength;
            else if (at > preedit)
                at = preedit;
        }
        return start + at;
    }
    bool covers(int position, int length) const {
        return position >= start && position <= end && (position - start >= kEdge || start == 0) &&
               (end - position >= kEdge || end == length);
    }
    qreal x(int position) const { return layout.lineAt(0).cursorToX(toLayout(position)); }
    int cursorAt(int cursor) const {
        return toLayout(cursor) + (preeditLength && preeditAt == cursor ? preeditCursor : 0);
    }
    // Where the cursor is drawn: where the input method puts it in what it composes there.
    qreal cursorX(int cursor) const { return layout.lineAt(0).cursorToX(cursorAt(cursor)); }
};

} // namespace vcl::qt
