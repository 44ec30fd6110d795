#pragma once

// libgsf reports each damaged ZIP entry on the console (g_warning,
// g_printerr) before the reader turns it into an AppError; the fuzzers drop
// these. A GLib critical, a library misusing GLib, is printed once per text
// as "GLib critical: ..." so that scripts/run-fuzz.sh counts it.
void quietGLib();
