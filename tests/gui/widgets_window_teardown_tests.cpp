// A window of the program taken down while one of its controls holds the
// focus and a pending change: once the window's destructor has begun, none
// of its handlers runs, whatever Qt still delivers to the controls while it
// closes the window and moves the focus away.

#include "platform/widgets/controls.h"
#include "platform/widgets/datawindow.h"
#include "platform/widgets/window.h"
#include "support/control_design.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <type_traits>

namespace {

using namespace pf;

// What the handlers see; it outlives the window.
struct Witness {
    bool windowDying = false;
    QStringList lateRuns;  // handlers that ran after the destructor began
    void ran(const QString& handler)
    {
        if (windowDying)
            lateRuns << handler;
    }
};

class ProbeWindow : public Window {
public:
    explicit ProbeWindow(Witness& witness) : witness_(witness) { resize(400, 300); }
    ~ProbeWindow() override { witness_.windowDying = true; }

private:
    Witness& witness_;
};

ControlDesign largeSpecOf(ControlKind kind)
{
    return designOf(kind, QStringLiteral("c"), 900, 300);
}

// Makes the control in the window, hooks its handlers to the witness and
// leaves it with the focus and a change the learner made.
using Setup = std::function<void(QWidget& window, Witness& witness)>;

struct TeardownCase {
    const char* name;
    Setup setup;
};

template <class Edit>
void editWithAChange(QWidget& window, Witness& witness)
{
    const ControlKind kind = std::is_same_v<Edit, SingleLineEdit> ? ControlKind::SingleLineEdit : ControlKind::MultiLineEdit;
    auto* edit = new Edit(largeSpecOf(kind), &window);
    edit->modified = [&witness] { witness.ran(QStringLiteral("modified")); };
    edit->losefocus = [&witness] { witness.ran(QStringLiteral("losefocus")); };
    edit->show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_X);
}

void gridWithAnOpenCell(QWidget& window, Witness& witness)
{
    auto* grid = new DataWindow(largeSpecOf(ControlKind::DataWindow), &window);
    DataWindowObject object;
    object.name = QStringLiteral("d_probe");
    object.columns = {QStringLiteral("code")};
    DwColumn code;
    code.name = QStringLiteral("code");
    code.width = 400;
    code.height = 72;
    code.tabOrder = 10;
    object.objects.emplace_back(code);
    grid->SetDataObject(object);
    grid->InsertRow(0);
    grid->losefocus = [&witness] { witness.ran(QStringLiteral("losefocus")); };
    grid->itemchanged = [&witness](long, const QString&, const QString&) {
        witness.ran(QStringLiteral("itemchanged"));
        return 0L;
    };
    grid->show();
    grid->SetFocus();
    QTest::keyClick(grid->editor(), Qt::Key_X);
}

void PrintTo(const TeardownCase& c, std::ostream* out) { *out << c.name; }

class WindowTeardownTest : public ::testing::TestWithParam<TeardownCase> {};

TEST_P(WindowTeardownTest, RunsNoHandlerOnceTheWindowIsBeingDestroyed)
{
    Witness witness;
    auto* window = new ProbeWindow(witness);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    GetParam().setup(*window, witness);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    ASSERT_EQ(QApplication::focusWidget()->window(), window);

    delete window;

    EXPECT_TRUE(witness.windowDying);
    EXPECT_EQ(witness.lateRuns.join(QStringLiteral(", ")).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Controls, WindowTeardownTest,
                         ::testing::Values(TeardownCase{"EditWithAChange", editWithAChange<SingleLineEdit>},
                                           TeardownCase{"MultiLineEditWithAChange", editWithAChange<MultiLineEdit>},
                                           TeardownCase{"GridWithAnOpenCell", gridWithAnOpenCell}),
                         [](const ::testing::TestParamInfo<TeardownCase>& info) { return info.param.name; });

}  // namespace
