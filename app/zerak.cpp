/*
 * Keeps at most one window of four kinds and decides which one the start opens. The slots are
 * QPointers, which turn null when their window is destroyed, so a null slot means "create it" and
 * a filled one "bring it to the front". Each window receives a reference to this object, and other
 * code can reach it through the static instance, so it must outlive the windows.
 */
#include "app/zerak.h"

#include "practice_window/w_zerak.h"
#include "tools/w_admin.h"
#include "tools/w_seek.h"
#include "tools/w_word.h"

#include <QDir>

namespace {
zerak* current = nullptr;

// Works for windows that a plain show() opens. An existing window is shown before it is raised,
// because it may be hidden.
template <typename W>
W* openOnce(QPointer<W>& slot, zerak& app)
{
    if (!slot) {
        slot = new W(app);
        slot->show();
    } else {
        slot->show();
        slot->raise();
        slot->activateWindow();
    }
    return slot.data();
}
}  // namespace

zerak::zerak()
{
    current = this;
}

zerak::~zerak()
{
    // The windows go first, while instance() still answers. Deleting an empty slot does nothing.
    delete practice_.data();
    delete lookup_.data();
    delete articles_.data();
    delete admin_.data();
    // A later object may have taken over the registration; it must keep it.
    if (current == this)
        current = nullptr;
}

zerak& zerak::instance()
{
    Q_ASSERT(current);
    return *current;
}

void zerak::open(const std::optional<QString>& commandline)
{
    // Set before a window is created, so its constructor can already read the folder.
    gs_path = QDir::toNativeSeparators(QDir::currentPath());
    if (commandline && *commandline == QLatin1String("-s")) {
        Open_w_seek();
        return;
    }
    Open_w_zerak();
}

w_zerak* zerak::Open_w_zerak()
{
    if (!practice_) {
        // The slot is filled before openWindow() runs, so practiceWindow() already answers during
        // the opening.
        practice_ = new w_zerak(*this);
        practice_->openWindow();
    } else {
        practice_->show();
        practice_->raise();
        practice_->activateWindow();
    }
    return practice_.data();
}

w_zerak* zerak::practiceWindow() const { return practice_.data(); }
w_seek* zerak::lookupWindow() const { return lookup_.data(); }
w_word* zerak::articleWindow() const { return articles_.data(); }
w_admin* zerak::adminWindow() const { return admin_.data(); }

w_seek* zerak::Open_w_seek() { return openOnce(lookup_, *this); }
w_word* zerak::Open_w_word()
{
    // A response window: it returns when the article manager has closed.
    if (articles_)
        return openOnce(articles_, *this);
    // Filled before the modal run: a second call made meanwhile finds the slot and raises this
    // window instead of nesting another.
    articles_ = new w_word(*this);
    articles_->runModal();
    // Null if the window was destroyed on closing.
    return articles_.data();
}
w_admin* zerak::Open_w_admin()
{
    if (admin_) {
        admin_->show();
        admin_->raise();
        admin_->activateWindow();
        return admin_.data();
    }
    // The open event may refuse the window (administrator mode off): it has
    // then closed itself without being seen, and no window is kept.
    admin_ = new w_admin(*this);
    if (!admin_->openWindow())
        admin_ = nullptr;
    return admin_.data();
}

void zerak::Close_w_seek()
{
    if (lookup_)
        lookup_->close();
}

QString zerak::webAddress() const
{
    return QStringLiteral("https://tarvik.example.org/");
}
