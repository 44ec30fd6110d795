/*
 * Creates the application, its translations and the main window, then runs the event loop and
 * returns its exit code.
 */
#include "startup.h"

#include "ui/messages.h"
#include "ui/reportingapplication.h"
#include "ui/russiantranslations.h"
#include "umain.h"

#include <QDir>

namespace BaseKeep {

int runBaseKeep(int argc, char **argv)
{
    ReportingApplication app(argc, argv);
    const RussianTranslations russian(app);
    Messages::setTitle(QStringLiteral("База данных Orven 2.0"));

    // The window appends file names directly, hence the trailing slash.
    TfrmMain main(QDir(app.applicationDirPath()).absolutePath() + QLatin1Char('/'));
    main.show();
    return app.exec();
}

} // namespace BaseKeep
