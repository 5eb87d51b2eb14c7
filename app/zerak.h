#pragma once
// The application object: the program folder and the two file names every
// data file is found from, and which window the command line opens.

#include <QPointer>
#include <QString>

#include <optional>

class w_zerak;
class w_seek;
class w_word;
class w_admin;

class zerak {
public:
    zerak();
    ~zerak();
    zerak(const zerak&) = delete;
    zerak& operator=(const zerak&) = delete;

    // The application object of this run (the one most recently made).
    static zerak& instance();

    // Globals of the application.
    QString appname = QStringLiteral("zerak");
    QString gs_path;                                   // the program folder
    const QString ini_path = QStringLiteral("config.ini");
    const QString psr = QStringLiteral("searchf3.psr");

    // The open event: gs_path := the current directory; exactly "-s" opens
    // the code lookup alone, anything else (also none) the practice window.
    void open(const std::optional<QString>& commandline);

    // Each window exists at most once; opening one that is open brings it to
    // the front.
    w_zerak* Open_w_zerak();
    w_seek* Open_w_seek();
    w_word* Open_w_word();
    w_admin* Open_w_admin();
    void Close_w_seek();

    w_zerak* practiceWindow() const;
    w_seek* lookupWindow() const;
    w_word* articleWindow() const;
    w_admin* adminWindow() const;

    // The maker's web site, opened by a click on the practice window's logo.
    QString webAddress() const;

private:
    QPointer<w_zerak> practice_;
    QPointer<w_seek> lookup_;
    QPointer<w_word> articles_;
    QPointer<w_admin> admin_;
};
