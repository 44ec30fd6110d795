#pragma once

// The printed protocol of a knowledge test, from what the protocol editor
// holds, saved or not.

#include <QByteArray>
#include <QList>
#include <QString>

namespace Orven02 {

struct ProtocolPrintPerson {
    QString number;
    QString name;
    QString profession;
    QString result;
    QString document;
    QString registerNum{}; // the record's number in the register of trained persons; optional
};

struct ProtocolPrintMember {
    QString name;
    QString position;
};

struct ProtocolPrintData {
    QString organizationFullTitle;
    QString number;
    QString instruction;
    QString protocolDate; // dd.mm.yyyy
    QString orderDate;    // dd.mm.yyyy, or the blank date text
    QString orderNumber;
    QString division;
    QString reason;
    QList<ProtocolPrintPerson> persons;
    // The chairman first, then the members; empty for a commission to be
    // filled in by hand.
    QList<ProtocolPrintMember> commission;
};

// The pieces of the page, in order. Throws AppError, before anything is
// written, for a protocol date or a partly filled order date that is not a
// date, and when a template cannot be read.
QList<QByteArray> protocolPieces(const QString &appPath, const ProtocolPrintData &data);

} // namespace Orven02
