#pragma once

// The system messages on the page "Организация": built from the directories,
// the control table and the persons' documents.

#include <QObject>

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

private:
    void applyLayout();
    void tbtnRefreshMessageClick();
    void sgrdMessageDblClick();

    MainFrame &m_frame;
    PageOrganization &m_organizationPage;
    PageControl &m_controlPage;
};
