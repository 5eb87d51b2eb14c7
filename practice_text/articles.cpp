// Loading a practice article from the article list.

#include "practice_text/practice_text.h"

#include "app/zerak.h"
#include "platform/services/files.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "practice_window/w_zerak.h"

namespace {

// Every CR LF pair goes, also a pair that forms when another one is
// removed (CR CR LF LF gives the empty text); a lone CR or LF stays. One
// pass with a stack gives the same result as removing the first pair again
// and again, in linear time however long the text.
QString withoutLineBreaks(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\n') && result.endsWith(QLatin1Char('\r')))
            result.chop(1);
        else
            result.append(c);
    }
    return result;
}

}  // namespace

void PracticeText::ddlb_3_selectionchanged(int)
{
    w.ddlb_1->SelectItem(w.ddlb_1->TotalItems());
    w.st_time->SetText(QStringLiteral("00:00:00"));

    // An article is a file directly inside the folder part, its listed name
    // joined as one file name (outside Windows a backslash is a character of
    // it). A name that could reach anywhere else (a separator, "." or "..")
    // names no article and reads as a missing file. A colon is left alone:
    // after the folder it cannot name a drive, and elsewhere than Windows it
    // is an ordinary character of a file name.
    const QString path = pf::fileInFolder(pf::joinPath(w.app.gs_path, QStringLiteral("part")), w.ddlb_3->Text());
    const QString content = !path.isEmpty() ? readWholeText(path) : (lb_txt.clear(), QString(""));

    resetPosition();

    showLoadedText(withoutLineBreaks(content));
}
