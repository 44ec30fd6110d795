#pragma once

// One organization for the tests of the register's file: its rows, the
// period that takes most of them, and the records of a written file read
// back element by element.

#include "data/conventions.h"
#include "protocols/registerrecords.h"
#include "testdatabases.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

namespace RegisterFixture {

using Fields = QMap<QString, QString>; // "Worker/Snils" -> its text, "Test@isPassed" -> the attribute

// One organization of a few persons and protocols, with every case the
// register's file tells apart: a foreign worker, a failed test, a name
// that needs escaping, the four kinds of incomplete record, and a briefing.
inline void fillOrganization(const QString &file)
{
    auto exec
        = [&file](const QString &sql, const QVariantList &params = {}) { TestDatabase::execAt(file, sql, params); };
    exec("INSERT INTO tblOrganizations (orgID, orgShortName, orgLongName, orgInn, orgCurent) VALUES "
         "(1, 'Север', 'ООО \"Север & <Юг>\"', '7707083893', 1), (2, 'Без ИНН', NULL, NULL, 0)");
    exec("INSERT INTO tblProfessions (prfID, prfTitle) VALUES (1, 'Слесарь'), (2, 'Мастер участка')");
    exec("INSERT INTO tblInstructions (insID, insOrgID, insTitle, insPeriod, insKind, insRegisterProgram) VALUES "
         "(1, 1, 'Программа А', 1095, 'training', 3), (2, 1, 'Первая помощь', 1095, 'training', 1), "
         "(3, 1, 'Без программы', 365, 'training', NULL), (4, 2, 'Программа А', 1095, 'training', 3), "
         "(5, 1, 'Повторный инструктаж', 180, 'repeated', NULL)");
    exec("INSERT INTO tblPersons (perID, perOrgID, perLastName, perFirstName, perMiddleName, perProfessionID, "
         "perSnils, perCitizenship, perForeignSnils) VALUES "
         "(1, 1, 'Иванов', 'Иван', 'Иванович', 1, '11223344595', NULL, NULL), "
         "(2, 1, 'Каримов', 'Рустам', NULL, 1, NULL, 'Республика Узбекистан', 'UZ-778899'), "
         "(3, 1, 'О''Коннор', 'Анна <Мария>', 'Петровна', 2, '05023431600', NULL, NULL), "
         "(4, 1, 'Без', 'Номера', 'Никакого', 1, NULL, NULL, NULL), "
         "(5, 2, 'Чужой', 'Пётр', 'Ильич', 1, '01610339600', NULL, NULL)");
    const auto protocol
        = [&](int id, int org, const char *number, const char *date, int instruction, const char *status) {
              exec("INSERT INTO tblProtocols (prtID, prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)",
                   {id, org, number, Conventions::dayNumberFromText(date), status, instruction});
          };
    protocol(1, 1, "12-ОТ", "10.01.2024", 1, "Исполнен");
    protocol(2, 1, "13", "11.01.2024", 2, "Исполнен");
    protocol(3, 1, "14", "12.01.2024", 3, "Исполнен");
    protocol(4, 1, "15", "13.01.2024", 1, "Запланирован");
    protocol(5, 2, "1", "10.01.2024", 4, "Исполнен");
    protocol(6, 1, "16", "01.03.2024", 1, "Исполнен"); // outside the period
    protocol(8, 1, "И-1", "15.01.2024", 5, "Исполнен"); // a briefing: not the register's
    const auto item = [&](int protocolID, int person, bool member, const QVariant &profession, const char *result) {
        exec("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, itprComMember, itprProf, "
             "itprResult) VALUES (?1, ?2, 1, ?3, ?4, ?5)",
             {protocolID, person, member ? 1 : 0, profession, result});
    };
    item(1, 1, false, "Слесарь", "Сдано");
    item(1, 2, false, "Слесарь", "Не сдано");
    item(1, 3, false, QVariant(), "Сдано"); // the person's profession stands in
    item(1, 4, false, "Слесарь", "Сдано");
    item(1, 3, true, "Мастер", ""); // the commission sends nothing
    item(2, 1, false, "Слесарь", "Сдано");
    item(3, 1, false, "Слесарь", "Сдано");
    item(4, 1, false, "Слесарь", "Сдано");
    item(5, 5, false, "Слесарь", "Сдано");
    item(6, 1, false, "Слесарь", "Сдано");
    item(8, 1, false, "Слесарь", "Сдано");
}

inline const Orven02::RegisterSelection kJanuary{0, QDate(2024, 1, 1), QDate(2024, 1, 31), 0};

// Protocol 7, "17" of 20.01.2024: Иванов, complete, and `count` persons
// without a number ("Работник 1" ...), entered from the last name down.
constexpr qint64 kCrowdProtocol = 7;
inline void addCrowdProtocol(const TestDatabase &db, int count)
{
    db.exec("INSERT INTO tblProtocols (prtID, prtOrgID, prtNum, prtDate, prtStatus, prtInstr, prtDiv) "
            "VALUES (?1, 1, '17', ?2, 'Исполнен', 1, 0)",
            {kCrowdProtocol, Conventions::dayNumberFromText("20.01.2024")});
    const auto examined = [&db](qint64 person) {
        db.exec("INSERT INTO tblItemsProtocols (itprIDProtocol, itprIDPerson, itprIDOrg, itprComMember, itprProf, "
                "itprResult) VALUES (?1, ?2, 1, 0, 'Слесарь', 'Сдано')",
                {kCrowdProtocol, person});
    };
    examined(1);
    for (int n = count; n >= 1; --n) {
        db.exec("INSERT INTO tblPersons (perID, perOrgID, perLastName, perFirstName, perMiddleName, perProfessionID) "
                "VALUES (?1, 1, 'Работник', ?2, 'Тестович', 1)",
                {100 + n, QString::number(n)});
        examined(100 + n);
    }
}

// The records of a written file, every element's text and attribute by its path.
inline QList<Fields> recordsInFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QList<Fields> records;
    QStringList parents;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (name == "RegistryRecord") {
                records.append(Fields());
                parents.clear();
            } else if (!records.isEmpty()) {
                parents << name;
            }
            const QString at = parents.isEmpty() ? QString() : parents.join('/');
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                records.last()[at + '@' + attribute.name().toString()] = attribute.value().toString();
            if (parents.size() == 2)
                records.last()[at] = xml.readElementText(), parents.removeLast();
        } else if (xml.isEndElement() && !parents.isEmpty()) {
            parents.removeLast();
        }
    }
    return xml.hasError() ? QList<Fields>{{{"error", xml.errorString()}}} : records;
}

} // namespace RegisterFixture
