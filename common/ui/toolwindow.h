#pragma once

// A dialog with the small frame of a tool window that still takes the
// keyboard when it opens: Qt for Windows shows a tool window without
// activating it, so the first keys typed would go to the window below.

class QWidget;

void makeToolWindow(QWidget *window);
