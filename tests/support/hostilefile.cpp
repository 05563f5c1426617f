/*
 * Makes the awkward files that tests put where a program expects one of its own. It also drops
 * root's rights for a test's scope, so that permission bits take effect.
 */
#include "support/hostilefile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

OrdinaryUser::OrdinaryUser()
{
    if (::geteuid() != 0) {
        m_ok = true;
        return;
    }
    const passwd *nobody = ::getpwnam("nobody");
    // The group goes first, because once the effective user is nobody, changing the group is no
    // longer permitted.
    m_ok = nobody && ::setegid(nobody->pw_gid) == 0 && ::seteuid(nobody->pw_uid) == 0;
    m_switched = m_ok;
}

OrdinaryUser::~OrdinaryUser()
{
    if (m_switched) {
        // Reverse order: the user must be root again before the group can return to root.
        QVERIFY(::seteuid(0) == 0);
        QVERIFY(::setegid(0) == 0);
    }
}

bool makeHostile(const QString &path, Hostile kind, const QByteArray &content)
{
    const QByteArray native = QFile::encodeName(path);
    QFile::remove(path);
    switch (kind) {
    case Hostile::Missing:
        return true;
    case Hostile::Content:
    case Hostile::Unreadable: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
        file.close();
        // The bytes are written before the mode goes to 0, so the file holds content but cannot be
        // opened for reading.
        return kind == Hostile::Content || ::chmod(native.constData(), 0) == 0;
    }
    case Hostile::Directory:
        return QDir().mkdir(path);
    case Hostile::NamedPipe:
        return ::mkfifo(native.constData(), 0644) == 0;
    case Hostile::SymlinkLoop: {
        const QByteArray other = native + ".other";
        // path points to path.other and back; symlink does not need its target to exist.
        return ::symlink(other.constData(), native.constData()) == 0 &&
               ::symlink(native.constData(), other.constData()) == 0;
    }
    }
    return false;
}
