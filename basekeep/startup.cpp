#include "startup.h"

#include "ui/buttoncaptions.h"
#include "ui/messages.h"
#include "ui/reportingapplication.h"
#include "umain.h"

#include <QDir>

namespace BaseKeep {

int runBaseKeep(int argc, char **argv)
{
    ReportingApplication app(argc, argv);
    TranslateButtonCaption translator;
    app.installTranslator(&translator);
    Messages::setTitle(QStringLiteral("База данных Orven 2.0"));

    TfrmMain main(QDir(app.applicationDirPath()).absolutePath() + QLatin1Char('/'));
    main.show();
    return app.exec();
}

} // namespace BaseKeep
