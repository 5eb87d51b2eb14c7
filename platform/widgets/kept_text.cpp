#include "platform/widgets/kept_text.h"

#include <algorithm>

namespace pf {

namespace {

constexpr char16_t BlockSeparator = 0x2029;  // how the document holds a line end
constexpr char16_t LineSeparator = 0x2028;   // Shift+Enter in the document
constexpr char32_t Entered = 0;              // entered by the learner
constexpr char32_t CrLf = 0x110000;          // beyond every character: the pair CR LF
constexpr char32_t Undecoded = 0x110001;     // and on: undecodable bytes, by their index
constexpr char16_t Replacement = 0xFFFD;

bool isSeparator(QChar ch)
{
    return ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch.unicode() == BlockSeparator;
}

}  // namespace

QString KeptText::reset(const KeptBytesText& kept)
{
    const QString& text = kept.text;
    QString forDocument;
    forDocument.reserve(text.size());
    shown_.clear();
    shown_.reserve(text.size());
    origin_.clear();
    origin_.reserve(static_cast<std::size_t>(text.size()));
    undecoded_.clear();
    auto carried = kept.undecoded.begin();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        while (carried != kept.undecoded.end() && carried->position < i)
            ++carried;
        if (!isSeparator(ch)) {
            forDocument += ch;
            shown_ += ch;
            if (ch.unicode() == Replacement && carried != kept.undecoded.end() && carried->position == i &&
                !carried->bytes.isEmpty()) {
                origin_.push_back(Undecoded + char32_t(undecoded_.size()));
                undecoded_.push_back(carried->bytes);
            } else {
                origin_.push_back(ch.unicode());
            }
            continue;
        }
        forDocument += QLatin1Char('\n');
        shown_ += QChar(BlockSeparator);
        if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            origin_.push_back(CrLf);
            ++i;
        } else {
            origin_.push_back(ch.unicode());
        }
    }
    return forDocument;
}

void KeptText::follow(const QString& raw)
{
    // The whole text is offered as changed; replace() narrows that to the part that differs.
    replace(0, shown_.size(), raw.size(), raw);
}

void KeptText::follow(const QString& raw, int position, int removed, int added)
{
    const qsizetype before = shown_.size();
    // The document counts one separator more at its end than its text holds.
    const qsizetype from = std::clamp<qsizetype>(position, 0, std::min(before, raw.size()));
    const qsizetype oldEnd = std::clamp<qsizetype>(qsizetype(position) + removed, from, before);
    const qsizetype newEnd = std::clamp<qsizetype>(qsizetype(position) + added, from, raw.size());
    // The reported range is used only if the text before and after it is the same in both
    // versions; otherwise the whole texts are compared.
    const bool fits = before - oldEnd == raw.size() - newEnd
                   && QStringView(shown_).left(from) == QStringView(raw).left(from)
                   && QStringView(shown_).mid(oldEnd) == QStringView(raw).mid(newEnd);
    if (fits)
        replace(from, oldEnd, newEnd, raw);
    else
        follow(raw);
}

void KeptText::replace(qsizetype from, qsizetype oldEnd, qsizetype newEnd, const QString& raw)
{
    // Equal characters at both ends of the range keep their origins. From "abc" to "abXc" the
    // front stops at 2 and the back at 2 and 3, so only the X is marked as entered.
    while (from < oldEnd && from < newEnd && shown_.at(from) == raw.at(from))
        ++from;
    while (oldEnd > from && newEnd > from && shown_.at(oldEnd - 1) == raw.at(newEnd - 1)) {
        --oldEnd;
        --newEnd;
    }
    // Erasing and inserting over the same range keeps origin_ as long as shown_, which text()
    // relies on.
    origin_.erase(origin_.begin() + from, origin_.begin() + oldEnd);
    origin_.insert(origin_.begin() + from, static_cast<std::size_t>(newEnd - from), Entered);
    shown_ = raw;
}

KeptBytesText KeptText::textWithBytes() const
{
    KeptBytesText kept;
    QString& out = kept.text;
    out.reserve(shown_.size() + shown_.size() / 16);
    for (qsizetype i = 0; i < shown_.size(); ++i) {
        const char32_t origin = origin_[static_cast<std::size_t>(i)];
        const QChar ch = shown_.at(i);
        if (origin == CrLf) {
            out += QLatin1String("\r\n");
        } else if (origin >= Undecoded) {
            kept.undecoded.push_back({out.size(), undecoded_[origin - Undecoded]});
            out += QChar(Replacement);
        } else if (origin == U'\n' && i > 0 && origin_[static_cast<std::size_t>(i - 1)] == U'\r') {
            // CR then LF would read as one line end where the document shows two.
            out += QLatin1String("\r\n");
        } else if (origin != Entered) {
            out += QChar(static_cast<char16_t>(origin));
        } else if (ch.unicode() == BlockSeparator || ch.unicode() == LineSeparator) {
            out += QLatin1String("\r\n");
        } else {
            out += ch;
        }
    }
    return kept;
}

QString KeptText::text() const
{
    return textWithBytes().text;
}

}  // namespace pf
