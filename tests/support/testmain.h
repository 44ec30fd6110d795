#pragma once

// Like QTEST_MAIN, but with the programs' own application object, so that
// tests run under the same last net for errors as the programs do.

#include "ui/reportingapplication.h"

#include <QTest>

#define ORVEN_TEST_MAIN(TestClass)                                                                                     \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        ReportingApplication app(argc, argv);                                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
