/*
 * Replaces GLib's default log and print handlers with ones that drop the text, except for critical
 * and error messages, which reach stderr.
 */
#include "quietglib.h"

#include <glib.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

void dropText(const gchar *) {}

void logCriticalOnce(const gchar *domain, GLogLevelFlags level, const gchar *message, gpointer)
{
    static std::set<std::string> seen;
    if ((level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR)) == 0)
        return;
    const std::string text = std::string(domain ? domain : "") + ": " + (message ? message : "");
    // insert() reports whether the text is new, so a repeat prints nothing.
    if (seen.insert(text).second)
        std::fprintf(stderr, "GLib critical: %s\n", text.c_str());
}

} // namespace

void quietGLib()
{
    g_log_set_default_handler(logCriticalOnce, nullptr);
    g_set_print_handler(dropText);
    g_set_printerr_handler(dropText);
}
