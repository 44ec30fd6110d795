#pragma once

// The banner in the top strip of the first page: the product site and the
// blog in turn every 10 seconds while the window is active, frozen while
// the mouse is over it, and a click offers to open the site shown.

#include <QObject>
#include <QString>

class QLabel;
class QTimer;

class Banner : public QObject {
    Q_OBJECT

public:
    Banner(QLabel *imgAdv, const QString &appPath, QObject *parent = nullptr);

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

    QLabel *m_picture;
    QString m_appPath;
    int m_tag = 0;
};
