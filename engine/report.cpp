// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/report.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The default box: writes the caption, then the text, each on its own line, and returns at once.
void StderrBox(const std::string &caption, const std::string &text) {
    std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
}

// A function-local static, so the box exists on first use, even for a report made during static
// initialization.
MessageBoxFunction &InstalledBox() {
    static MessageBoxFunction box = StderrBox;
    return box;
}

// Starts empty, so ReportMessage skips the observer until one is installed.
ReportObserver &InstalledObserver() {
    static ReportObserver observer;
    return observer;
}

} // namespace

// Works by exclusion: M_CRITICAL and any value outside the five named severities count as
// critical.
bool IsCriticalSeverity(int16_t severity) {
    return severity != M_INTERNAL && severity != M_MESSAGE && severity != M_WARNING &&
           severity != M_ERROR;
}

ReportObserver SetReportObserver(ReportObserver observer) {
    ReportObserver old = std::move(InstalledObserver());
    InstalledObserver() = std::move(observer);
    return old;
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction box) {
    MessageBoxFunction old = std::move(InstalledBox());
    // An empty box is replaced by StderrBox, so the installed box can always be called.
    InstalledBox() = box ? std::move(box) : MessageBoxFunction(StderrBox);
    return old;
}

std::string ReportCaption(const char *where, int16_t severity) {
    constexpr std::size_t CAPTION_BYTES = 200;
    std::string caption;
    switch (severity) {
    case M_INTERNAL:
        caption = std::string("Zarvik! Internal Message from ") + (where ? where : "");
        break;
    case M_MESSAGE:
        caption = "Zarvik! Message";
        break;
    case M_WARNING:
        caption = "Zarvik! Warning";
        break;
    case M_ERROR:
        caption = "Zarvik! ERROR";
        break;
    // Unknown severities also get the aborting caption, matching IsCriticalSeverity.
    default:
        caption = std::string("Zarvik! Critical Error -- Program Aborting ") + (where ? where : "");
        break;
    }
    // A where text too long for the caption is cut to fit, so that the caption never exceeds
    // CAPTION_BYTES - 1 bytes.
    if (caption.size() > CAPTION_BYTES - 1)
        caption.resize(CAPTION_BYTES - 1);
    return caption;
}

int16_t ReportMessage(const char *where, const char *text, int16_t severity) {
    std::string caption = ReportCaption(where, severity);
    // Null where or text reach the observer and the box as empty strings.
    if (InstalledObserver())
        InstalledObserver()(where ? where : "", text ? text : "", severity);
    InstalledBox()(caption, text ? text : "");
    // The abort comes only after the box has returned, so a critical report is still shown.
    if (IsCriticalSeverity(severity))
        std::abort();
    return 0;
}
