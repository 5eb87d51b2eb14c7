// The code table in the practice window: the candidate pop-up and the search
// store, both loaded from the same file while the window opens.

#include "platform/engine/datastore.h"
#include "platform/engine/report_file.h"
#include "platform/widgets/datawindow.h"
#include "practice_window/w_zerak.h"

#include "app/zerak.h"
#include "practice_window/code_table.h"

#include <QDir>

const QStringList& codeTableColumns()
{
    static const QStringList columns = {QStringLiteral("hz"),   QStringLiteral("enter3"),
                                        QStringLiteral("flag"), QStringLiteral("bz"),
                                        QStringLiteral("hzfj"), QStringLiteral("tmp_py")};
    return columns;
}

namespace {

// What a row of the candidate pop-up shows: the character, its code and its
// pinyin, one candidate a line, so the learner can count to a number. The
// columns are sized so that a four-letter code and a pinyin such as
// "zhuang1" fit beside the scroll bar; the character stands out larger.
pf::DataWindowObject candidateList()
{
    pf::DataWindowObject list =
        pf::makeListObject(QStringLiteral("searchf3"), codeTableColumns(),
                           {{QStringLiteral("hz"), 78, QString(), pf::DwAlign::Centre},
                            {QStringLiteral("enter3"), 160, QString(), pf::DwAlign::Left},
                            {QStringLiteral("tmp_py"), 228, QString(), pf::DwAlign::Left}},
                           pf::FontSpec{QStringLiteral("宋体"), 10}, 80);
    for (pf::DwObject& object : list.objects)
        if (auto* column = std::get_if<pf::DwColumn>(&object); column && column->name == QLatin1String("hz"))
            column->font.points = 12;
    return list;
}

}  // namespace

void w_zerak::loadCodeTable()
{
    // The practice window names the code table by its bare file name, which
    // is found in the current directory (the program folder at start).
    const QString file = QDir::current().filePath(app.psr);

    // Both views come from one reading of the file, which reports a damaged
    // file once.
    dw_filter->SetDataObject(candidateList());
    ds_search = std::make_unique<pf::DataStore>();
    pf::LoadReportFile({&dw_filter->store(), ds_search.get()}, file, codeTableColumns());
    dw_filter->SetFilter(QStringLiteral("flag = '1'"));
    dw_filter->Filter();
    // Every keystroke filters the pop-up by a code prefix: the index that
    // answers it is built here, not at the learner's first keystroke.
    dw_filter->store().PrepareIndex(u"enter3");

    ds_search->SetFilter(QStringLiteral("flag = '1'"));
    ds_search->Filter();
    ds_search->SetSort(QStringLiteral("len(enter3) A"));
    ds_search->Sort();
}
