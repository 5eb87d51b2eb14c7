// The text interface of a shown text.

#include "platform/widgets/accessible_text.h"

#include <algorithm>

namespace pf {

void ShownTextInterface::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString ShownTextInterface::text(int startOffset, int endOffset) const
{
    const QString all = shownText();
    const int size = static_cast<int>(all.size());
    // -1 as the end means the end of the text.
    const int end = endOffset < 0 ? size : std::clamp(endOffset, 0, size);
    const int start = std::clamp(startOffset, 0, end);
    return all.mid(start, end - start);
}

int ShownTextInterface::characterCount() const { return static_cast<int>(shownText().size()); }

QString ShownTextInterface::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run without attributes over the whole text.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace pf
