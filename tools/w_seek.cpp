#include "tools/w_seek.h"

#include "app/zerak.h"

w_seek::w_seek(zerak& app, QWidget* parent) : QWidget(parent), app_(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("编码查询"));
    resize(640, 480);
}
