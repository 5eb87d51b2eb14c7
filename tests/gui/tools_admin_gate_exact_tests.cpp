// The administration window's gate compares the value of Save/Administrator
// exactly: everything after the first "=" of its line up to the line end,
// blanks and tabs included. The learner double-clicks the QR picture of the
// practice window; the settings file is written byte by byte.

#include "tools_admin_support.h"

#include <QTest>

#include <ostream>

namespace {

struct ExactCase {
    const char* name;
    QByteArray settings;
    bool opens;
};

// "[Save]\r\nAdministrator=true\r\n" as Notepad's "Unicode" saves it.
const char kUtf16True[] = "\xFF\xFE[\0S\0a\0v\0e\0]\0\r\0\n\0"
                          "A\0d\0m\0i\0n\0i\0s\0t\0r\0a\0t\0o\0r\0=\0t\0r\0u\0e\0\r\0\n\0";

void PrintTo(const ExactCase& c, std::ostream* os)
{
    *os << c.name;
}

class AdminGateExact : public AdminWindowFixture, public ::testing::WithParamInterface<ExactCase> {};

TEST_P(AdminGateExact, OnlyExactlyTrueOpensTheWindow)
{
    const ExactCase& c = GetParam();
    writeTable("searchf3.psr", {{"甲", "a"}});
    folder.writeBytes("config.ini", c.settings);
    start();
    ASSERT_NE(w, nullptr);
    const size_t boxesBefore = fake.messages->requests.size();

    QTest::mouseDClick(w->p_qr, Qt::LeftButton);
    processEvents();

    if (c.opens) {
        ASSERT_NE(app->adminWindow(), nullptr);
        EXPECT_TRUE(app->adminWindow()->isVisible());
        EXPECT_EQ(fake.messages->requests.size(), boxesBefore);
        return;
    }
    ASSERT_EQ(fake.messages->requests.size(), boxesBefore + 1);
    EXPECT_EQ(fake.messages->last().title, QStringLiteral("警告"));
    EXPECT_EQ(fake.messages->last().text, QStringLiteral("别到处乱点！"));
    EXPECT_EQ(app->adminWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Values, AdminGateExact,
    ::testing::Values(
        ExactCase{"TrueWithCrLf", "[Save]\r\nAdministrator=true\r\n", true},
        ExactCase{"TrueWithLf", "[Save]\nAdministrator=true\n", true},
        ExactCase{"TrueAtTheEndWithoutLineEnd", "[Save]\r\nAdministrator=true", true},
        ExactCase{"BlanksAroundTheKeyName", "[Save]\r\n  Administrator =true\r\n", true},
        ExactCase{"TrailingBlank", "[Save]\r\nAdministrator=true \r\n", false},
        ExactCase{"LeadingBlank", "[Save]\r\nAdministrator= true\r\n", false},
        ExactCase{"TrailingTab", "[Save]\r\nAdministrator=true\t\r\n", false},
        ExactCase{"BlankAfterTheKeyNameAndTheSign", "[Save]\r\nAdministrator = true\r\n", false},
        ExactCase{"Utf16FileWithTrue", QByteArray(kUtf16True, sizeof kUtf16True - 1), true}),
    [](const ::testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

}  // namespace
