#pragma once

// The pictures of the user's guide (resources/help/images): the main window
// on its organization, structure and control pages, the person card, the
// protocol editor and the BaseKeep window, drawn from the real windows over
// the generated organization.

#include <QDir>

class ProgramFolder;

namespace Orven02 {
class TfrmMain;
}

void drawGuidePictures(Orven02::TfrmMain &main, const ProgramFolder &folder, qint64 orgID, const QDir &out);
