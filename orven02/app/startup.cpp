/*
 * Starts the program in a fixed order, with the application object first because widgets need it.
 */
#include "startup.h"

#include "mdlMain.h"
#include "mdlsplah.h"

#include "ui/messages.h"
#include "ui/reportingapplication.h"
#include "ui/russiantranslations.h"

#include <QDir>
#include <memory>

namespace Orven02 {

int runOrven02(int argc, char **argv)
{
    ReportingApplication app(argc, argv);
    const RussianTranslations russian(app);
    Messages::setTitle(QStringLiteral("Orven 2.0"));

    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->repaint();
    app.processEvents();

    TfrmMain main(QDir(app.applicationDirPath()).absolutePath() + QLatin1Char('/'), TfrmMain::Loading::WhenSeen);
    // May wait for the splash's minimum time, so the main window, though already built, appears
    // only afterwards.
    splash->FormHide();
    splash.reset();

    main.showMaximized();
    return app.exec();
}

} // namespace Orven02
