#include "tools/w_admin.h"

#include "app/zerak.h"

w_admin::w_admin(zerak& app, QWidget* parent) : QWidget(parent), app_(app)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("码表管理"));
    resize(640, 480);
}
