#pragma once

// A note that pops up over a window, as a help text beside a field does,
// and goes away when the user goes on: a second click on the button that
// showed it, a click anywhere else, a focus change, Escape, or the window
// losing activation. It never stays over the dialog's buttons.

#include <QLabel>

class PopupNote : public QLabel {
    Q_OBJECT

public:
    // `toggle` is the button whose clicks show and hide the note; the note
    // belongs to its window.
    PopupNote(const QString &richText, QWidget &toggle);

    // Shows the note at the global point (kept on the screen) or hides it.
    void toggleAt(QPoint globalPos);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeOnScreen(QPoint globalPos);

    QWidget &m_toggle;
};
