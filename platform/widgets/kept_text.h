#pragma once
// The text of a multi-line edit as the program set it, followed through the
// learner's edits, so that what the learner did not change comes back
// exactly as it was set.
//
// The edit's document knows one kind of line end and shows characters as it
// pleases; this keeps, for every character of the document, what it stands
// for: a character of the set text (a line end with its own spelling, CR LF,
// a lone LF or a lone CR; a non-breaking space as itself; a replacement
// character with the undecodable bytes it stands for), or one the learner
// entered (a line break entered is CR LF).
//
// One exception keeps the lines as the document shows them: a lone LF of
// the set text that comes right after a lone CR of it (the character between
// them erased) is written CR LF, as CR LF would read as one line end.
//
//     QString shown = kept.reset(text);       // give `shown` to the document
//     kept.follow(document->toRawText());     // after the document took it
//     kept.follow(raw, position, removed, added);  // at every contents change
//     kept.text();                            // the set text with the edits

#include "platform/services/kept_bytes.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace pf {

class KeptText {
public:
    // Starts from a text set by the program, whose replacement characters
    // may carry undecodable bytes; returns the text to put into the
    // document (each line end as one LF).
    QString reset(const KeptBytesText& text);
    // The document's characters after a change of `removed` characters at
    // `position` into `added` (document positions). Characters equal on
    // both sides at the ends of the change count as unchanged; a report that
    // does not fit the texts is taken as a change anywhere.
    void follow(const QString& raw, int position, int removed, int added);
    // The same for a change whose place is unknown.
    void follow(const QString& raw);
    // The set text with the learner's edits, and the bytes carried by the
    // replacement characters the learner left in place.
    KeptBytesText textWithBytes() const;
    QString text() const;

private:
    void replace(qsizetype from, qsizetype oldEnd, qsizetype newEnd, const QString& raw);

    QString shown_;                 // the document's characters, separators as U+2029
    std::vector<char32_t> origin_;  // per character of shown_: 0 entered, else what it stands for
    std::vector<QByteArray> undecoded_;  // the bytes of the set text's replacement characters
};

}  // namespace pf
