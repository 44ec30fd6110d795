#pragma once

// The banner in the top strip of the first page: the product site and the
// blog in turn every 10 seconds while the window is active, frozen while
// the mouse is over it or a command's dialog or export runs, and a click
// offers to open the site shown.

#include <QObject>
#include <QString>

class QLabel;
class QTimer;

namespace Orven02 {

class Banner : public QObject {
    Q_OBJECT

public:
    Banner(QLabel *imgAdv, const QString &appPath, QObject *parent = nullptr);
    ~Banner() override;

    // The main window's banner, the latest one made; nullptr when none.
    static Banner *current();

    // 0: the product site is shown, 1: the blog.
    int shown() const { return m_tag; }

    void FormActivate();
    void FormDeactivate();
    void tmrAdvTimer();
    void imgAdvMouseEnter();
    void imgAdvMouseLeave();
    void imgAdvClick();

    QTimer *tmrAdv;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(int tag);
    // Runs the timer exactly when the rotation is wanted and no BannerPause lasts.
    void applyRotation();

    QLabel *m_picture;
    QString m_appPath;
    int m_tag = 0;
    // Active window and no mouse over the banner.
    bool m_rotating = false;
};

} // namespace Orven02
