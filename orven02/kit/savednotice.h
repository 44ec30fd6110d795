#pragma once

// Tells the user where a command has just saved a file: the main window
// shows "Файл сохранён: <full path>" in its status bar for a few seconds,
// without a box, as the user is in the middle of work. The exports run from
// pages and from the protocol editor, which do not know the window, so the
// window registers itself here for its lifetime.

#include <QString>

namespace Orven02 {

class MainFrame;

namespace SavedFileNotice {

// The frame that shows the notices; nullptr: nobody sees them.
void setFrame(MainFrame *frame);
void show(const QString &path);

} // namespace SavedFileNotice

} // namespace Orven02
