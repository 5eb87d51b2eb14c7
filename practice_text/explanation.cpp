// The explanation panel (topic list, explanation text, picture) and the
// DataWindow objects of the step table and the explanation list.

#include "practice_text/practice_text.h"
#include "practice_text/objects.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "practice_window/w_zerak.h"

namespace {

// Topic 6 comes with a picture, for which the panel is taller.
constexpr long PictureTopic = 6;

struct PanelHeights {
    int window;
    int list;
    int frame;
};
constexpr PanelHeights WithPicture{2700, 692, 760};
constexpr PanelHeights WithoutPicture{2550, 540, 608};

}  // namespace

void PracticeText::f_showsm(long row)
{
    if (row < 1)
        return;
    const bool picture = row == PictureTopic;
    const PanelHeights& heights = picture ? WithPicture : WithoutPicture;
    w.p_jwb->SetVisible(picture);
    w.SetWindowHeight(heights.window);
    w.dw_sm->SetHeight(heights.list);
    w.gb_3->SetHeight(heights.frame);

    const QString stored = w.dw_sm->GetItemString(row, u"as_sm").value_or(QString(""));
    w.st_sm->SetText(w_zerak::gf_replace(stored, QStringLiteral("\\n"), QStringLiteral("\n")));
}

void PracticeText::dw_sm_clicked(long row)
{
    // A click beside or below the titles changes nothing in the panel.
    if (row >= 1 && row <= w.dw_sm->RowCount()) {
        f_showsm(row);
        w.dw_sm->SelectRow(0, false);
        w.dw_sm->SelectRow(row, true);
        w.dw_sm->ScrollToRow(row);
    }
    w.dw_1->SetFocus();
}

// The step table: number, name, description and the explanation row shown
// with the step. It is only held, never seen.
pf::DataWindowObject d_bz()
{
    return pf::makeListObject(QStringLiteral("d_bz"),
                              {QStringLiteral("as_xh"), QStringLiteral("as_name"), QStringLiteral("as_bz"),
                               QStringLiteral("as_sm")},
                              {{QStringLiteral("as_xh"), 120, QStringLiteral("序号")},
                               {QStringLiteral("as_name"), 400, QStringLiteral("步骤")},
                               {QStringLiteral("as_bz"), 800, QStringLiteral("步骤说明")},
                               {QStringLiteral("as_sm"), 200, QStringLiteral("拆字说明")}},
                              pf::FontSpec{QStringLiteral("宋体"), 9});
}

// The explanation list: the learner sees the topic titles, one a line.
pf::DataWindowObject d_sm()
{
    return pf::makeListObject(QStringLiteral("d_sm"),
                              {QStringLiteral("as_xh"), QStringLiteral("as_name"), QStringLiteral("as_sm")},
                              {{QStringLiteral("as_name"), 600, QString()}},
                              pf::FontSpec{QStringLiteral("宋体"), 10}, 76);
}
