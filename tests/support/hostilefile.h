#pragma once

// Files that a program may meet where it expects one of its own: missing, a directory, a named
// pipe, a link that loops, unreadable, or holding whatever bytes a test gives.

#include <QByteArray>
#include <QString>

// Runs with the rights of an ordinary user while it lives, so that a file
// without read permission is unreadable even when the tests run as root.
class OrdinaryUser
{
public:
    OrdinaryUser();
    ~OrdinaryUser();
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
    bool m_switched = false;
};

inline constexpr const char *CannotMakeUnreadable =
    "running as root and cannot switch to the user nobody, so a file without read permission "
    "stays readable";

enum class Hostile { Missing, Content, Directory, NamedPipe, SymlinkLoop, Unreadable };

// Makes path the hostile kind of file; false if it could not be made.
bool makeHostile(const QString &path, Hostile kind, const QByteArray &content = {});
