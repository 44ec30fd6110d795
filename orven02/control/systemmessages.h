#pragma once

// The system messages on the page "Организация": built from the directories,
// the control table and the persons' documents.

#include "messagefilter.h"
#include "messagefilterbar.h"

#include "kit/loadedstate.h"

#include <QObject>
#include <QVector>

class StringGrid;

namespace Orven02 {

class MainFrame;
class PageControl;
class PageOrganization;

class SystemMessages : public QObject {
    Q_OBJECT

public:
    SystemMessages(MainFrame &frame, PageOrganization &organizationPage, PageControl &controlPage,
                   QObject *parent = nullptr);

    // Rebuilds the control table, then the messages, under the busy indication.
    void RefreshMessages();
    // Refreshes unless the messages show what a refresh would read, and
    // then builds the control table only when it does not; the layout is
    // applied either way.
    void RefreshMessagesIfChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class ControlTableBuild { Always, WhenChanged };
    void refresh(ControlTableBuild build);
    void applyLayout();
    void tbtnRefreshMessageClick();
    void sgrdMessageDblClick();
    void followWrites();
    void sgrdMessageMouseDown(const QPoint &pos);

    MainFrame &m_frame;
    PageOrganization &m_organizationPage;
    PageControl &m_controlPage;
    MessageFilterBar m_filterBar;
    LoadedState m_messagesLoaded;

    QVariantList messagesInputs() const;
};

// Replaces every message row of sgrdMessage with the messages of the current
// organization, the deadlines read from sgrdControl as it stands; the rows
// shown are let go of before the next are collected. Returns the tag of each
// message row, in the grid's order.
QVector<MessageTag> FillMessages(StringGrid &sgrdMessage, const StringGrid &sgrdControl);

} // namespace Orven02
