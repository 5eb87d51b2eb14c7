// The one-second statistics ticker: time, accuracy, speed and progress.

#include "practice_text/practice_text.h"
#include "practice_window/w_zerak.h"

#include "platform/widgets/controls.h"

#include <QtGlobal>

namespace {

// Two digits at least, with a leading zero below 10.
QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// part / whole * 100, rounded to two decimal places (half away from zero),
// printed with two decimals. Worked in whole numbers so that a value such
// as 12.5 never comes out as 12.49 through binary fractions.
QString percentText(qint64 part, qint64 whole)
{
    const qint64 p = qAbs(part);
    const qint64 q = qAbs(whole);
    const qint64 hundredths = (p * 10000 * 2 + q) / (2 * q);  // rounded p*10000/q
    // A ratio that rounds to zero is printed as zero, without a minus sign.
    const bool negative = (part < 0) != (whole < 0) && hundredths != 0;
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hundredths / 100)
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// Whole characters per minute, rounded down: cells * 60 / seconds in
// integers, so 41 cells in 5 s give 492.
qint64 speedPerMinute(qint64 cells, qint64 seconds)
{
    const qint64 scaled = cells * 60;
    qint64 q = scaled / seconds;
    if ((scaled % seconds != 0) && ((scaled < 0) != (seconds < 0)))
        --q;  // floor for a negative count
    return q;
}

}  // namespace

// One tick of the window timer: one more second, then time, accuracy,
// speed and progress rewritten from the counters.
void PracticeText::timer()
{
    l_time = l_time + 1;

    const qint64 seconds = l_time;
    const qint64 sec = seconds % 60;
    const qint64 min = (seconds / 60) % 60;
    const qint64 hour = (seconds / 3600) % 60;
    w.st_time->SetText(twoDigits(hour) + QLatin1Char(':') + twoDigits(min) + QLatin1Char(':') + twoDigits(sec));

    const qint64 checked = w.grid.ll_hznum;
    const qint64 right = w.grid.ll_truenum;
    if (checked != 0)
        w.st_true->SetText(percentText(right, checked) + QLatin1Char('%'));

    w.st_speed->SetText(QString::number(speedPerMinute(checked, seconds)) + QStringLiteral("字/分 "));

    if (ll_flen != 0) {
        w.st_jd->SetText(percentText(checked, ll_flen) + QStringLiteral("%   ") + QString::number(checked)
                         + QStringLiteral("/共") + QString::number(ll_flen) + QStringLiteral("字"));
    }
}
