#pragma once
// The administration window opened from a practice window in a temporary
// program folder, with code tables written by the test.

#include "platform/engine/datastore.h"
#include "platform/widgets/controls.h"
#include "support/practice_fixture.h"
#include "tools/w_admin.h"

#include <QStringList>

#include <vector>

struct TableRow {
    QString hz;
    QString code;
    QString flag = QStringLiteral("1");
};

class AdminWindowFixture : public PracticeWindowTest {
protected:
    // A program folder with the practice data and the administrator mode on.
    void SetUp() override
    {
        folder.writeSmallData();
        writeMode(QStringLiteral("true"));
    }

    void writeMode(const QString& value)
    {
        folder.writeGb("config.ini", "[Save]\r\nAdministrator=" + value + "\r\n");
    }

    void writeTable(const QString& file, const std::vector<TableRow>& rows)
    {
        QString text = QStringLiteral("hz\tenter3\tflag\tbz\thzfj\ttmp_py\r\n");
        for (const TableRow& r : rows)
            text += r.hz + '\t' + r.code + '\t' + r.flag + "\t\t" + r.hz + "\tpy\r\n";
        folder.writeUtf8(file, text);
    }

    // Starts the practice window and double-clicks its QR picture.
    w_admin* openAdmin()
    {
        if (!app)
            start();
        doubleClick(w->p_qr);
        return app->adminWindow();
    }

    // Writes the table as searchf3.psr and opens the window on it.
    w_admin* openOn(const std::vector<TableRow>& rows)
    {
        writeTable("searchf3.psr", rows);
        admin = openAdmin();
        return admin;
    }

    // The report box's lines (without their CR LF); the text must end in one.
    QStringList lines() const
    {
        const QString text = admin->mle_input->Text();
        if (text.isEmpty())
            return {};
        EXPECT_TRUE(text.endsWith("\r\n")) << qPrintable(text);
        QStringList out = text.split("\r\n");
        out.removeLast();
        return out;
    }

    // The codes of the store, in its current order.
    QStringList storeCodes() const
    {
        QStringList out;
        for (long r = 1; r <= admin->ds_point->RowCount(); ++r)
            out << admin->ds_point->GetItemString(r, u"enter3").value_or("<null>");
        return out;
    }

    w_admin* admin = nullptr;
};
